/** @file text_cache.h TextCache: rasterised text textures, kept while they are in use. */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>

namespace quill::render {

/**
 * Texts are rasterised in white at their final pixel size and tinted when drawn, so a label
 * that changes colour (a price turning red) reuses its texture. The least recently used
 * textures are dropped beyond `capacity`.
 */
class TextCache {
  public:
    enum class Align { Left, Center, Right };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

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
    size_t size() const { return lru_.size(); }

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    struct Item {
        std::string key;
        Entry entry;
    };
    SDL_Renderer* renderer_;
    std::string paths_[2];
    size_t capacity_;
    bool ok_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::list<Item> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace quill::render
