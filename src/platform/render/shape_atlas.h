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
 *
 * Where the renderer blends premultiplied colour, a cell may also hold a stack: a train's turned
 * shapes in their own colours, laid over one another, drawn as one quad (a fifth of the pixels).
 */
class ShapeAtlas {
  public:
    enum class Shape : uint8_t { Circle, Ring, RoundedRect };
    /** A stack holds at most this many shapes. */
    static constexpr int kMostLayers = 6;
    /** A stack's shapes lie within this many pixels of its first, each way. */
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
        friend bool operator==(const Key&, const Key&) = default;
    };
    /** One shape of a stack: its colour, and its centre's offset from the first's (in the stack's unturned
     * frame, in kLayerSteps). */
    struct Layer {
        Key shape;
        Color color;
        int16_t dx = 0, dy = 0;
        friend bool operator==(const Layer&, const Layer&) = default;
    };
    /**
     * A stack (a train: its three shadow layers, its body and its window band): turned shapes of their
     * own colours laid over one another in order, drawn from one cell as one quad.
     */
    struct StackKey {
        uint8_t count = 0;
        std::array<Layer, kMostLayers> layers{};
        friend bool operator==(const StackKey&, const StackKey&) = default;
    };
    /** Shapes larger than this (half extent, pixels) stay triangles: they are few, and would fill the
     * texture. */
    static constexpr float kLargest = 48.0f;
    /** What an interface panel or button may measure (they stand still, unturned, and are drawn again in many
     * places). */
    static constexpr float kLargestPanel = 400.0f;
    /**
     * The key of an interface panel (a rounded rectangle, unturned) of half extents `r` centred at `center`:
     * its own cell when it measures up to kLargestPanel, else the cell of a smaller one (a window's panel at
     * a large window size would fill the texture): of the same corners, its centre at the same place within
     * its pixel, and its sides a whole number of pixels in from the panel's, leaving two to three straight
     * pixels each side of its centre. AddPanel lays that cell's corners and sides where the panel's are and
     * stretches its middle column and row over the rest, where the pixels change only across the side. False
     * when it is to be drawn as triangles (corners too large even for that).
     */
    static bool PanelKeyFor(Vec2 r, float corner, Vec2 center, Key& key);
    /** Adds the panel of half extents `r` centred at `center` from the cell of its PanelKeyFor key, tinted
     * `color`, cut to `clip`: one quad, or nine when the cell is smaller; false when it has no cell. */
    bool AddPanel(const Key& key, Vec2 r, Vec2 center, Color color, QuadBatch& quads,
                  const SDL_Rect* clip) const;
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
     * The key of a stack of `n` turned shapes (their keys), of the colours given, the k-th centred at
     * `offsets[k]` (window pixels), all turned by (cs, sn); false when they cannot be one cell (one
     * unturned, too many, too far apart, or a renderer with plain cells only).
     */
    bool StackKeyFor(const Key* shapes, const Color* colors, const Vec2* offsets, int n, float cs, float sn,
                     StackKey& key) const;
    /** As Want, Has and Add, for a stack (drawn in its own colours). */
    void Want(const StackKey& key);
    bool Has(const StackKey& key) const;
    bool Add(const StackKey& key, Vec2 center, float cs, float sn, QuadBatch& quads) const;

    /** Turned shapes get cells of twice the resolution; unturned ones land on whole pixels (their key holds
     * the phase). */
    static bool Turned(float cs, float sn) { return !(cs == 1.0f && sn == 0.0f); }
    /**
     * Gives the frame's shapes cells: call for each before any is drawn, then DrawMissing. A shape gets its
     * cell in the second frame it is wanted, within kFramesBetweenClears frames; until then Add refuses it.
     */
    void Want(const Key& key);
    /**
     * While on, a shape gets its cell the first time it is wanted: for a scene's first frame, whose shapes
     * are all new and mostly stand still (each drawn from its cell a frame later would count as a change).
     */
    void AdmitAtFirstSight(bool on) { firstSight_ = on; }
    /** Draws the cells wanted since the last call into the texture (the render target is kept). */
    struct Cost {
        int calls = 0, triangles = 0;
    };
    /** `again`: a second call in one frame (for cells asked for after the first), which starts no new frame.
     */
    Cost DrawMissing(bool again = false);
    /** Whether the shape of `key` has its cell drawn (then Add takes it). */
    bool Has(const Key& key) const;
    SDL_Texture* texture() const { return texture_; }
    /**
     * Adds the shape of `key` centred at `center`, turned by (cs, sn) as the sprite's outline is, tinted
     * `color`, to `quads` (whose texture must be this one's), cut to `clip` when unturned (a turned one the
     * caller clips); false when it has no cell.
     */
    bool Add(const Key& key, Vec2 center, float cs, float sn, Color color, QuadBatch& quads,
             const SDL_Rect* clip) const;
    /**
     * A small white square, whose inside is solid: stretched over a rectangle that lies on whole pixels it
     * shows the rectangle's exact pixels, so an interface's plain rectangle (the dim behind a window) is a
     * quad cut to each place on the CPU rather than triangles drawn under a scissor place after place.
     */
    static Key SolidKey();
    /** Adds the rectangle `dst` (on whole pixels) tinted `color`, cut to `clip`; false before the cell
     * exists. */
    bool AddSolid(const SDL_FRect& dst, Color color, QuadBatch& quads, const SDL_Rect* clip) const;
    /** Makes the texture and clears it now, before the first cells need it (making a texture this large
     * costs a software rasteriser some 15 ms, which a frame that shows moving things should not pay). */
    void MakeTextureNow();
    /** Forgets every cell (the renderer lost its textures). */
    void Clear();
    /** Whether the cells hold premultiplied colour (where the renderer can blend it). */
    bool premultiplied() const { return premultiplied_; }
    /** Whether the atlas can be used at all (a renderer without target textures cannot). */
    bool available() const { return !unavailable_; }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
        size_t operator()(const StackKey& k) const;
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
    /** The texture, made when there is none; false when it cannot be. */
    bool MakeTexture();
    /** Clears the texture (the render target) when it holds no cells yet. */
    void ClearIfStale();
    /** Gives a shape asked for again a cell; false when it has none yet. */
    template <class K>
    bool Admit(std::unordered_map<K, Cell, KeyHash>& cells, std::unordered_map<K, int64_t, KeyHash>& seen,
               const K& key, Cell cell);
    /** Draws shapes into a cell: `count` layers, or one white shape. */
    int DrawCell(const Layer* layers, int count, bool fine, const Cell& cell);
    bool AddCell(const Cell& cell, bool fine, const Key* unturned, Vec2 center, float cs, float sn,
                 Color color, QuadBatch& quads, const SDL_Rect* clip) const;

    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    bool unavailable_ = false;
    bool premultiplied_ = false;
    /** The vertex colour that tints a white cell `color`. */
    Color Tint(Color color) const;
    /** Cleared whole before the next cell is drawn (new, or started afresh): cells never share pixels. */
    bool stale_ = true;
    bool firstSight_ = false;
    std::unordered_map<Key, Cell, KeyHash> cells_;
    std::unordered_map<StackKey, Cell, KeyHash> stacks_;
    std::vector<Key> missing_;
    std::vector<StackKey> missingStacks_;
    // The frame each shape without a cell was last asked for.
    std::unordered_map<Key, int64_t, KeyHash> lastSeen_;
    std::unordered_map<StackKey, int64_t, KeyHash> stacksSeen_;
    std::vector<Shelf> shelves_;
    int shelvesEnd_ = 0;
    int64_t frame_ = 0, lastClear_ = -kFramesBetweenClears;
    ShapeBatch scratch_;
};

}  // namespace quill::render
