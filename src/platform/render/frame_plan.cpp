/** @file frame_plan.cpp Gathering, sorting, describing and grouping a frame's drawings. */
#include "platform/render/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"
#include "platform/render/interface_drawer.h"
#include "platform/render/world_drawer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::render {
namespace {

using engine::Color;
using engine::Vec2;
using Kind = WorldItem::Kind;

/** Particles have no sorting order of their own: bursts show above the map and its labels. */
constexpr int kParticleOrder = 150;
/** What llvmpipe pays, in triangles (about half a microsecond each): a draw call or a change of clip
 * (twenty microseconds), and a pixel copied or blended (about fifteen nanoseconds). */
constexpr float kCallTriangles = 40.0f;
// Both prices divide by the half microsecond a triangle takes: 20 / 0.5 = 40 for a call, 0.015 /
// 0.5 = 0.03 for a pixel. A 1280 by 720 window then weighs 921600 * 0.03 = 27648 triangles.
constexpr double kTrianglesAPixel = 0.03;

// Packs a colour into the low 32 bits, red lowest, so callers can put other fields from bit 32 up.
// The channels are widened before the shift: (1, 2, 3, 255) gives 0xFF030201.
uint64_t ColorBits(Color c) {
    return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24;
}

/** A box of half extents (ex, ey) turned by the cosine and sine given, around c, with a margin. */
PixelBox TurnedBox(Vec2 c, float ex, float ey, float cs, float sn, float margin) {
    // The turned half extents projected on the screen axes. With cs 0.6, sn 0.8, extents 10 by 2
    // and margin 2: hx = 6 + 1.6 + 2 = 9.6 and hy = 8 + 1.2 + 2 = 11.2.
    const float hx = std::fabs(cs) * ex + std::fabs(sn) * ey + margin;
    const float hy = std::fabs(sn) * ex + std::fabs(cs) * ey + margin;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

/** A turned rectangle on screen: its centre, its axes and half extents along them. */
struct TurnedRect {
    // u and v are unit vectors along the sides; Overlaps fills them.
    Vec2 c, u, v;
    float eu = 0, ev = 0;
    // Half the length of the rectangle's shadow on `axis`. The absolute values make the sign of u,
    // v and the axis irrelevant.
    float Reach(Vec2 axis) const {
        return eu * std::fabs(u.x * axis.x + u.y * axis.y) + ev * std::fabs(v.x * axis.x + v.y * axis.y);
    }
};

}  // namespace

// --- Gathering ------------------------------------------------------------------------------

void FramePlan::Collect(const WorldView& view) {
    // The view is kept because describing, keying and grouping all turn world positions into
    // pixels with it. Collect comes first in a frame: the later steps index the list it sorts
    // here.
    view_ = view;
    world_.clear();
    subtrees_.clear();
    mask_ = nullptr;
    engine::Engine& engine = engine::Engine::Get();
    for (engine::Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->roots()) CollectWorld(*root, scene == engine.activeScene());
    }
    // `sequence` is the place in gathering order, so equal orders keep the order of the object
    // tree. It stays in the item after the sort, and FindGroups needs it to find the drawings of a
    // subtree again.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Drawings marked to show only inside the scene's mask (a line being revealed) are clipped to it.
    maskClip_ = {0, 0, 0, 0};
    // World y grows upwards and screen y downwards, so (x0, y1) is the top left corner on screen
    // and (x1, y0) the bottom right. With no mask the clip stays empty.
    if (mask_) {
        float x0, y0, x1, y1;
        mask_->Bounds(x0, y0, x1, y1);
        const Vec2 a = view_.ToScreen(x0, y1), b = view_.ToScreen(x1, y0);
        maskClip_ = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                     std::max(0, static_cast<int>(std::ceil(b.x - a.x))),
                     std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
    }
    ui::CollectDrawList(widgets_);
}

// Appends the drawings of an object and then of its children, depth first, so a subtree fills one
// unbroken range of world_. Returns whether that range holds nothing but sprites without art. An
// inactive object is skipped with its children and returns true, so it does not spoil its parent's
// chance of being grouped.
bool FramePlan::CollectWorld(const engine::GameObject& object, bool active) {
    if (!object.activeSelf()) return true;
    std::vector<WorldItem>& out = world_;
    const size_t begin = out.size(), subtreesBefore = subtrees_.size();
    bool shapesOnly = true;
    using DrawnAs = engine::Component::DrawnAs;
    for (const auto& c : object.components()) {
        const DrawnAs drawnAs = c->drawnAs();
        // Widgets and canvases are left to CollectDrawList; gathering them here too would list
        // them twice.
        if (drawnAs == DrawnAs::Nothing || drawnAs == DrawnAs::Widget || drawnAs == DrawnAs::Canvas ||
            !c->isActiveAndEnabled())
            continue;
        switch (drawnAs) {
            case DrawnAs::Sprite: {
                const auto* s = static_cast<const engine::Sprite*>(c.get());
                out.push_back({s->sortingOrder, out.size(), s, Kind::Sprite, s->visibleInsideMask});
                // A sprite with art is a picture rather than a shape, and bars the object and its
                // ancestors from being grouped.
                shapesOnly = shapesOnly && s->art.empty();
                break;
            }
            case DrawnAs::PathLine: {
                const auto* l = static_cast<const engine::PathLine*>(c.get());
                out.push_back({l->sortingOrder, out.size(), l, Kind::PathLine, l->visibleInsideMask});
                shapesOnly = false;
                break;
            }
            case DrawnAs::WorldText: {
                const auto* t = static_cast<const engine::WorldText*>(c.get());
                out.push_back({t->sortingOrder, out.size(), t, Kind::WorldText, false});
                shapesOnly = false;
                break;
            }
            case DrawnAs::Particles: {
                const auto* p = static_cast<const engine::ParticleEffect*>(c.get());
                // With a negative age the effect adds no drawing, so it does not stop the object
                // from counting as shapes only.
                if (p->age() >= 0) {
                    out.push_back({kParticleOrder, out.size(), p, Kind::Particles, false});
                    shapesOnly = false;
                }
                break;
            }
            // A mask adds no drawing of its own and leaves shapesOnly as it is. Masks of the
            // persistent scene are passed over.
            case DrawnAs::Mask:
                // The active scene's first shown mask clips what is marked to show inside it.
                if (active && !mask_) mask_ = static_cast<const engine::SpriteMask*>(c.get());
                break;
            case DrawnAs::Nothing:
            case DrawnAs::Widget:  // the interface's, drawn from the canvases
            case DrawnAs::Canvas:
                break;
        }
    }
    // The recursive call must stand before `&& shapesOnly`. The other way round, the first drawing
    // that is not a shape would short-circuit the rest and the remaining children would not be
    // gathered.
    for (const auto& child : object.children()) shapesOnly = CollectWorld(*child, active) && shapesOnly;
    // An object whose drawings are a few shapes and nothing else (a train) may be drawn from one cell; it
    // stands for the smaller such objects inside it.
    const size_t n = out.size() - begin;
    if (shapesOnly && n >= 2 && n <= static_cast<size_t>(ShapeAtlas::kMostLayers)) {
        // Drops the ranges recorded inside this object since it was entered, so the recorded
        // ranges do not overlap. A parent with a sprite at 4 and a child holding 5 and 6 first
        // records {5, 7}, then replaces it with {4, 7}. When the parent has too many drawings, the
        // child's range stays.
        subtrees_.resize(subtreesBefore);
        subtrees_.push_back({begin, out.size()});
    }
    return shapesOnly;
}

void FramePlan::WantCells(ShapeAtlas& atlas, bool useAtlas) {
    // Every small shape of the frame has its cell in the atlas before anything is drawn, and before the
    // drawings are described: one drawn from its cell for the first time is a change (a cell lays a few
    // pixels where its triangles cross otherwise than the triangles do), drawn again in its place.
    cellKeys_.assign(world_.size(), std::nullopt);
    // With the atlas off the keys stay empty, which makes Describe and Price treat the shapes as
    // triangles and FindGroups turn down groups.
    if (!useAtlas) return;
    for (size_t i = 0; i < world_.size(); ++i)
        if (ShapeAtlas::Key key;
            world_[i].kind == Kind::Sprite &&
            SpriteAtlasKey(static_cast<const engine::Sprite&>(*world_[i].component), key)) {
            // The key is kept whether or not the atlas finds room for the cell; later steps ask
            // Has before counting on it. cellKeys_ runs parallel to the sorted world_, so this has
            // to follow Collect.
            cellKeys_[i] = key;
            atlas.Want(key);
        }
    for (const ui::DrawItem& item : widgets_) InterfaceDrawer::WantPanels(atlas, item);
}

bool FramePlan::SpriteAtlasKey(const engine::Sprite& sprite, ShapeAtlas::Key& key) const {
    // Pictures have no shape cell, and a shape that comes out fully transparent is not worth one.
    if (!sprite.art.empty() || sprite.color.WithAlpha(sprite.alpha).a == 0) return false;
    const engine::GameObject& o = sprite.gameObject();
    const engine::Vec3 pos = o.position();
    const engine::Vec3 scale = DrawnScale(o);
    const float rot = o.rotation() * engine::kDegToRad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const float ppu = view_.ppu;
    // Half extents in pixels. A mirrored object has a negative scale, hence the absolute value:
    // size 2, scale -1.5 and 10 pixels a unit give 15.
    const Vec2 r{std::fabs(sprite.size.x * scale.x * 0.5f * ppu),
                 std::fabs(sprite.size.y * scale.y * 0.5f * ppu)};
    // Corners and rings follow the smaller of the two scales, so an unevenly stretched shape keeps
    // one radius and one ring width. Scale (2, 0.5) at 20 pixels a unit gives 10, and a corner of
    // 0.3 becomes 3 pixels.
    const float least = std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu;
    using Shape = engine::Sprite::Shape;
    const ShapeAtlas::Shape shape = sprite.shape == Shape::Circle ? ShapeAtlas::Shape::Circle
                                    : sprite.shape == Shape::Ring ? ShapeAtlas::Shape::Ring
                                                                  : ShapeAtlas::Shape::RoundedRect;
    const float corner = sprite.shape == Shape::RoundedRect ? sprite.cornerRadius * least : 0.0f;
    // A ring is at least one pixel wide, however small its object is drawn.
    const float ring = std::max(sprite.ringWidth * least, 1.0f);
    return ShapeAtlas::KeyFor(shape, r, corner, ring, view_.ToScreen(pos.x, pos.y),
                              ShapeAtlas::Turned(cs, sn), key);
}

// --- Describing -----------------------------------------------------------------------------

void FramePlan::Describe(const ShapeAtlas& atlas, WorldDrawer& world, InterfaceDrawer& interface) {
    // World drawings come first, in drawing order, then the widgets: drawn_[i] describes
    // world_[i], which Price, Overlaps and RunBox rely on. WantCells must have run, as the
    // sprites' keys record whether their cell exists.
    drawn_.clear();
    for (size_t i = 0; i < world_.size(); ++i) drawn_.push_back(DescribeWorld(world_[i], i, atlas, world));
    for (const ui::DrawItem& item : widgets_) drawn_.push_back(DescribeWidget(item, atlas, interface));
}

Drawn FramePlan::DescribeWorld(const WorldItem& item, size_t i, const ShapeAtlas& atlas, WorldDrawer& world) {
    // Damage::Find matches drawings between frames by id and redraws those whose key or box
    // differs. A new property that changes a drawing's pixels must therefore go into the key, or
    // the old pixels stay on screen.
    Drawn d;
    d.id = item.component;
    DrawKey& key = d.key;
    key.component = item.component;
    key.order = item.order;
    // Slots 0 and 1 are the position, the next ones depend on the kind, and 10 to 13 are kept for
    // the mask's clip.
    float* v = key.values;
    const engine::GameObject& o = item.component->gameObject();
    const engine::Vec3 pos = o.position();
    const Vec2 center = view_.ToScreen(pos.x, pos.y);
    v[0] = pos.x;
    v[1] = pos.y;
    switch (item.kind) {
        case Kind::Sprite: {
            const auto& s = static_cast<const engine::Sprite&>(*item.component);
            const engine::Vec3 scale = DrawnScale(o);
            v[2] = o.rotation();
            v[3] = scale.x;
            v[4] = scale.y;
            v[5] = s.size.x;
            v[6] = s.size.y;
            v[7] = s.cornerRadius;
            v[8] = s.ringWidth;
            v[9] = s.alpha;
            // Bits 0 to 31 are the colour, 32 to 39 the shape, and bit 40 tells whether it is
            // drawn from its atlas cell, so the switch from triangles to cell counts as a change.
            key.bits = ColorBits(s.color) | uint64_t{static_cast<uint8_t>(s.shape)} << 32 |
                       uint64_t{cellKeys_[i] && atlas.Has(*cellKeys_[i])} << 40;
            key.hash = std::hash<std::string>{}(s.art);
            const float rot = o.rotation() * engine::kDegToRad;
            d.box = TurnedBox(center, std::fabs(s.size.x * scale.x * 0.5f * view_.ppu),
                              std::fabs(s.size.y * scale.y * 0.5f * view_.ppu), std::cos(rot), std::sin(rot),
                              2.0f);
            break;
        }
        case Kind::PathLine: {
            const auto& l = static_cast<const engine::PathLine&>(*item.component);
            v[2] = l.width;
            v[3] = l.alpha;
            v[4] = l.reveal;
            v[5] = l.path ? l.path->Length() : 0.0f;
            key.bits = ColorBits(l.color) | uint64_t{l.path ? l.path->Points().size() : 0} << 32;
            // The points are told apart by their array's address, together with the count and
            // length above, rather than by a hash of their values.
            key.hash = reinterpret_cast<uintptr_t>(l.path ? l.path->Points().data() : nullptr);
            if (l.path && !l.path->Points().empty()) {
                // Starts inside out, so the first point sets all four sides.
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (const Vec2& p : l.path->Points()) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                // Points are relative to the object, so its position is added. The largest y goes
                // with the top left corner because the screen's y runs down.
                const Vec2 a = view_.ToScreen(x0 + pos.x, y1 + pos.y),
                           b = view_.ToScreen(x1 + pos.x, y0 + pos.y);
                // Half the line's width, taken as at least one pixel, and two pixels more for its
                // edge. A width of 0.2 at 30 pixels a unit is 6 pixels, so the pad is 3 + 2 = 5.
                const float pad = std::max(l.width * view_.ppu, 1.0f) * 0.5f + 2.0f;
                d.box = {a.x - pad, a.y - pad, b.x + pad, b.y + pad};
            }
            break;
        }
        case Kind::WorldText: {
            const auto& t = static_cast<const engine::WorldText&>(*item.component);
            v[2] = std::fabs(o.lossyScale().y);
            v[3] = t.height;
            v[4] = t.alpha;
            key.bits = ColorBits(t.color);
            key.hash = std::hash<std::string>{}(t.text);
            // The box comes from the placed label; when the text cannot be placed, the box stays
            // at its zero default.
            TextPlacement placed;
            if (world.PlaceWorldText(t, placed))
                d.box = {placed.dst.x - 1, placed.dst.y - 1, placed.dst.x + placed.dst.w + 1,
                         placed.dst.y + placed.dst.h + 1};
            break;
        }
        case Kind::Particles: {
            const auto& p = static_cast<const engine::ParticleEffect&>(*item.component);
            // The age is part of the key, so an effect is drawn again whenever its age has moved
            // on.
            v[2] = p.age();
            v[3] = p.duration;
            v[4] = p.spread;
            key.bits = ColorBits(p.color) | uint64_t{static_cast<uint32_t>(p.count)} << 32;
            // Tells a replay from the play before it, even if both are seen at the same age.
            key.hash = static_cast<uint64_t>(p.playCount());
            // A spread of 1 at 50 pixels a unit gives 55 + 3.5 = 58.5, and TurnedBox adds its
            // margin of 3. The second term does not fall below 1.5 pixels.
            const float reach =
                std::fabs(p.spread) * view_.ppu * 1.1f + std::max(p.spread * 0.07f * view_.ppu, 1.5f);
            d.box = TurnedBox(center, reach, reach, 1.0f, 0.0f, 3.0f);
            break;
        }
    }
    // A masked drawing also depends on where the mask has reached.
    if (item.masked) {
        // As the mask moves or grows these values change, so the drawing is redrawn though nothing
        // of its own changed. Bit 63 sets masked drawings apart from unmasked ones.
        v[10] = static_cast<float>(maskClip_.x);
        v[11] = static_cast<float>(maskClip_.y);
        v[12] = static_cast<float>(maskClip_.w);
        v[13] = static_cast<float>(maskClip_.h);
        key.bits |= uint64_t{1} << 63;
    }
    return d;
}

Drawn FramePlan::DescribeWidget(const ui::DrawItem& item, const ShapeAtlas& atlas,
                                InterfaceDrawer& interface) {
    Drawn d;
    d.id = item.widget;
    DrawKey& key = d.key;
    float* v = key.values;
    const ui::Rect& r = item.screen;
    v[0] = r.x;
    v[1] = r.y;
    v[2] = r.w;
    v[3] = r.h;
    v[4] = item.pixelScale.x;
    v[5] = item.pixelScale.y;
    // The rectangle with two pixels to spare. Images widen it for their shadow, placed texts
    // replace it, and other widgets keep it.
    d.box = {r.x - 2, r.y - 2, r.x + r.w + 2, r.y + r.h + 2};
    if (const ui::Image* img = item.widget->AsImage()) {
        v[6] = img->fillAmount;
        v[7] = img->cornerRadius;
        v[8] = img->shadowOffset;
        key.bits =
            ColorBits(img->DisplayColor(item.alpha)) | uint64_t{static_cast<uint8_t>(img->fillMethod)} << 32 |
            uint64_t{static_cast<uint8_t>(img->fillOrigin)} << 40 | uint64_t{img->preserveAspect} << 48;
        // The name's hash is multiplied before the shadow colour is added, so both share one
        // field. The remaining bits hold the fill settings from 32 up and, from 56, how the panels
        // are drawn from the atlas.
        key.hash = std::hash<std::string>{}(img->art) * 31 + ColorBits(img->shadowColor);
        key.bits |= static_cast<uint64_t>(InterfaceDrawer::PanelsFromAtlas(atlas, item)) << 56;
        const float shadow =
            img->shadowOffset * std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
        // The shadow moves the box's reach one way: an offset of 4 at scale 0.5 lowers the bottom
        // by 2 pixels and leaves the top, while a negative offset raises the top.
        d.box.y0 = std::min(d.box.y0, d.box.y0 + shadow);
        d.box.y1 = std::max(d.box.y1, d.box.y1 + shadow);
    } else if (const ui::Text* txt = item.widget->AsText()) {
        v[6] = txt->fontSize;
        key.bits = ColorBits(txt->DisplayColor(item.alpha)) |
                   uint64_t{static_cast<uint8_t>(txt->alignment)} << 32 | uint64_t{txt->bold} << 40 |
                   uint64_t{txt->wrap} << 41 | uint64_t{txt->shrinkToFit} << 42;
        key.hash = std::hash<std::string>{}(txt->text);
        // A text's pixels are its label's, which may be smaller than its rectangle (a counter in a wide
        // panel: a new value redraws the digits, not the panel) or stand out of it.
        TextPlacement placed;
        // Unlike a world text, a text that cannot be placed keeps its widget's rectangle as its
        // box.
        if (interface.PlaceText(*txt, item, placed))
            d.box = {placed.dst.x - 1, placed.dst.y - 1, placed.dst.x + placed.dst.w + 1,
                     placed.dst.y + placed.dst.h + 1};
    }
    return d;
}

// --- Pricing --------------------------------------------------------------------------------

void FramePlan::Price(const ShapeAtlas& atlas, WorldDrawer& world, const Damage& damage,
                      const std::vector<SDL_Rect>* places) {
    // Fills keys_ and costs_ parallel to world_; widgets are not priced. Describe must have run
    // for this frame, since keys and boxes are read from drawn_. `places` is null when the frame
    // is not drawn in parts.
    keys_.clear();
    costs_.clear();
    for (size_t i = 0; i < world_.size(); ++i) {
        keys_.push_back(drawn_[i].key);
        const WorldItem& item = world_[i];
        // Two triangles, the price of one quad: it stands for pictures, shapes with a cell and
        // world texts.
        float once = 2.0f;
        bool clipped = false;  // drawn in a place with the scissor, not cut on the CPU
        switch (item.kind) {
            case Kind::Sprite:
                if (!static_cast<const engine::Sprite&>(*item.component).art.empty()) break;
                clipped = !cellKeys_[i] || !atlas.Has(*cellKeys_[i]);
                if (clipped)
                    once = cellKeys_[i] ? 40.0f : 100.0f;  // a small shape's triangles, a large one's
                break;
            case Kind::PathLine: {
                bool faded = false;
                float alpha = 0.0f;
                const auto* t =
                    world.LineTriangles(static_cast<const engine::PathLine&>(*item.component), faded, alpha);
                // A faded line is charged three calls instead of one: 60 triangles cost 60 + 40 =
                // 100 plain and 60 + 120 = 180 faded. A line without triangles costs nothing.
                once = t ? static_cast<float>(t->shape.triangles()) + (faded ? 3.0f : 1.0f) * kCallTriangles
                         : 0.0f;
                clipped = true;
                break;
            }
            case Kind::WorldText:
                break;
            case Kind::Particles:
                // Priced at 34 triangles a particle, so 10 cost 340; a negative count is taken as
                // none.
                once = 34.0f * static_cast<float>(std::max(
                                   static_cast<const engine::ParticleEffect&>(*item.component).count, 0));
                clipped = true;
                break;
        }
        // `once` is the price of drawing it whole, `direct` the price in this frame. They differ
        // only for a drawing that straddles the edge of the places.
        StillLayer::Cost cost{once, once};
        // Drawn in parts, a drawing the places do not hold is drawn once for each place it touches.
        const PixelBox& box = drawn_[i].box;
        if (places && damage.Touches(box) && !damage.Holds(box)) {
            int touched = 0;
            for (const SDL_Rect& r : *places) touched += box.Touches(r) ? 1 : 0;
            // A plain line priced at 100 that touches three places costs 3 * (100 + 40) = 420, the
            // 40 being the change of clip. Drawings cut on the CPU do not pay for that change.
            cost.direct = static_cast<float>(touched) * (once + (clipped ? kCallTriangles : 0.0f));
        }
        costs_.push_back(cost);
    }
}

bool FramePlan::PlacesCostMore(size_t fromStill, int w, int h) const {
    // Compares drawing in places with drawing the whole window, from the drawing `fromStill` on.
    // The whole window is also charged for its pixels, so the places lose only when repeated
    // drawings outweigh that; a tie keeps the places. Price must have been called with the same
    // places.
    double inPlaces = 0, whole = static_cast<double>(w) * h * kTrianglesAPixel;
    for (size_t i = fromStill; i < costs_.size(); ++i) {
        inPlaces += costs_[i].direct;
        whole += costs_[i].once;
    }
    return inPlaces > whole;
}

// --- Grouping -------------------------------------------------------------------------------

void FramePlan::FindGroups(size_t covered, const ShapeAtlas& atlas, bool grouping) {
    // Turns the recorded subtrees into groups that can be drawn as one stacked cell at the turn of
    // their first member. Drawings start out as kAlone, and remain so if grouping is off or the
    // atlas cannot serve it.
    groups_.clear();
    groupAt_.assign(world_.size(), kAlone);
    if (!grouping || !atlas.available() || !atlas.premultiplied()) return;
    // Where in the drawing order each drawing landed.
    indexOf_.resize(world_.size());
    // The inverse of the sort: subtrees_ counts in gathering order, world_ is in drawing order. A
    // drawing gathered fifth but sorted to place 2 is found through its sequence.
    for (size_t i = 0; i < world_.size(); ++i) indexOf_[world_[i].sequence] = i;
    for (const auto& [begin, end] : subtrees_) {
        ShapeGroup g;
        g.count = static_cast<uint8_t>(end - begin);
        for (size_t k = 0; k < g.count; ++k) g.members[k] = indexOf_[begin + k];
        // Back in drawing order, so members[0] is the one drawn first and the layers are stacked
        // as they would have been drawn.
        std::sort(g.members.begin(), g.members.begin() + g.count);
        const size_t first = g.members[0];
        ShapeAtlas::Key shapes[ShapeAtlas::kMostLayers];
        Color colors[ShapeAtlas::kMostLayers];
        Vec2 centers[ShapeAtlas::kMostLayers];
        float rotation = 0.0f;
        bool fits = true;
        for (size_t k = 0; k < g.count && fits; ++k) {
            const size_t m = g.members[k];
            const WorldItem& item = world_[m];
            const auto& sprite = static_cast<const engine::Sprite&>(*item.component);
            const engine::GameObject& o = sprite.gameObject();
            if (k == 0) rotation = o.rotation();
            // Turned shapes of one turn, all on one side of the still texture's edge.
            fits = !item.masked && cellKeys_[m] && cellKeys_[m]->fine && o.rotation() == rotation &&
                   (m < covered) == (first < covered);
            // Leaves before the key is read below, as a sprite without a cell has none.
            if (!fits) break;
            shapes[k] = *cellKeys_[m];
            colors[k] = sprite.color.WithAlpha(sprite.alpha);
            const engine::Vec3 pos = o.position();
            centers[k] = view_.ToScreen(pos.x, pos.y);
            // Drawn with the first, a shape must not move past anything it overlaps in between.
            for (size_t x = first + 1; x < m && fits; ++x)
                fits = !Overlaps(x, m) || std::find(g.members.begin(), g.members.begin() + g.count, x) !=
                                              g.members.begin() + g.count;
        }
        const float rot = rotation * engine::kDegToRad;
        g.at = centers[0];
        g.cs = std::cos(rot);
        g.sn = std::sin(rot);
        // The atlas may still refuse the stack. groupAt_ is written only after this test, so the
        // members of a refused group are drawn one by one.
        if (!fits || !atlas.StackKeyFor(shapes, colors, centers, g.count, g.cs, g.sn, g.key)) continue;
        groupAt_[first] = static_cast<int32_t>(groups_.size());
        for (size_t k = 1; k < g.count; ++k) groupAt_[g.members[k]] = kLaterMember;
        groups_.push_back(g);
    }
}

void FramePlan::WantGroupCells(ShapeAtlas& atlas) const {
    // Only the first member of a group holds an index into groups_, so a group's cell is asked for
    // once. Call it after FindGroups.
    for (size_t i = 0; i < world_.size(); ++i)
        if (groupAt_[i] >= 0) atlas.Want(groups_[static_cast<size_t>(groupAt_[i])].key);
}

bool FramePlan::Overlaps(size_t a, size_t b) const {
    // The cheap test on upright boxes settles most pairs that lie apart; the turned rectangles are
    // worked out only when the boxes meet.
    if (!drawn_[a].box.Touches(drawn_[b].box)) return false;
    // Two turned shapes (trains passing each other) may share a box and no pixel: their turned rectangles
    // tell, their feathered edge included.
    auto rectOf = [&](size_t i, TurnedRect& r) {
        if (world_[i].kind != Kind::Sprite) return false;
        const auto& s = static_cast<const engine::Sprite&>(*world_[i].component);
        const engine::GameObject& o = s.gameObject();
        const engine::Vec3 pos = o.position(), scale = DrawnScale(o);
        const float rot = o.rotation() * engine::kDegToRad, cs = std::cos(rot), sn = std::sin(rot);
        r.c = view_.ToScreen(pos.x, pos.y);
        // The object's x axis on screen; the minus sign is there because screen y runs down.
        r.u = {cs, -sn};
        r.v = {sn, cs};
        // One pixel more on each side for the feathered edge.
        r.eu = std::fabs(s.size.x * scale.x * 0.5f * view_.ppu) + 1.0f;
        r.ev = std::fabs(s.size.y * scale.y * 0.5f * view_.ppu) + 1.0f;
        return true;
    };
    TurnedRect p, q;
    // Lines, texts and particles have no turned rectangle, so meeting boxes count as an overlap.
    // Erring this way costs a group, not a wrong drawing order.
    if (!rectOf(a, p) || !rectOf(b, q)) return true;
    const Vec2 d{q.c.x - p.c.x, q.c.y - p.c.y};
    // Two rectangles are apart if their shadows are apart on the direction of one of their sides.
    // Two shapes turned 45 degrees, 20 by 4 in half extents, with centres (10, 10) apart, share a
    // box, but along v the distance is 14.1 against 4 + 4, so they do not overlap.
    for (const Vec2 axis : {p.u, p.v, q.u, q.v})
        if (std::fabs(d.x * axis.x + d.y * axis.y) > p.Reach(axis) + q.Reach(axis)) return false;
    return true;
}

PixelBox FramePlan::RunBox(size_t i) const {
    // A group is drawn whole at its first member's turn, so there the box must span all its
    // members. For a lone drawing or a later member it is just its own box.
    PixelBox b = drawn_[i].box;
    if (groupAt_[i] < 0) return b;
    const ShapeGroup& g = groups_[static_cast<size_t>(groupAt_[i])];
    for (size_t k = 1; k < g.count; ++k) {
        const PixelBox& o = drawn_[g.members[k]].box;
        b = {std::min(b.x0, o.x0), std::min(b.y0, o.y0), std::max(b.x1, o.x1), std::max(b.y1, o.y1)};
    }
    return b;
}

}  // namespace quill::render
