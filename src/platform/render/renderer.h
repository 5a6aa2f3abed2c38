/** @file renderer.h Renderer: draws the world through the main camera, then the interface canvases. */
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/art_cache.h"
#include "platform/render/backbuffer_probe.h"
#include "platform/render/damage.h"
#include "platform/render/line_geometry.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/render/still_layer.h"
#include "platform/render/text_cache.h"
#include "platform/render/world_view.h"
#include "platform/ui/interface_input.h"

namespace quill::engine {
class Component;
class GameObject;
class Sprite;
class PathLine;
class WorldText;
class ParticleEffect;
class SpriteMask;
}  // namespace quill::engine

namespace quill::ui {
class Image;
class Text;
}  // namespace quill::ui

namespace quill::render {

class Renderer {
  public:
    /** `dataDir` holds art/; fonts come from the DejaVu package. */
    Renderer(SDL_Renderer* sdl, const std::string& dataDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /** Clears and draws the active and persistent scenes (engine::Screen must hold the output size). */
    void DrawFrame();
    /** The renderer lost the content of its target textures (a device reset): draw them again. */
    void TargetsLost();
    /** The next frame draws the whole window (it was hidden, uncovered, or something else drew in it). */
    void RedrawAll() { damage_.Forget(); }

    engine::Color clearColor{0xE9, 0xE5, 0xDC, 0xFF};
    /** Keeps the still back of the world in a texture (StillLayer); off draws every drawing every frame. */
    bool keepStill = true;
    /** Draws only the changed places of a frame when the window keeps its last pixels (Damage). */
    bool partialRedraw = true;
    /** How many world drawings the last frame took from the still texture. */
    size_t stillDrawings() const { return still_.covered(); }
    /** The places the last frame drew again; empty when it drew the whole window. */
    const std::vector<SDL_Rect>& redrawnRects() const { return partial_ ? rects_ : noRects_; }
    /** What one frame asked of the rasteriser (`--frames` sums them, so the cost of a frame can be read). */
    struct FrameCounts {
        /** Only the changed places were drawn (else the whole window). */
        bool partial = false;
        /** Window pixels drawn again: the places' area, or the whole window. */
        int64_t pixels = 0;
        /** Draw calls: triangle lists, texture copies, fills and clears (the still texture's too). */
        int calls = 0;
        /** Triangles sent, two for a copy or a fill. */
        int64_t triangles = 0;
    };
    const FrameCounts& lastCounts() const { return counts_; }
    SDL_Renderer* sdl() const { return sdl_; }
    TextCache& texts() { return *texts_; }
    /**
     * A shape whose scale changes every frame (a station's pulse) would show a size never seen before
     * in every frame, so it could not be drawn from the atlas: a world sprite is drawn at its scale
     * rounded to a 128th where the scale is not 1 (a 40th of a pixel on a station), so a pulse shows
     * the same few sizes every time.
     */
    static constexpr float kScaleSteps = 128.0f;
    static engine::Vec3 DrawnScale(const engine::GameObject& o);

  private:
    enum class Kind : uint8_t { Sprite, PathLine, WorldText, Particles };
    struct WorldItem {
        int order;
        size_t sequence;
        const engine::Component* component;
        Kind kind;
        bool masked;
    };

    struct TextPlacement {
        const TextCache::Entry* entry = nullptr;
        SDL_FRect dst{0, 0, 0, 0};
    };

    /**
     * The world drawings under `object`; in the `active` scene, also its mask (mask_), and the objects
     * whose drawings are a few shapes only (subtrees_). True when its drawings are shapes only.
     */
    bool CollectWorld(const engine::GameObject& object, bool active, std::vector<WorldItem>& out);
    /** What the i-th world drawing looks like (its cell wanted already) and where it lands. */
    Drawn DescribeWorld(const WorldItem& item, size_t i);
    Drawn DescribeWidget(const ui::DrawItem& item);
    /** Draws the frame's drawings over `area` (the whole window when null); the first `fromStill` come from
     * the still texture. */
    void DrawPart(const SDL_Rect* area, size_t fromStill);
    /** Draws the changed places of a frame (rects_) in one pass; the first `fromStill` come from the still
     * texture. */
    void DrawPlaces(size_t fromStill);
    /**
     * Finds the objects whose shapes are drawn from one cell (groups_): a few turned shapes of one turn under
     * one object, drawn where the first of them is, when nothing drawn in between overlaps them (so the
     * pixels are those of the drawing order); none crosses `covered`.
     */
    void FindGroups(size_t covered);
    /** Whether the a-th and b-th world drawings may share a pixel. */
    bool Overlaps(size_t a, size_t b) const;
    /** The pixels the i-th world drawing touches, with its group's. */
    PixelBox RunBox(size_t i) const;
    /** Draws the i-th world drawing, or its group. */
    void DrawWorldRun(size_t i);
    void DrawWorldItem(size_t i);
    /** Draws the i-th world item by its kind, with whatever clip is set. */
    void DrawWorldKind(size_t i);
    void DrawWidget(const ui::DrawItem& item);
    /** The clip is the part being drawn, narrowed to the mask while a masked drawing is drawn (wanted only).
     */
    void ApplyClip();
    /** Sets the scissor to the wanted clip, for triangles and turned pictures. */
    void UseClip();
    void UseNoScissor();
    /** The quad batch for square-standing quads of `texture`, cut on the CPU to `clip` (null: uncut). */
    QuadBatch& Aligned(SDL_Texture* texture, const SDL_Rect*& clip);
    /** False when the shape has no cell yet (it is drawn as triangles). */
    bool AddFromAtlas(const ShapeAtlas::Key& key, Vec2 center, float cs, float sn, engine::Color color);
    bool PlaceWorldText(const engine::WorldText& text, TextPlacement& out);
    bool PlaceText(const ui::Text& text, const ui::DrawItem& item, TextPlacement& out);
    /** `cell`: the sprite's atlas key this frame, or null when it is drawn otherwise. */
    void DrawSprite(const engine::Sprite& sprite, const ShapeAtlas::Key* cell);
    void DrawPathLine(const engine::PathLine& line);
    /** The triangles of a line as drawn (opaque when `faded`: then through a layer at `alpha`); null when it
     * does not show. */
    const LineGeometry::Triangles* LineTriangles(const engine::PathLine& line, bool& faded, float& alpha);
    /** What the i-th world drawing costs drawn once, and drawn directly this frame (for the still texture).
     */
    StillLayer::Cost CostOf(size_t i);
    void DrawWorldText(const engine::WorldText& text);
    void DrawParticles(const engine::ParticleEffect& effect);
    void DrawImage(const ui::Image& image, const ui::DrawItem& item);
    void DrawText(const ui::Text& text, const ui::DrawItem& item);
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, engine::Color tint, double angle = 0.0,
                     const SDL_Rect* src = nullptr);
    SDL_Texture* FadeLayer(int w, int h);
    /** Draws the shapes and quads gathered so far (they must go before a texture or a change of
     * target).
     */
    void FlushShapes();
    /** The triangle batch, once the quads gathered before are drawn. */
    ShapeBatch& Shapes();
    /** The quad batch for `texture`, once the triangles, and quads of another texture, gathered before are
     * drawn. */
    QuadBatch& Quads(SDL_Texture* texture);
    /** The atlas cell of a sprite's shape; false when it is drawn as triangles (art, large, invisible). */
    bool SpriteAtlasKey(const engine::Sprite& sprite, ShapeAtlas::Key& key) const;
    /** An interface rounded rectangle (a panel, a button, their shadows): from the atlas when it has it. */
    static bool PanelAtlasKey(const ui::Rect& r, float radius, ShapeAtlas::Key& key);
    void DrawPanel(const ui::Rect& r, float radius, engine::Color color);
    /** Asks the atlas for the cells of a widget's panel and shadow. */
    void WantPanels(const ui::DrawItem& item);
    /** Whether a widget's panel (1) and its shadow (2) are drawn from the atlas this frame. */
    int PanelsFromAtlas(const ui::DrawItem& item) const;
    /** Draws the cells asked for into the atlas; `again` for a second time in one frame. */
    void DrawCells(bool again);

    void Counted(int triangles) {
        if (triangles <= 0) return;
        ++counts_.calls;
        counts_.triangles += triangles;
    }

    SDL_Renderer* sdl_;
    ShapeBatch batch_;
    QuadBatch quads_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ArtCache> art_;
    WorldView view_;
    std::vector<WorldItem> world_;
    std::vector<DrawKey> keys_;
    std::vector<StillLayer::Cost> costs_;
    /** Objects with a few shapes and nothing else: their drawings' places in collection order. */
    std::vector<std::pair<size_t, size_t>> subtrees_;
    std::vector<size_t> indexOf_;  // a drawing's place in the drawing order, by collection order
    struct Group {
        uint8_t count = 0;
        std::array<size_t, ShapeAtlas::kMostLayers> members{};  // in drawing order
        ShapeAtlas::StackKey key;
        Vec2 at;  // the first shape's centre, and its turn
        float cs = 1, sn = 0;
    };
    std::vector<Group> groups_;
    /** Per world drawing: the group it draws (>= 0), none, or drawn with an earlier one. */
    static constexpr int32_t kAlone = -1, kLaterMember = -2;
    std::vector<int32_t> groupAt_;
    /** Per world drawing: its atlas key this frame, when it is a shape the atlas may hold. */
    std::vector<std::optional<ShapeAtlas::Key>> cellKeys_;
    std::vector<ui::DrawItem> widgets_;
    std::vector<Drawn> drawn_;  // the world's drawings, then the widgets', in drawing order
    StillLayer still_;
    ShapeAtlas atlas_;
    LineGeometry lines_;
    Damage damage_;
    BackbufferProbe probe_;
    std::vector<SDL_Rect> rects_;
    const std::vector<SDL_Rect> noRects_;
    bool partial_ = false;
    FrameCounts counts_;
    bool clipsExactly_ = true;
    int lastW_ = 0, lastH_ = 0;
    const engine::SpriteMask* mask_ = nullptr;
    SDL_Rect maskClip_{0, 0, 0, 0};
    const SDL_Rect* area_ = nullptr;
    bool masking_ = false;
    bool clipping_ = false;  // the clip in force: area and mask together
    SDL_Rect clip_{0, 0, 0, 0};
    /** The scissor SDL has (when known): set only when it has to change. */
    bool scissorKnown_ = false, scissorOn_ = false;
    SDL_Rect scissor_{0, 0, 0, 0};
    /** A faded line is drawn opaque here first, over its own box only (the texture grows as needed). */
    SDL_Texture* fadeLayer_ = nullptr;
    int fadeLayerW_ = 0, fadeLayerH_ = 0;
    bool layerBlendOk_ = true;
};

}  // namespace quill::render
