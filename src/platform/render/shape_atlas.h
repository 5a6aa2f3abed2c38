/** @file shape_atlas.h ShapeAtlas: small flat shapes drawn once into one texture, then drawn as quads. */
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shape_batch.h"

namespace quill::render {

/**
 * A software rasteriser pays for every triangle (about half a microsecond each on llvmpipe, however
 * small), and a feathered disc or rounded rectangle takes forty to a hundred of them. The trains,
 * stations and their shadows are such shapes, redrawn every frame. Each is drawn once, white, into a
 * cell of one texture, with the same triangles as it would be drawn with, and from then on is two
 * triangles tinted with its colour (a QuadBatch: all of them go to the rasteriser in one call).
 *
 * The texture is sampled nearest, which costs a software rasteriser a fraction of smooth sampling.
 * An unturned shape's cell also holds its centre's place within a pixel and is laid on whole
 * pixels, so it shows exactly the pixels the triangles would (a still building, an idle station).
 * A turned one (a train on a curve) has a cell of twice the resolution, the same triangles drawn
 * twice as large: a pixel shows the texel nearest its centre, at most a quarter of a pixel away,
 * so only the pixels of its feathered edge differ, by a part of their coverage.
 */
class ShapeAtlas {
  public:
    enum class Shape : uint8_t { Circle, Ring, RoundedRect };
    /** A stack holds at most this many copies of one shape. */
    static constexpr int kMostLayers = 4;
    /** A stack's copies lie within this many pixels of its first, each way. */
    static constexpr float kFarthestLayer = 4.0f;
    /** A stack's offsets are kept in steps of an eighth of a pixel. */
    static constexpr float kLayerSteps = 8.0f;
    /** A stack's cell is made for its turn rounded to one of this many steps round the circle. */
    static constexpr float kTurnSteps = 64.0f;
    /** Everything that decides a cell's pixels: sizes in pixels, and an unturned shape's centre within its
     * pixel. */
    struct Key {
        Shape shape = Shape::Circle;
        float rx = 0, ry = 0;  // half extents
        float corner = 0;      // rounded rectangles
        float ring = 0;        // rings
        float phaseX = 0, phaseY = 0;
        /** A turned shape: its cell has two texels a pixel each way. */
        bool fine = false;
        /**
         * A stack (a train's shadow): this many copies of the shape, each of its own colour, laid over
         * one another in order at offsets from the first (in the shape's unturned frame, in
         * kLayerSteps). 0: one white shape, tinted when drawn.
         */
        uint8_t layers = 0;
        std::array<Color, kMostLayers> colors{};
        std::array<int16_t, kMostLayers> dx{}, dy{};
        friend bool operator==(const Key&, const Key&) = default;
    };
    /** Shapes larger than this (half extent, pixels) stay triangles: they are few, and would fill the
     * texture. */
    static constexpr float kLargest = 48.0f;
    /** What an interface panel or button may measure (they stand still, unturned, and are drawn again in many
     * places). */
    static constexpr float kLargestPanel = 400.0f;
    /** The texture is started afresh when full, but not again within this many frames. */
    static constexpr int kFramesBetweenClears = 600;
    static constexpr int kSize = 2048;

    explicit ShapeAtlas(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    /**
     * The key of a shape of half extents `r`, corner radius and ring width in pixels, centred at
     * `center`, unturned or not; false when it is to be drawn as triangles.
     */
    static bool KeyFor(Shape shape, Vec2 r, float corner, float ring, Vec2 center, bool turned, Key& key,
                       float largest = kLargest);

    /**
     * The key of a stack of `n` copies of the turned shape of `shape`, of the colours given, the k-th
     * centred at `offsets[k]` from the first (window pixels, turned by (cs, sn) as the shape is);
     * false when they cannot be one cell (not turned, too many, too far apart, or plain cells only).
     */
    bool StackKeyFor(const Key& shape, const Color* colors, const Vec2* offsets, int n, float cs, float sn,
                     Key& key) const;

    /** Turned shapes are sampled smoothly; unturned ones land on whole pixels (their key holds the phase). */
    static bool Turned(float cs, float sn) { return !(cs == 1.0f && sn == 0.0f); }
    /**
     * Gives the frame's shapes cells: call for each before any is drawn, then DrawMissing. A shape gets its
     * cell in the second frame it is wanted, within kFramesBetweenClears frames; until then Add refuses it.
     */
    void Want(const Key& key);
    /** Draws the cells wanted since the last call into the texture (the render target is kept). */
    struct Cost {
        int calls = 0, triangles = 0;
    };
    Cost DrawMissing();
    /** Whether the shape of `key` has its cell drawn (then Add takes it). */
    bool Has(const Key& key) const;
    SDL_Texture* texture() const { return texture_; }
    /**
     * Adds the shape of `key` centred at `center`, turned by (cs, sn) as the sprite's outline is, tinted
     * `color`, to `quads` (whose texture must be this one's), cut to `clip` when Aligned; false when it has
     * no cell.
     */
    bool Add(const Key& key, Vec2 center, float cs, float sn, Color color, QuadBatch& quads,
             const SDL_Rect* clip) const;
    /** Whether Add places the shape square on whole pixels (then it cuts it to `clip`; else the caller
     * clips). */
    bool Aligned(const Key& key, float cs, float sn) const { return !Turned(cs, sn) && Has(key); }
    /** Forgets every cell (the renderer lost its textures). */
    void Clear();
    /** Whether the cells hold premultiplied colour (where the renderer can blend it). */
    bool premultiplied() const { return premultiplied_; }
    /** Lays premultiplied colour over what is under it. */
    static SDL_BlendMode PremultipliedBlend();
    /** Lays plain colour over premultiplied colour, leaving premultiplied colour. */
    static SDL_BlendMode OverPremultipliedBlend();
    /** Whether the atlas can be used at all (a renderer without target textures cannot). */
    bool available() const { return !unavailable_; }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Cell {
        int x = 0, y = 0, w = 0, h = 0;
        /** The shape's centre inside the cell, in pixels from its top-left corner. */
        float cx = 0, cy = 0;
        bool drawn = false;
    };
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    bool Place(Cell& cell);
    int DrawCell(const Key& key, const Cell& cell);

    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    bool unavailable_ = false;
    bool premultiplied_ = false;
    /** The vertex colour that tints a white cell `color`. */
    Color Tint(Color color) const;
    /** Cleared whole before the next cell is drawn (new, or started afresh): cells never share pixels. */
    bool stale_ = true;
    std::unordered_map<Key, Cell, KeyHash> cells_;
    std::vector<Key> missing_;
    std::unordered_map<Key, int64_t, KeyHash>
        lastSeen_;  // the frame each shape without a cell was last asked for
    std::vector<Shelf> shelves_;
    int shelvesEnd_ = 0;
    int64_t frame_ = 0, lastClear_ = -kFramesBetweenClears;
    ShapeBatch scratch_;
};

}  // namespace quill::render
