/** @file art_cache.cpp Loading SVG art with SDL_image. */
#include "platform/render/art_cache.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace quill::render {

// Rasterises SVG files on demand and keeps the textures in a list, latest used first, with a map
// from name and size to the list node. The textures belong to the cache, so a pointer from Get
// holds only until eviction or Clear, and the renderer must outlive the cache.
ArtCache::ArtCache(SDL_Renderer* renderer, std::string artDir, size_t capacity)
    : renderer_(renderer), dir_(std::move(artDir)), capacity_(std::max<size_t>(capacity, 4)) {}

ArtCache::~ArtCache() { Clear(); }

void ArtCache::Clear() {
    for (auto& item : lru_) SDL_DestroyTexture(item.texture);
    lru_.clear();
    index_.clear();
}

SDL_Texture* ArtCache::Get(const std::string& name, int w, int h) {
    if (name.empty() || w < 1 || h < 1 || missing_.count(name)) return nullptr;
    // Sizes are rounded up to steps of 4 pixels so a pulsing picture does not rasterise every frame.
    w = (w + 3) / 4 * 4;
    // A request for 45 by 30 yields a 48 by 32 texture.
    h = (h + 3) / 4 * 4;
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating the iterator held in index_.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->texture;
    }
    const std::string path = dir_ + "/" + name + ".svg";
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, w, h) : nullptr;
    if (file) SDL_RWclose(file);
    if (!surface) {
        spdlog::info("No art '{}' ({}); drawing its shape instead", name,
                     file ? IMG_GetError() : "no such file");
        missing_.insert(name);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    // Unlike a missing file, this failure is not remembered, so the next call tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru_.push_front({key, texture});
    index_[std::move(key)] = lru_.begin();
    while (lru_.size() > capacity_) {
        SDL_DestroyTexture(lru_.back().texture);
        // Erased before pop_back, because the key lives in the node being removed.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return texture;
}

}  // namespace quill::render
