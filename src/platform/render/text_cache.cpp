/** @file text_cache.cpp Text rasterising with SDL_ttf and the texture cache. */
#include "platform/render/text_cache.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace quill::render {
namespace {

/** Arabic letters need right-to-left shaping. */
bool HasArabic(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xD8 || c == 0xD9 || c == 0xDA || c == 0xDB) return true;  // U+0600 to U+06FF
    }
    return false;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool LeftToRight(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c < 0x250);
}
bool Joins(char32_t c) {
    return c == ' ' || c == '.' || c == ',' || c == ':' || c == '%' || c == '+' || c == '-' || c == '/';
}

/**
 * The whole of a right-to-left text is shaped right to left, which would also turn numbers and
 * Latin words round ("123" as "321"). Those runs are reversed beforehand so they read correctly.
 */
std::string KeepNumbersLeftToRight(const std::string& text) {
    std::u32string cps = Decode(text);
    for (size_t i = 0; i < cps.size();) {
        if (!LeftToRight(cps[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1, lastStrong = i;
        while (end < cps.size() && (LeftToRight(cps[end]) || Joins(cps[end]))) {
            if (LeftToRight(cps[end])) lastStrong = end;
            ++end;
        }
        std::reverse(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(lastStrong) + 1);
        i = lastStrong + 1;
    }
    return Encode(cps);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, size_t capacity)
    : renderer_(renderer),
      paths_{std::move(regularFont), std::move(boldFont)},
      capacity_(std::max<size_t>(capacity, 8)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        spdlog::error("Text drawing is off: {}", TTF_GetError());
        return;
    }
    ok_ = Font(16, false) != nullptr;
}

TextCache::~TextCache() {
    for (auto& item : lru_) SDL_DestroyTexture(item.entry.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= 48) {  // the window was resized through many sizes
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
    if (!font && bold) font = TTF_OpenFont(paths_[0].c_str(), pixelSize);
    if (!font) {
        spdlog::error("Cannot open font {}: {}", paths_[bold ? 1 : 0], TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts_[key] = font;
    return font;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h) {
    TTF_Font* font = Font(std::max(pixelSize, 1), bold);
    return font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       Align align) {
    if (!ok_ || text.empty() || pixelSize < 1) return nullptr;
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                      std::to_string(static_cast<int>(align)) + "|" + text;
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->entry;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    const bool rtl = HasArabic(text);
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rtl ? "Arab" : "Latn");
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    const std::string shaped = rtl ? KeepNumbersLeftToRight(text) : text;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shaped.c_str(), SDL_Color{255, 255, 255, 255},
                                                          std::max(wrapWidth, 0));
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Entry entry{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru_.push_front({key, entry});
    index_[std::move(key)] = lru_.begin();
    while (lru_.size() > capacity_) {
        SDL_DestroyTexture(lru_.back().entry.texture);
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return &lru_.front().entry;
}

}  // namespace quill::render
