/** @file renderer.cpp Drawing of sprites, path lines, labels, particles and interface widgets. */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"
#include "platform/render/blend_modes.h"
#include "platform/render/text_fit.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill::render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
/** DejaVu's capital letters stand about 0.73 em tall. */
constexpr float kCapHeight = 0.73f;
/** Particles have no sorting order of their own: bursts show above the map and its labels. */
constexpr int kParticleOrder = 150;
/** What llvmpipe pays, in triangles (about half a microsecond each): a draw call or a change of clip
 * (twenty microseconds), and a pixel copied or blended (about fifteen nanoseconds). */
constexpr float kCallTriangles = 40.0f;
constexpr double kTrianglesAPixel = 0.03;

Color Scaled(Color c, float alpha) { return c.WithAlpha(alpha); }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, const std::string& dataDir)
    : sdl_(sdl),
      texts_(std::make_unique<TextCache>(sdl, kRegularFont, kBoldFont)),
      art_(std::make_unique<ArtCache>(sdl, dataDir + "/art")),
      still_(sdl),
      atlas_(sdl) {
    // SDL's own software renderer places a scaled picture a little differently once it is clipped,
    // so drawing only parts of a frame there would leave seams: it draws whole frames.
    SDL_RendererInfo info;
    clipsExactly_ = SDL_GetRendererInfo(sdl, &info) != 0 || std::string_view(info.name) != "software";
}

Renderer::~Renderer() {
    if (fadeLayer_) SDL_DestroyTexture(fadeLayer_);
}

// --- Frame ----------------------------------------------------------------------------------

void Renderer::DrawFrame() {
    const int pw = engine::Screen::width, phgt = engine::Screen::height;
    const float w = static_cast<float>(pw), h = static_cast<float>(phgt);
    if (pw != lastW_ || phgt != lastH_) probe_.Reset();
    lastW_ = pw;
    lastH_ = phgt;
    view_.halfW = w * 0.5f;
    view_.halfH = h * 0.5f;
    float ortho = 5.0f;
    view_.cx = view_.cy = 0.0f;
    if (const engine::Camera* cam = engine::Camera::main.Get()) {
        ortho = cam->orthographicSize > 0 ? cam->orthographicSize : 5.0f;
        const engine::Vec3 p = cam->gameObject().position();
        view_.cx = p.x;
        view_.cy = p.y;
    }
    view_.ppu = h / (2.0f * ortho);

    world_.clear();
    subtrees_.clear();
    mask_ = nullptr;
    engine::Engine& engine = engine::Engine::Get();
    for (engine::Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->roots()) CollectWorld(*root, scene == engine.activeScene(), world_);
    }
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Drawings marked to show only inside the scene's mask (a line being revealed) are clipped to it.
    maskClip_ = {0, 0, 0, 0};
    if (mask_) {
        float x0, y0, x1, y1;
        mask_->Bounds(x0, y0, x1, y1);
        const Vec2 a = view_.ToScreen(x0, y1), b = view_.ToScreen(x1, y0);
        maskClip_ = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                     std::max(0, static_cast<int>(std::ceil(b.x - a.x))),
                     std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
    }

    // What every drawing of the frame looks like and where it lands.
    ui::CollectDrawList(widgets_);
    counts_ = {};
    // Every small shape of the frame has its cell in the atlas before anything is drawn, and before the
    // drawings are described: one drawn from its cell for the first time is a change (a cell lays a few
    // pixels where its triangles cross otherwise than the triangles do), drawn again in its place.
    cellKeys_.assign(world_.size(), std::nullopt);
    if (atlas_.available()) {
        for (size_t i = 0; i < world_.size(); ++i)
            if (ShapeAtlas::Key key;
                world_[i].kind == Kind::Sprite &&
                SpriteAtlasKey(static_cast<const engine::Sprite&>(*world_[i].component), key)) {
                cellKeys_[i] = key;
                atlas_.Want(key);
            }
        for (const ui::DrawItem& item : widgets_) WantPanels(item);
        DrawCells(false);
    }
    drawn_.clear();
    for (size_t i = 0; i < world_.size(); ++i) drawn_.push_back(DescribeWorld(world_[i], i));
    for (const ui::DrawItem& item : widgets_) drawn_.push_back(DescribeWidget(item));
    // Only the changed places are drawn when the window still holds the last frame.
    const bool keeps = probe_.BeforeDraw(sdl_);
    partial_ = damage_.Find(drawn_, pw, phgt, rects_) && keeps && partialRedraw && clipsExactly_;
    // The still back of the world comes from its texture, which also stands in for the clear.
    StillLayer::Plan plan;
    if (keepStill) {
        keys_.clear();
        costs_.clear();
        for (size_t i = 0; i < world_.size(); ++i) {
            keys_.push_back(drawn_[i].key);
            costs_.push_back(CostOf(i));
        }
        plan = still_.Prepare({pw, phgt, view_.cx, view_.cy, view_.ppu, clearColor}, keys_, costs_);
    } else {
        still_.Drop();
    }
    FindGroups(plan.covered);
    if (atlas_.available()) {
        for (size_t i = 0; i < world_.size(); ++i)
            if (groupAt_[i] >= 0) atlas_.Want(groups_[static_cast<size_t>(groupAt_[i])].key);
        DrawCells(true);
    }
    scissorKnown_ = false;  // whatever drew last (an overlay, the atlas) may have left one
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (plan.covered > 0 && plan.redraw && still_.BeginRedraw()) {
        Counted(2);  // the texture's clear
        for (size_t i = 0; i < plan.covered; ++i)
            if (groupAt_[i] != kLaterMember) DrawWorldRun(i);
        FlushShapes();
        still_.EndRedraw();
        scissorKnown_ = false;  // the window's clip is back as SDL kept it
    }
    const size_t fromStill = plan.covered > 0 && still_.covered() == plan.covered ? plan.covered : 0;
    // Without the still texture (the frame after something in it changed) every place would draw the map
    // and every line again, clipped: the whole window costs less. So it does when what is drawn directly
    // touches so many places (a line behind a building that just rose) that drawing it once over the whole
    // window is cheaper.
    if (keepStill && fromStill == 0) partial_ = false;
    if (partial_ && keepStill) {
        double inPlaces = 0, whole = static_cast<double>(pw) * phgt * kTrianglesAPixel;
        for (size_t i = fromStill; i < costs_.size(); ++i) {
            inPlaces += costs_[i].direct;
            whole += costs_[i].once;
        }
        if (inPlaces > whole) partial_ = false;
    }

    counts_.partial = partial_;
    counts_.pixels = int64_t{pw} * phgt;
    if (partial_) {
        counts_.pixels = 0;
        for (const SDL_Rect& r : rects_) counts_.pixels += int64_t{r.w} * r.h;
        DrawPlaces(fromStill);
    } else {
        DrawPart(nullptr, fromStill);
    }
    lines_.EndFrame();
    probe_.AfterDraw(sdl_);
}

void Renderer::DrawCells(bool again) {
    const ShapeAtlas::Cost cost = atlas_.DrawMissing(again);
    counts_.calls += cost.calls;
    counts_.triangles += cost.triangles;
}

void Renderer::DrawPart(const SDL_Rect* area, size_t fromStill) {
    area_ = area;
    ApplyClip();
    UseClip();
    if (fromStill > 0) {
        still_.Copy(area);
    } else if (area) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderFillRect(sdl_, area);
    } else {
        SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderClear(sdl_);
    }
    Counted(2);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (size_t i = fromStill; i < world_.size(); ++i)
        if (groupAt_[i] != kLaterMember && (!area || RunBox(i).Touches(*area))) DrawWorldRun(i);
    for (size_t j = 0; j < widgets_.size(); ++j)
        if (!area || drawn_[world_.size() + j].box.Touches(*area)) DrawWidget(widgets_[j]);
    FlushShapes();
    area_ = nullptr;
    ApplyClip();
}

void Renderer::DrawPlaces(size_t fromStill) {
    // First what lies behind every place, in one call: the still texture's pixels, or the clear colour.
    UseNoScissor();
    if (fromStill > 0 && still_.texture()) {
        QuadBatch& quads = Quads(still_.texture());
        for (const SDL_Rect& r : rects_) {
            const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
            const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
            const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            quads.Add(still_.texture(), corners, {x0, y0, x1 - x0, y1 - y0}, {255, 255, 255, 255});
        }
        FlushShapes();
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderFillRects(sdl_, rects_.data(), static_cast<int>(rects_.size()));
        Counted(2 * static_cast<int>(rects_.size()));
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Then every drawing that touches them, in order: whole when the places hold it, else clipped to each
    // place it touches.
    auto draw = [&](const PixelBox& b, auto&& drawIt) {
        if (!damage_.Touches(b)) return;
        if (damage_.Holds(b)) {
            drawIt();
            return;
        }
        for (const SDL_Rect& r : rects_) {
            if (!b.Touches(r)) continue;
            area_ = &r;
            ApplyClip();
            drawIt();
        }
        area_ = nullptr;
        ApplyClip();
    };
    for (size_t i = fromStill; i < world_.size(); ++i)
        if (groupAt_[i] != kLaterMember) draw(RunBox(i), [&] { DrawWorldRun(i); });
    for (size_t j = 0; j < widgets_.size(); ++j)
        draw(drawn_[world_.size() + j].box, [&] { DrawWidget(widgets_[j]); });
    FlushShapes();
}

void Renderer::TargetsLost() {
    still_.Drop();
    atlas_.Clear();
    damage_.Forget();
    probe_.Reset();
}

bool Renderer::CollectWorld(const engine::GameObject& object, bool active, std::vector<WorldItem>& out) {
    if (!object.activeSelf()) return true;
    const size_t begin = out.size(), subtreesBefore = subtrees_.size();
    bool shapesOnly = true;
    using DrawnAs = engine::Component::DrawnAs;
    for (const auto& c : object.components()) {
        const DrawnAs drawnAs = c->drawnAs();
        if (drawnAs == DrawnAs::Nothing || drawnAs == DrawnAs::Widget || drawnAs == DrawnAs::Canvas ||
            !c->isActiveAndEnabled())
            continue;
        switch (drawnAs) {
            case DrawnAs::Sprite: {
                const auto* s = static_cast<const engine::Sprite*>(c.get());
                out.push_back({s->sortingOrder, out.size(), s, Kind::Sprite, s->visibleInsideMask});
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
                if (p->age() >= 0) {
                    out.push_back({kParticleOrder, out.size(), p, Kind::Particles, false});
                    shapesOnly = false;
                }
                break;
            }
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
    for (const auto& child : object.children()) shapesOnly = CollectWorld(*child, active, out) && shapesOnly;
    // An object whose drawings are a few shapes and nothing else (a train) may be drawn from one cell; it
    // stands for the smaller such objects inside it.
    const size_t n = out.size() - begin;
    if (shapesOnly && n >= 2 && n <= static_cast<size_t>(ShapeAtlas::kMostLayers)) {
        subtrees_.resize(subtreesBefore);
        subtrees_.push_back({begin, out.size()});
    }
    return shapesOnly;
}

void Renderer::FindGroups(size_t covered) {
    groups_.clear();
    groupAt_.assign(world_.size(), kAlone);
    if (!atlas_.available() || !atlas_.premultiplied()) return;
    // Where in the drawing order each drawing landed.
    indexOf_.resize(world_.size());
    for (size_t i = 0; i < world_.size(); ++i) indexOf_[world_[i].sequence] = i;
    for (const auto& [begin, end] : subtrees_) {
        Group g;
        g.count = static_cast<uint8_t>(end - begin);
        for (size_t k = 0; k < g.count; ++k) g.members[k] = indexOf_[begin + k];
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
            if (!fits) break;
            shapes[k] = *cellKeys_[m];
            colors[k] = Scaled(sprite.color, sprite.alpha);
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
        if (!fits || !atlas_.StackKeyFor(shapes, colors, centers, g.count, g.cs, g.sn, g.key)) continue;
        groupAt_[first] = static_cast<int32_t>(groups_.size());
        for (size_t k = 1; k < g.count; ++k) groupAt_[g.members[k]] = kLaterMember;
        groups_.push_back(g);
    }
}

namespace {

/** A turned rectangle on screen: its centre, its axes and half extents along them. */
struct TurnedRect {
    Vec2 c, u, v;
    float eu = 0, ev = 0;
    float Reach(Vec2 axis) const {
        return eu * std::fabs(u.x * axis.x + u.y * axis.y) + ev * std::fabs(v.x * axis.x + v.y * axis.y);
    }
};

}  // namespace

bool Renderer::Overlaps(size_t a, size_t b) const {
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
        r.u = {cs, -sn};
        r.v = {sn, cs};
        r.eu = std::fabs(s.size.x * scale.x * 0.5f * view_.ppu) + 1.0f;
        r.ev = std::fabs(s.size.y * scale.y * 0.5f * view_.ppu) + 1.0f;
        return true;
    };
    TurnedRect p, q;
    if (!rectOf(a, p) || !rectOf(b, q)) return true;
    const Vec2 d{q.c.x - p.c.x, q.c.y - p.c.y};
    for (const Vec2 axis : {p.u, p.v, q.u, q.v})
        if (std::fabs(d.x * axis.x + d.y * axis.y) > p.Reach(axis) + q.Reach(axis)) return false;
    return true;
}

PixelBox Renderer::RunBox(size_t i) const {
    PixelBox b = drawn_[i].box;
    if (groupAt_[i] < 0) return b;
    const Group& g = groups_[static_cast<size_t>(groupAt_[i])];
    for (size_t k = 1; k < g.count; ++k) {
        const PixelBox& o = drawn_[g.members[k]].box;
        b = {std::min(b.x0, o.x0), std::min(b.y0, o.y0), std::max(b.x1, o.x1), std::max(b.y1, o.y1)};
    }
    return b;
}

void Renderer::DrawWorldRun(size_t i) {
    if (groupAt_[i] < 0) return DrawWorldItem(i);
    const Group& g = groups_[static_cast<size_t>(groupAt_[i])];
    if (atlas_.Add(g.key, g.at, g.cs, g.sn, Quads(atlas_.texture()))) return;
    // Until the group has its cell, its shapes one by one (where the first is: nothing in between overlaps
    // them).
    for (size_t k = 0; k < g.count; ++k) DrawWorldItem(g.members[k]);
}

namespace {

uint64_t ColorBits(Color c) {
    return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24;
}

}  // namespace

engine::Vec3 Renderer::DrawnScale(const engine::GameObject& o) {
    engine::Vec3 s = o.lossyScale();
    for (float* v : {&s.x, &s.y, &s.z})
        if (*v != 1.0f) *v = std::round(*v * kScaleSteps) / kScaleSteps;
    return s;
}

namespace {

/** A box of half extents (ex, ey) turned by the cosine and sine given, around c, with a margin. */
PixelBox TurnedBox(Vec2 c, float ex, float ey, float cs, float sn, float margin) {
    const float hx = std::fabs(cs) * ex + std::fabs(sn) * ey + margin;
    const float hy = std::fabs(sn) * ex + std::fabs(cs) * ey + margin;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

}  // namespace

Drawn Renderer::DescribeWorld(const WorldItem& item, size_t i) {
    Drawn d;
    d.id = item.component;
    DrawKey& key = d.key;
    key.component = item.component;
    key.order = item.order;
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
            key.bits = ColorBits(s.color) | uint64_t{static_cast<uint8_t>(s.shape)} << 32 |
                       uint64_t{cellKeys_[i] && atlas_.Has(*cellKeys_[i])} << 40;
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
            key.hash = reinterpret_cast<uintptr_t>(l.path ? l.path->Points().data() : nullptr);
            if (l.path && !l.path->Points().empty()) {
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (const Vec2& p : l.path->Points()) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                const Vec2 a = view_.ToScreen(x0 + pos.x, y1 + pos.y),
                           b = view_.ToScreen(x1 + pos.x, y0 + pos.y);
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
            TextPlacement placed;
            if (PlaceWorldText(t, placed))
                d.box = {placed.dst.x - 1, placed.dst.y - 1, placed.dst.x + placed.dst.w + 1,
                         placed.dst.y + placed.dst.h + 1};
            break;
        }
        case Kind::Particles: {
            const auto& p = static_cast<const engine::ParticleEffect&>(*item.component);
            v[2] = p.age();
            v[3] = p.duration;
            v[4] = p.spread;
            key.bits = ColorBits(p.color) | uint64_t{static_cast<uint32_t>(p.count)} << 32;
            key.hash = static_cast<uint64_t>(p.playCount());
            const float reach =
                std::fabs(p.spread) * view_.ppu * 1.1f + std::max(p.spread * 0.07f * view_.ppu, 1.5f);
            d.box = TurnedBox(center, reach, reach, 1.0f, 0.0f, 3.0f);
            break;
        }
    }
    // A masked drawing also depends on where the mask has reached.
    if (item.masked) {
        v[10] = static_cast<float>(maskClip_.x);
        v[11] = static_cast<float>(maskClip_.y);
        v[12] = static_cast<float>(maskClip_.w);
        v[13] = static_cast<float>(maskClip_.h);
        key.bits |= uint64_t{1} << 63;
    }
    return d;
}

Drawn Renderer::DescribeWidget(const ui::DrawItem& item) {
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
    d.box = {r.x - 2, r.y - 2, r.x + r.w + 2, r.y + r.h + 2};
    if (const ui::Image* img = item.widget->AsImage()) {
        v[6] = img->fillAmount;
        v[7] = img->cornerRadius;
        v[8] = img->shadowOffset;
        key.bits =
            ColorBits(img->DisplayColor(item.alpha)) | uint64_t{static_cast<uint8_t>(img->fillMethod)} << 32 |
            uint64_t{static_cast<uint8_t>(img->fillOrigin)} << 40 | uint64_t{img->preserveAspect} << 48;
        key.hash = std::hash<std::string>{}(img->art) * 31 + ColorBits(img->shadowColor);
        key.bits |= static_cast<uint64_t>(PanelsFromAtlas(item)) << 56;
        const float shadow =
            img->shadowOffset * std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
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
        if (PlaceText(*txt, item, placed))
            d.box = {placed.dst.x - 1, placed.dst.y - 1, placed.dst.x + placed.dst.w + 1,
                     placed.dst.y + placed.dst.h + 1};
    }
    return d;
}

void Renderer::DrawWorldItem(size_t i) {
    const WorldItem& item = world_[i];
    if (!item.masked) return DrawWorldKind(i);
    // Only sprites and lines carry the mask mark; they are clipped to the mask's box.
    if (maskClip_.w <= 0 || maskClip_.h <= 0) return;
    FlushShapes();
    masking_ = true;
    ApplyClip();
    if (!clipping_ || clip_.w > 0) {
        DrawWorldKind(i);
        FlushShapes();
    }
    masking_ = false;
    ApplyClip();
}

void Renderer::DrawWorldKind(size_t i) {
    const WorldItem& item = world_[i];
    switch (item.kind) {
        case Kind::Sprite:
            DrawSprite(static_cast<const engine::Sprite&>(*item.component),
                       cellKeys_[i] ? &*cellKeys_[i] : nullptr);
            break;
        case Kind::PathLine:
            DrawPathLine(static_cast<const engine::PathLine&>(*item.component));
            break;
        case Kind::WorldText:
            DrawWorldText(static_cast<const engine::WorldText&>(*item.component));
            break;
        case Kind::Particles:
            DrawParticles(static_cast<const engine::ParticleEffect&>(*item.component));
            break;
    }
}

void Renderer::DrawWidget(const ui::DrawItem& item) {
    if (const ui::Image* img = item.widget->AsImage())
        DrawImage(*img, item);
    else if (const ui::Text* txt = item.widget->AsText())
        DrawText(*txt, item);
}

void Renderer::ApplyClip() {
    // Only what is wanted: the scissor is set when a drawing needs it (UseClip), and pictures that stand
    // square are cut on the CPU instead (Aligned), so a place after place costs no change of state.
    clipping_ = area_ || masking_;
    if (area_ && masking_) {
        SDL_Rect both;
        if (!SDL_IntersectRect(area_, &maskClip_, &both)) both = {0, 0, 0, 0};
        clip_ = both;
    } else if (area_) {
        clip_ = *area_;
    } else if (masking_) {
        clip_ = maskClip_;
    }
}

void Renderer::UseClip() {
    const bool same = scissorKnown_ && scissorOn_ == clipping_ &&
                      (!clipping_ || (scissor_.x == clip_.x && scissor_.y == clip_.y &&
                                      scissor_.w == clip_.w && scissor_.h == clip_.h));
    if (same) return;
    FlushShapes();
    SDL_RenderSetClipRect(sdl_, clipping_ ? &clip_ : nullptr);
    scissorOn_ = clipping_;
    scissor_ = clip_;
    scissorKnown_ = true;
}

void Renderer::UseNoScissor() {
    if (scissorKnown_ && !scissorOn_) return;
    FlushShapes();
    SDL_RenderSetClipRect(sdl_, nullptr);
    scissorOn_ = false;
    scissorKnown_ = true;
}

QuadBatch& Renderer::Aligned(SDL_Texture* texture, const SDL_Rect*& clip) {
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
    UseNoScissor();
    if (!quads_.Empty() && quads_.texture() != texture) Counted(quads_.Flush(sdl_));
    clip = clipping_ ? &clip_ : nullptr;
    return quads_;
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Color tint, double angle,
                           const SDL_Rect* src) {
    // Tinted through the vertex colours, so quads of one texture (the pop-up labels) go in one call.
    // Unturned and pixel for pixel (a label), it is cut to the clip on the CPU; scaled pictures are clipped
    // by the rasteriser, which samples them as the whole picture.
    int tw = 0, th = 0;
    if (angle == 0.0 && !src && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        dst.w == static_cast<float>(tw) && dst.h == static_cast<float>(th) && dst.x == std::floor(dst.x) &&
        dst.y == std::floor(dst.y)) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = Aligned(texture, clip);
        quads.Copy(texture, src, dst, 0.0, tint, clip);
        return;
    }
    Quads(texture).Copy(texture, src, dst, angle, tint);
}

void Renderer::FlushShapes() {
    if (!quads_.Empty()) Counted(quads_.Flush(sdl_));
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
}

ShapeBatch& Renderer::Shapes() {
    // The quads gathered so far lie under what comes next.
    if (!quads_.Empty()) Counted(quads_.Flush(sdl_));
    UseClip();
    return batch_;
}

QuadBatch& Renderer::Quads(SDL_Texture* texture) {
    if (!batch_.Empty()) Counted(batch_.Flush(sdl_));
    UseClip();
    if (!quads_.Empty() && quads_.texture() != texture) Counted(quads_.Flush(sdl_));
    return quads_;
}

bool Renderer::SpriteAtlasKey(const engine::Sprite& sprite, ShapeAtlas::Key& key) const {
    if (!sprite.art.empty() || Scaled(sprite.color, sprite.alpha).a == 0) return false;
    const engine::GameObject& o = sprite.gameObject();
    const engine::Vec3 pos = o.position();
    const engine::Vec3 scale = DrawnScale(o);
    const float rot = o.rotation() * engine::kDegToRad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const float ppu = view_.ppu;
    const Vec2 r{std::fabs(sprite.size.x * scale.x * 0.5f * ppu),
                 std::fabs(sprite.size.y * scale.y * 0.5f * ppu)};
    const float least = std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu;
    using Shape = engine::Sprite::Shape;
    const ShapeAtlas::Shape shape = sprite.shape == Shape::Circle ? ShapeAtlas::Shape::Circle
                                    : sprite.shape == Shape::Ring ? ShapeAtlas::Shape::Ring
                                                                  : ShapeAtlas::Shape::RoundedRect;
    const float corner = sprite.shape == Shape::RoundedRect ? sprite.cornerRadius * least : 0.0f;
    const float ring = std::max(sprite.ringWidth * least, 1.0f);
    return ShapeAtlas::KeyFor(shape, r, corner, ring, view_.ToScreen(pos.x, pos.y),
                              ShapeAtlas::Turned(cs, sn), key);
}

// --- World ----------------------------------------------------------------------------------

void Renderer::DrawSprite(const engine::Sprite& sprite, const ShapeAtlas::Key* cell) {
    const engine::GameObject& o = sprite.gameObject();
    const engine::Vec3 pos = o.position();
    const engine::Vec3 scale = DrawnScale(o);
    const float rot = o.rotation() * engine::kDegToRad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const Vec2 half{sprite.size.x * scale.x * 0.5f, sprite.size.y * scale.y * 0.5f};
    const Color color = Scaled(sprite.color, sprite.alpha);
    if (color.a == 0) return;
    const Vec2 center = view_.ToScreen(pos.x, pos.y);
    const float ppu = view_.ppu;

    if (!sprite.art.empty()) {
        const float pw = std::fabs(half.x * 2 * ppu), ph = std::fabs(half.y * 2 * ppu);
        if (SDL_Texture* tex =
                art_->Get(sprite.art, static_cast<int>(std::ceil(pw)), static_cast<int>(std::ceil(ph)))) {
            DrawTexture(tex, {center.x - pw * 0.5f, center.y - ph * 0.5f, pw, ph}, color, -o.rotation());
            return;
        }
    }
    // Small shapes come from the atlas, two triangles each.
    if (cell && AddFromAtlas(*cell, center, cs, sn, color)) return;
    // Outlines are made in pixel units around the centre, unrotated, then turned (y down on screen).
    auto place = [&](std::vector<Vec2>& pts) {
        for (Vec2& p : pts) {
            const float x = p.x, y = p.y;
            p = {center.x + x * cs + y * sn, center.y - x * sn + y * cs};
        }
    };
    const Vec2 r{std::fabs(half.x * ppu), std::fabs(half.y * ppu)};
    switch (sprite.shape) {
        case engine::Sprite::Shape::Circle: {
            auto pts = EllipsePoints({0, 0}, r);
            place(pts);
            Shapes().FillConvex(pts, color);
            break;
        }
        case engine::Sprite::Shape::Ring: {
            const float ring =
                std::max(sprite.ringWidth * std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu, 1.0f);
            auto outer = EllipsePoints({0, 0}, r);
            const Vec2 innerR{std::max(r.x - ring, 0.0f), std::max(r.y - ring, 0.0f)};
            std::vector<Vec2> inner;  // one point per outer point, on the same angle
            for (size_t i = 0, n = outer.size(); i < n; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
                inner.push_back({innerR.x * std::cos(a), innerR.y * std::sin(a)});
            }
            place(outer);
            place(inner);
            Shapes().FillBand(outer, inner, color);
            break;
        }
        case engine::Sprite::Shape::RoundedRect:
        case engine::Sprite::Shape::Rect: {
            const float radius =
                sprite.shape == engine::Sprite::Shape::Rect
                    ? 0.0f
                    : sprite.cornerRadius * std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu;
            auto pts = RoundedRectPoints(-r.x, -r.y, 2 * r.x, 2 * r.y, radius);
            place(pts);
            Shapes().FillConvex(pts, color);
            break;
        }
    }
}

SDL_Texture* Renderer::FadeLayer(int w, int h) {
    if (fadeLayer_ && (fadeLayerW_ < w || fadeLayerH_ < h)) {
        SDL_DestroyTexture(fadeLayer_);
        fadeLayer_ = nullptr;
    }
    if (!fadeLayer_) {
        // Grown in steps, so a line sweeping into view does not make a new texture every frame.
        auto step = [](int n) { return (n + 127) / 128 * 128; };
        const int lw = std::max(step(w), fadeLayerW_), lh = std::max(step(h), fadeLayerH_);
        fadeLayer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lw, lh);
        if (!fadeLayer_) return nullptr;
        fadeLayerW_ = lw;
        fadeLayerH_ = lh;
        // The layer holds premultiplied colour, so it is laid over the scene as such.
        layerBlendOk_ = SDL_SetTextureBlendMode(fadeLayer_, PremultipliedBlend()) == 0;
        if (!layerBlendOk_) SDL_SetTextureBlendMode(fadeLayer_, SDL_BLENDMODE_BLEND);
    }
    return fadeLayer_;
}

const LineGeometry::Triangles* Renderer::LineTriangles(const engine::PathLine& line, bool& faded,
                                                       float& alpha) {
    if (!line.path || line.path->Empty() || line.reveal <= 0.0f) return nullptr;
    const Color full = line.color;
    alpha = std::clamp(line.alpha, 0.0f, 1.0f) * (full.a / 255.0f);
    if (alpha <= 0.0f) return nullptr;
    // A faded line is drawn opaque into a layer first, so its overlapping joins do not darken.
    faded = alpha < 0.999f;
    return lines_.Get(line, view_, faded ? Color{full.r, full.g, full.b, 255} : full.WithAlpha(line.alpha));
}

StillLayer::Cost Renderer::CostOf(size_t i) {
    const WorldItem& item = world_[i];
    float once = 2.0f;
    bool clipped = false;  // drawn in a place with the scissor, not cut on the CPU
    switch (item.kind) {
        case Kind::Sprite:
            if (!static_cast<const engine::Sprite&>(*item.component).art.empty()) break;
            clipped = !cellKeys_[i] || !atlas_.Has(*cellKeys_[i]);
            if (clipped) once = cellKeys_[i] ? 40.0f : 100.0f;  // a small shape's triangles, a large one's
            break;
        case Kind::PathLine: {
            bool faded = false;
            float alpha = 0.0f;
            const auto* t =
                LineTriangles(static_cast<const engine::PathLine&>(*item.component), faded, alpha);
            once =
                t ? static_cast<float>(t->shape.triangles()) + (faded ? 3.0f : 1.0f) * kCallTriangles : 0.0f;
            clipped = true;
            break;
        }
        case Kind::WorldText:
            break;
        case Kind::Particles:
            once = 34.0f * static_cast<float>(std::max(
                               static_cast<const engine::ParticleEffect&>(*item.component).count, 0));
            clipped = true;
            break;
    }
    StillLayer::Cost cost{once, once};
    // Drawn in parts, a drawing the places do not hold is drawn once for each place it touches.
    const PixelBox& box = drawn_[i].box;
    if (partial_ && damage_.Touches(box) && !damage_.Holds(box)) {
        int places = 0;
        for (const SDL_Rect& r : rects_) places += box.Touches(r) ? 1 : 0;
        cost.direct = static_cast<float>(places) * (once + (clipped ? kCallTriangles : 0.0f));
    }
    return cost;
}

void Renderer::DrawPathLine(const engine::PathLine& line) {
    bool faded = false;
    float alpha = 0.0f;
    const LineGeometry::Triangles* triangles = LineTriangles(line, faded, alpha);
    if (!triangles) return;
    const Color full = line.color;
    if (!faded) {
        FlushShapes();
        UseClip();
        Counted(triangles->shape.Draw(sdl_));
        return;
    }

    // The layer covers only the line's box, inside the window and the mask: the rest is never touched.
    int x0 = std::max(0, static_cast<int>(std::floor(triangles->minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(triangles->minY)));
    int x1 = std::min(engine::Screen::width, static_cast<int>(std::ceil(triangles->maxX)));
    int y1 = std::min(engine::Screen::height, static_cast<int>(std::ceil(triangles->maxY)));
    if (clipping_) {
        x0 = std::max(x0, clip_.x);
        y0 = std::max(y0, clip_.y);
        x1 = std::min(x1, clip_.x + clip_.w);
        y1 = std::min(y1, clip_.y + clip_.h);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    SDL_Texture* layer = FadeLayer(box.w, box.h);
    FlushShapes();
    UseClip();
    if (!layer) {  // no layers here: the joins darken a little, which beats no line at all
        if (const auto* plain = lines_.Get(line, view_, full.WithAlpha(line.alpha)))
            Counted(plain->shape.Draw(sdl_));
        return;
    }
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, layer);
    const SDL_Rect inLayer{0, 0, box.w, box.h};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderFillRect(sdl_, &inLayer);
    Counted(2);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // The layer has no clip of its own: the batch is drawn straight into it.
    batch_.Append(triangles->shape, {-static_cast<float>(x0), -static_cast<float>(y0)});
    Counted(batch_.Flush(sdl_));
    // Back to where the world is drawn (the window or the still texture), whose clip SDL puts back.
    SDL_SetRenderTarget(sdl_, target);
    const auto k = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    SDL_SetTextureColorMod(layer, layerBlendOk_ ? k : 255, layerBlendOk_ ? k : 255, layerBlendOk_ ? k : 255);
    SDL_SetTextureAlphaMod(layer, k);
    SDL_RenderCopy(sdl_, layer, &inLayer, &box);
    Counted(2);
}

bool Renderer::PlaceWorldText(const engine::WorldText& text, TextPlacement& out) {
    if (text.text.empty()) return false;
    const engine::GameObject& o = text.gameObject();
    const engine::Vec3 pos = o.position();
    const float scale = std::fabs(o.lossyScale().y);
    const int px = static_cast<int>(std::lround(text.height * scale * view_.ppu / kCapHeight));
    if (px < 1) return false;
    out.entry = texts_->Get(text.text, px, true, 0, TextCache::Align::Center);
    if (!out.entry) return false;
    const Vec2 c = view_.ToScreen(pos.x, pos.y);
    const float w = static_cast<float>(out.entry->w), h = static_cast<float>(out.entry->h);
    out.dst = {std::round(c.x - w * 0.5f), std::round(c.y - h * 0.5f) - static_cast<float>(out.entry->inkTop),
               w, h + static_cast<float>(out.entry->inkTop + out.entry->inkBottom)};
    return true;
}

void Renderer::DrawWorldText(const engine::WorldText& text) {
    const Color color = Scaled(text.color, text.alpha);
    TextPlacement placed;
    if (color.a == 0 || !PlaceWorldText(text, placed)) return;
    DrawTexture(placed.entry->texture, placed.dst, color);
}

void Renderer::DrawParticles(const engine::ParticleEffect& effect) {
    const float t = effect.duration > 0 ? std::clamp(effect.age() / effect.duration, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 pos = effect.gameObject().position();
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const Color color = Scaled(effect.color, 1.0f - t);
    const int count = std::max(effect.count, 0);
    const float dot = std::max(effect.spread * 0.07f * view_.ppu * (1.0f - 0.5f * t), 1.5f);
    for (int i = 0; i < count; ++i) {
        // A fixed scatter per dot so a burst keeps its shape from frame to frame.
        const uint32_t hash =
            static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(effect.playCount()) * 40503u;
        const float jitter = static_cast<float>(hash % 1000) / 1000.0f;
        const float angle =
            2.0f * kPi * (static_cast<float>(i) + 0.6f * jitter) / static_cast<float>(std::max(count, 1));
        const float dist = effect.spread * eased * (0.7f + 0.3f * jitter);
        const Vec2 p = view_.ToScreen(pos.x + std::cos(angle) * dist, pos.y + std::sin(angle) * dist);
        Shapes().FillConvex(EllipsePoints(p, {dot, dot}), color);
    }
}

// --- Interface ------------------------------------------------------------------------------

void Renderer::DrawImage(const ui::Image& image, const ui::DrawItem& item) {
    const Color color = image.DisplayColor(item.alpha);
    const float fill = image.ClampedFill();
    const ui::Rect& r = item.screen;
    if (color.a == 0 || fill <= 0.0f || r.w <= 0 || r.h <= 0) return;
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    using Method = ui::Image::FillMethod;
    const bool fromStart = image.fillOrigin == ui::Image::FillOrigin::Start;

    if (!image.art.empty()) {
        if (SDL_Texture* tex =
                art_->Get(image.art, static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h)))) {
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            SDL_FRect dst{r.x, r.y, r.w, r.h};
            if (image.preserveAspect && tw > 0 && th > 0) {
                const float s = std::min(r.w / static_cast<float>(tw), r.h / static_cast<float>(th));
                dst = {r.x + (r.w - tw * s) * 0.5f, r.y + (r.h - th * s) * 0.5f, tw * s, th * s};
            }
            SDL_Rect src{0, 0, tw, th};
            if (fill < 1.0f && image.fillMethod == Method::Horizontal) {
                src.w = static_cast<int>(tw * fill);
                if (!fromStart) src.x = tw - src.w;
                const float dw = dst.w * fill;
                if (!fromStart) dst.x += dst.w - dw;
                dst.w = dw;
            } else if (fill < 1.0f && image.fillMethod == Method::Vertical) {
                src.h = static_cast<int>(th * fill);
                if (fromStart) src.y = th - src.h;
                const float dh = dst.h * fill;
                if (fromStart) dst.y += dst.h - dh;
                dst.h = dh;
            }
            // A picture turns with its object (a train on the map faces its way); shapes do not.
            DrawTexture(tex, dst, color, -image.gameObject().rotation(), &src);
            return;
        }
    }

    const float radius = image.cornerRadius * pxScale;
    if (image.shadowOffset != 0.0f) {
        const Color shadow = image.shadowColor.WithAlpha(color.a / 255.0f);
        DrawPanel({r.x, r.y + image.shadowOffset * pxScale, r.w, r.h}, radius, shadow);
    }
    if (fill >= 1.0f) {
        DrawPanel(r, radius, color);
        return;
    }
    std::vector<Vec2> shape = RoundedRectPoints(r.x, r.y, r.w, r.h, radius);
    switch (image.fillMethod) {
        case Method::Horizontal:
            shape = fromStart ? ClipConvex(shape, {1, 0}, r.x + r.w * fill)
                              : ClipConvex(shape, {-1, 0}, -(r.x + r.w * (1 - fill)));
            Shapes().FillConvex(shape, color);
            break;
        case Method::Vertical:
            shape = fromStart ? ClipConvex(shape, {0, -1}, -(r.y + r.h * (1 - fill)))
                              : ClipConvex(shape, {0, 1}, r.y + r.h * fill);
            Shapes().FillConvex(shape, color);
            break;
        case Method::Radial360: {
            const Vec2 c = r.Center();
            const float sweep = 2.0f * kPi * fill;
            const int steps = std::max(2, static_cast<int>(sweep / (3.0f * engine::kDegToRad)));
            std::vector<Vec2> rim;
            for (int i = 0; i <= steps; ++i) {
                // From the top, clockwise on screen (fillOrigin End turns the other way).
                const float a =
                    sweep * static_cast<float>(i) / static_cast<float>(steps) * (fromStart ? 1.0f : -1.0f);
                rim.push_back(RayExit(shape, c, {std::sin(a), -std::cos(a)}));
            }
            Shapes().Fan(c, rim, color, false);
            break;
        }
    }
}

bool Renderer::PanelAtlasKey(const ui::Rect& r, float radius, ShapeAtlas::Key& key) {
    return ShapeAtlas::KeyFor(ShapeAtlas::Shape::RoundedRect, {r.w * 0.5f, r.h * 0.5f}, radius, 0.0f,
                              r.Center(), false, key, ShapeAtlas::kLargestPanel);
}

bool Renderer::AddFromAtlas(const ShapeAtlas::Key& key, Vec2 center, float cs, float sn, Color color) {
    if (!ShapeAtlas::Turned(cs, sn)) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = Aligned(atlas_.texture(), clip);  // sets the clip, so before the call
        return atlas_.Add(key, center, cs, sn, color, quads, clip);
    }
    return atlas_.Add(key, center, cs, sn, color, Quads(atlas_.texture()), nullptr);
}

namespace {

/** A rectangle without rounded corners whose every edge lies on a whole pixel or outside the window: its
 * triangles cover its pixels exactly (the feather runs from one pixel's centre to the next's). */
bool OnWholePixels(const ui::Rect& r, float radius) {
    if (radius >= 0.5f || r.w <= 0 || r.h <= 0) return false;
    auto edge = [](float v, float last) { return v <= 0.0f || v >= last || v == std::floor(v); };
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    return edge(r.x, w) && edge(r.x + r.w, w) && edge(r.y, h) && edge(r.y + r.h, h);
}

}  // namespace

void Renderer::DrawPanel(const ui::Rect& r, float radius, Color color) {
    if (color.a == 0) return;
    if (OnWholePixels(r, radius) && atlas_.Has(ShapeAtlas::SolidKey())) {
        const SDL_Rect* clip = nullptr;
        QuadBatch& quads = Aligned(atlas_.texture(), clip);  // sets the clip, so before the call
        if (atlas_.AddSolid({r.x, r.y, r.w, r.h}, color, quads, clip)) return;
    }
    if (ShapeAtlas::Key key;
        PanelAtlasKey(r, radius, key) && AddFromAtlas(key, r.Center(), 1.0f, 0.0f, color))
        return;
    Shapes().FillConvex(RoundedRectPoints(r.x, r.y, r.w, r.h, radius), color);
}

int Renderer::PanelsFromAtlas(const ui::DrawItem& item) const {
    const ui::Image* image = item.widget->AsImage();
    if (!image->art.empty() || image->ClampedFill() < 1.0f) return 0;
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    const float radius = image->cornerRadius * pxScale;
    auto fromAtlas = [&](const ui::Rect& r) {
        if (OnWholePixels(r, radius)) return atlas_.Has(ShapeAtlas::SolidKey());
        ShapeAtlas::Key key;
        return PanelAtlasKey(r, radius, key) && atlas_.Has(key);
    };
    const ui::Rect& r = item.screen;
    const bool shadow =
        image->shadowOffset != 0.0f && fromAtlas({r.x, r.y + image->shadowOffset * pxScale, r.w, r.h});
    return (fromAtlas(r) ? 1 : 0) | (shadow ? 2 : 0);
}

void Renderer::WantPanels(const ui::DrawItem& item) {
    const ui::Image* image = item.widget->AsImage();
    if (!image || !image->art.empty() || image->DisplayColor(item.alpha).a == 0 ||
        image->ClampedFill() < 1.0f)
        return;
    const ui::Rect& r = item.screen;
    if (r.w <= 0 || r.h <= 0) return;
    const float pxScale = std::min(std::fabs(item.pixelScale.x), std::fabs(item.pixelScale.y));
    const float radius = image->cornerRadius * pxScale;
    ShapeAtlas::Key key;
    if (OnWholePixels(r, radius)) atlas_.Want(ShapeAtlas::SolidKey());
    if (PanelAtlasKey(r, radius, key)) atlas_.Want(key);
    if (image->shadowOffset != 0.0f &&
        PanelAtlasKey({r.x, r.y + image->shadowOffset * pxScale, r.w, r.h}, radius, key))
        atlas_.Want(key);
}

bool Renderer::PlaceText(const ui::Text& text, const ui::DrawItem& item, TextPlacement& out) {
    const ui::Rect& r = item.screen;
    const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const TextCache::Align align = col == 0   ? TextCache::Align::Left
                                   : col == 2 ? TextCache::Align::Right
                                              : TextCache::Align::Center;
    // One line is measured without a texture; a wrapped text is laid out as it is drawn.
    auto lay = [&](int px, int wrapWidth, int& w, int& h) {
        if (wrapWidth == 0 && !text.wrap) return texts_->Measure(text.text, px, text.bold, w, h);
        const TextCache::Entry* e = texts_->Get(text.text, px, text.bold, wrapWidth, align);
        if (e) w = e->w, h = e->h;
        return e != nullptr;
    };
    FittedText fitted;
    if (!FitText(text, r, item.pixelScale.y, lay, fitted)) return false;
    const TextCache::Entry* e = texts_->Get(text.text, fitted.px, text.bold, fitted.wrapWidth, align);
    if (!e) return false;
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    // A right-to-left text set at the start of its box starts at the box's right edge.
    const int side = e->rightToLeft && col != 1 ? 2 - col : col;
    const float x = side == 0 ? r.x : side == 2 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
    const float y = row == 0 ? r.y : row == 2 ? r.y + r.h - h : r.y + (r.h - h) * 0.5f;
    out.entry = e;
    // The texture holds the ink above and below the laid-out box too.
    out.dst = {std::round(x), std::round(y) - static_cast<float>(e->inkTop), w,
               h + static_cast<float>(e->inkTop + e->inkBottom)};
    return true;
}

void Renderer::DrawText(const ui::Text& text, const ui::DrawItem& item) {
    const Color color = text.DisplayColor(item.alpha);
    TextPlacement placed;
    if (color.a == 0 || !PlaceText(text, item, placed)) return;
    DrawTexture(placed.entry->texture, placed.dst, color);
}

}  // namespace quill::render
