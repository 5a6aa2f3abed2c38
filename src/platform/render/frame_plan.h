/** @file frame_plan.h FramePlan: what a frame draws, in which order, where, and which shapes go together. */
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/damage.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/still_layer.h"
#include "platform/render/world_view.h"
#include "platform/ui/interface_input.h"

namespace quill::engine {
class Component;
class GameObject;
class Sprite;
class SpriteMask;
}  // namespace quill::engine

namespace quill::render {

class InterfaceDrawer;
class WorldDrawer;

/** One drawing of the world: the component that draws it, and its place in the drawing order. */
struct WorldItem {
    enum class Kind : uint8_t { Sprite, PathLine, WorldText, Particles };
    int order;
    size_t sequence;  // its place in collection order
    const engine::Component* component;
    Kind kind;
    bool masked;
};

/** A few turned shapes of one turn under one object (a train), drawn from one atlas cell. */
struct ShapeGroup {
    uint8_t count = 0;
    std::array<size_t, ShapeAtlas::kMostLayers> members{};  // in drawing order
    ShapeAtlas::StackKey key;
    engine::Vec2 at;  // the first shape's centre, and its turn
    float cs = 1, sn = 0;
};

/**
 * The frame's drawings, gathered from the scenes (the world, sorted by order) and the canvases (the
 * interface, on top), each described by what it looks like and where it lands, so that the changed places
 * and the still back can be found.
 */
class FramePlan {
  public:
    /** Gathers the world's drawings in drawing order, the scene's mask and the interface's widgets. */
    void Collect(const WorldView& view);
    /** Asks the atlas for the cells of the frame's small shapes and panels (none when not `useAtlas`). */
    void WantCells(ShapeAtlas& atlas, bool useAtlas);
    /** What every drawing looks like (its cell wanted already) and where it lands. */
    void Describe(const ShapeAtlas& atlas, WorldDrawer& world, InterfaceDrawer& interface);
    /**
     * What each world drawing costs drawn once, and drawn directly this frame (for the still texture):
     * `places` are the changed places when only they are drawn, else null.
     */
    void Price(const ShapeAtlas& atlas, WorldDrawer& world, const Damage& damage,
               const std::vector<SDL_Rect>* places);
    /** Whether drawing the world's drawings from `fromStill` on, place by place, costs more than drawing the
     * whole window of `w` by `h` once. */
    bool PlacesCostMore(size_t fromStill, int w, int h) const;
    /**
     * Finds the objects whose shapes are drawn from one cell: a few turned shapes of one turn under one
     * object, drawn where the first of them is, when nothing drawn in between overlaps them (so the pixels
     * are those of the drawing order); none crosses `covered`. None when not `grouping`.
     */
    void FindGroups(size_t covered, const ShapeAtlas& atlas, bool grouping);
    /** Asks the atlas for the groups' cells. */
    void WantGroupCells(ShapeAtlas& atlas) const;

    const std::vector<WorldItem>& world() const { return world_; }
    const std::vector<ui::DrawItem>& widgets() const { return widgets_; }
    /** The world's drawings, then the widgets', in drawing order. */
    const std::vector<Drawn>& drawn() const { return drawn_; }
    const Drawn& widgetDrawn(size_t j) const { return drawn_[world_.size() + j]; }
    const std::vector<DrawKey>& stillKeys() const { return keys_; }
    const std::vector<StillLayer::Cost>& costs() const { return costs_; }
    /** The i-th world drawing's atlas key this frame, when it is a shape the atlas may hold. */
    const ShapeAtlas::Key* cellKey(size_t i) const { return cellKeys_[i] ? &*cellKeys_[i] : nullptr; }
    /** The group the i-th world drawing draws, or null. */
    const ShapeGroup* GroupAt(size_t i) const {
        return groupAt_[i] >= 0 ? &groups_[static_cast<size_t>(groupAt_[i])] : nullptr;
    }
    /** Whether the i-th world drawing is drawn with an earlier one of its group. */
    bool LaterMember(size_t i) const { return groupAt_[i] == kLaterMember; }
    /** The pixels the i-th world drawing touches, with its group's. */
    PixelBox RunBox(size_t i) const;
    /** The window box of the scene's mask, which masked drawings are clipped to. */
    const SDL_Rect& maskClip() const { return maskClip_; }

  private:
    /**
     * The world drawings under `object`; in the `active` scene, also its mask (mask_), and the objects
     * whose drawings are a few shapes only (subtrees_). True when its drawings are shapes only.
     */
    bool CollectWorld(const engine::GameObject& object, bool active);
    Drawn DescribeWorld(const WorldItem& item, size_t i, const ShapeAtlas& atlas, WorldDrawer& world);
    Drawn DescribeWidget(const ui::DrawItem& item, const ShapeAtlas& atlas, InterfaceDrawer& interface);
    /** Whether the a-th and b-th world drawings may share a pixel. */
    bool Overlaps(size_t a, size_t b) const;
    /** The atlas cell of a sprite's shape; false when it is drawn as triangles (art, large, invisible). */
    bool SpriteAtlasKey(const engine::Sprite& sprite, ShapeAtlas::Key& key) const;

    WorldView view_;
    std::vector<WorldItem> world_;
    std::vector<ui::DrawItem> widgets_;
    std::vector<Drawn> drawn_;
    std::vector<DrawKey> keys_;
    std::vector<StillLayer::Cost> costs_;
    /** Objects with a few shapes and nothing else: their drawings' places in collection order. */
    std::vector<std::pair<size_t, size_t>> subtrees_;
    std::vector<size_t> indexOf_;  // a drawing's place in the drawing order, by collection order
    std::vector<ShapeGroup> groups_;
    /** Per world drawing: the group it draws (>= 0), none, or drawn with an earlier one. */
    static constexpr int32_t kAlone = -1, kLaterMember = -2;
    std::vector<int32_t> groupAt_;
    std::vector<std::optional<ShapeAtlas::Key>> cellKeys_;
    const engine::SpriteMask* mask_ = nullptr;
    SDL_Rect maskClip_{0, 0, 0, 0};
};

}  // namespace quill::render
