/** @file art_cache.h ArtCache: SVG pictures from data/art rasterised at the size they are drawn. */
#pragma once

#include <SDL2/SDL.h>

#include <list>
#include <set>
#include <string>
#include <unordered_map>

namespace quill::render {

/** Missing or unreadable pictures are reported once and then drawn as their fallback shape. */
class ArtCache {
  public:
    ArtCache(SDL_Renderer* renderer, std::string artDir, size_t capacity = 128);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    /** The picture at that pixel size, or null when there is none. */
    SDL_Texture* Get(const std::string& name, int w, int h);
    /** Drops every picture (the missing ones stay reported). */
    void Clear();

  private:
    struct Item {
        std::string key;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    std::string dir_;
    size_t capacity_;
    std::set<std::string> missing_;
    std::list<Item> lru_;
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace quill::render
