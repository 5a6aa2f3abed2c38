/** @file text_cache.cpp The texture cache over the text shaper. */
#include "platform/render/text_cache.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/l10n/localization.h"

namespace quill::render {

// The capacity is raised to at least 8, so that Get's trimming never reaches the entry it is about
// to return. ok_ is settled once, here.
TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, size_t capacity)
    : renderer_(renderer),
      shaper_(std::move(regularFont), std::move(boldFont)),
      capacity_(std::max<size_t>(capacity, 8)) {
    ok_ = TTF_WasInit() && shaper_.ok();
}

TextCache::~TextCache() { Clear(); }

// The list holds bare texture pointers, so they are destroyed before it is emptied. Entry pointers
// handed out by Get are dead afterwards.
void TextCache::Clear() {
    for (auto& item : lru_) SDL_DestroyTexture(item.entry.texture);
    lru_.clear();
    index_.clear();
    measured_.clear();
}

int TextCache::SyncLanguage() {
    const int face = TextShaper::CjkFaceFor(l10n::CurrentLanguage());
    if (face != cjkFace_) {
        cjkFace_ = face;
        shaper_.SetLanguage(l10n::CurrentLanguage());
        // Only the measures go. Textures stay in the list under keys that carry their face, so
        // they can be hit again if that face returns.
        measured_.clear();
    }
    return face;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h) {
    if (!ok_) return false;
    const int face = SyncLanguage();
    // Size 24, bold, face 2 and the text "Go" make "24b2|Go"; the text comes last, so its own
    // digits cannot be mistaken for a field.
    std::string key =
        std::to_string(std::max(pixelSize, 1)) + (bold ? "b" : "r") + std::to_string(face) + "|" + text;
    if (auto it = measured_.find(key); it != measured_.end()) {
        std::tie(w, h) = it->second;
        return true;
    }
    const TextShaper::Layout layout = shaper_.Lay(text, std::max(pixelSize, 1), bold, 0, Align::Left);
    w = layout.w;
    h = layout.h;
    // With the default capacity of 384, the whole table is emptied once it holds more than 1536
    // sizes.
    if (measured_.size() > 4 * capacity_) measured_.clear();
    measured_.emplace(std::move(key), std::make_pair(w, h));
    return true;
}

// The pointer returned stays good until its entry is dropped, by a later Get that makes a new
// texture or by Clear.
const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       Align align) {
    if (!ok_ || text.empty() || pixelSize < 1) return nullptr;
    const int face = SyncLanguage();
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                      std::to_string(static_cast<int>(align)) + "/" + std::to_string(face) + "|" + text;
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterator in index_ and earlier Entry
        // pointers stay valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->entry;
    }
    TextShaper::Layout layout;
    SDL_Surface* surface = shaper_.Render(text, pixelSize, bold, std::max(wrapWidth, 0), align, &layout);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry entry{texture, surface->w, layout.h, layout.inkTop, layout.inkBottom, layout.rightToLeft};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru_.push_front({key, entry});
    index_[std::move(key)] = lru_.begin();
    while (lru_.size() > capacity_) {
        SDL_DestroyTexture(lru_.back().entry.texture);
        // The key lives in the list node, so the index entry is erased before the node is popped.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return &lru_.front().entry;
}

}  // namespace quill::render
