/** @file text_cache.h TextCache: rasterised text textures, kept while they are in use. */
#pragma once

#include <SDL2/SDL.h>

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/render/text_shaper.h"

namespace quill::render {

/**
 * Texts are rasterised in white at their final pixel size and tinted when drawn, so a label
 * that changes colour (a price turning red) reuses its texture. The least recently used
 * textures are dropped beyond `capacity`. The layout of every script (fonts, direction,
 * wrapping) is the TextShaper's; the Chinese face follows the language shown.
 */
class TextCache {
  public:
    using Align = TextShaper::Align;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        /** Rows of ink above and below the laid-out box (the texture is h + both tall). */
        int inkTop = 0, inkBottom = 0;
        bool rightToLeft = false;
    };

    /** `regularFont` and `boldFont` draw Latin and Cyrillic; other scripts take their own fonts. */
    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, size_t capacity = 384);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /** False when the fonts cannot be opened (texts are then skipped). */
    bool ok() const { return ok_; }
    /** The texture of the text at `pixelSize` (em size); wrapWidth 0 breaks only at newlines. */
    const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    /** Size of a one-line text without making a texture. */
    bool Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h);
    /** Drops every texture and measure. */
    void Clear();
    size_t size() const { return lru_.size(); }

  private:
    /** Follows the language shown; a change of Chinese face starts the cache afresh. */
    int SyncLanguage();
    struct Item {
        std::string key;
        Entry entry;
    };
    SDL_Renderer* renderer_;
    TextShaper shaper_;
    size_t capacity_;
    bool ok_ = false;
    int cjkFace_ = -1;
    std::list<Item> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
    std::unordered_map<std::string, std::pair<int, int>> measured_;
};

/** Where a label's texture lands on the window. */
struct TextPlacement {
    const TextCache::Entry* entry = nullptr;
    SDL_FRect dst{0, 0, 0, 0};
};

}  // namespace quill::render
