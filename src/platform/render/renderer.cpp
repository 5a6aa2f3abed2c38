/** @file renderer.cpp A frame in steps: plan it, bring the atlas and the still texture up to date, then draw
 * the world and the interface over the whole window or only over its changed places. */
#include "platform/render/renderer.h"

#include <string_view>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace quill::render {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, const std::string& dataDir)
    : sdl_(sdl),
      texts_(std::make_unique<TextCache>(sdl, kRegularFont, kBoldFont)),
      art_(std::make_unique<ArtCache>(sdl, dataDir + "/art")),
      still_(sdl),
      front_(sdl),
      atlas_(sdl),
      pass_(sdl, atlas_),
      world_(pass_, plan_, view_, atlas_, *art_, *texts_),
      interface_(pass_, atlas_, *art_, *texts_) {
    // SDL's own software renderer places a scaled picture a little differently once it is clipped,
    // so drawing only parts of a frame there would leave seams: it draws whole frames.
    SDL_RendererInfo info;
    clipsExactly_ = SDL_GetRendererInfo(sdl, &info) != 0 || std::string_view(info.name) != "software";
}

Renderer::~Renderer() = default;

void Renderer::MakeTextures() {
    if (speedUps.shapeAtlas) atlas_.MakeTextureNow();
    if (speedUps.stillLayer) still_.MakeTextureNow(engine::Screen::width, engine::Screen::height);
    if (speedUps.interfaceLayer) front_.MakeTextureNow(engine::Screen::width, engine::Screen::height);
}

void Renderer::DrawFrame() {
    BeginFrame();
    PlanFrame();
    const StillLayer::Plan still = PlanStill();
    PlanGroups(still.covered);
    const size_t fromStill = RedrawStill(still);
    ChooseWholeOrPlaces(fromStill);
    PlanInterface();
    DrawWholeOrPlaces(fromStill);
    world_.EndFrame();
    probe_.AfterDraw(sdl_);
}

void Renderer::BeginFrame() {
    const int w = engine::Screen::width, h = engine::Screen::height;
    if (w != lastW_ || h != lastH_) probe_.Reset();
    lastW_ = w;
    lastH_ = h;
    TakeView();
    useAtlas_ = speedUps.shapeAtlas && atlas_.available();
    // A new scene's first frame: its shapes get their cells at once, and the next frame keeps what stands
    // still.
    const uint64_t loads = engine::Engine::Get().sceneLoads();
    atlas_.AdmitAtFirstSight(loads != sceneLoadsSeen_);
    sceneLoadsSeen_ = loads;
    if (!speedUps.shapeAtlas && atlasWasOn_) atlas_.Clear();  // nothing is drawn from the cells it has
    atlasWasOn_ = speedUps.shapeAtlas;
    world_.KeepLines(speedUps.lineCache);
    if (!speedUps.textCache) texts_->Clear();
    if (!speedUps.artCache) art_->Clear();
    pass_.counts() = {};
}

void Renderer::PlanFrame() {
    // What every drawing of the frame looks like and where it lands, its shapes' cells drawn first.
    plan_.Collect(view_);
    plan_.WantCells(atlas_, useAtlas_);
    if (useAtlas_) DrawCells(false);
    plan_.Describe(atlas_, world_, interface_);
    // Only the changed places are drawn when the window still holds the last frame.
    const bool keeps = probe_.BeforeDraw(sdl_);
    partial_ = damage_.Find(plan_.drawn(), lastW_, lastH_, rects_) && keeps && speedUps.partialRedraw &&
               clipsExactly_;
}

StillLayer::Plan Renderer::PlanStill() {
    // The still back of the world comes from its texture, which also stands in for the clear.
    if (!speedUps.stillLayer) {
        still_.Drop();
        return {};
    }
    plan_.Price(atlas_, world_, damage_, partial_ ? &rects_ : nullptr);
    return still_.Prepare({lastW_, lastH_, view_.cx, view_.cy, view_.ppu, clearColor}, plan_.stillKeys(),
                          plan_.costs());
}

void Renderer::PlanGroups(size_t covered) {
    plan_.FindGroups(covered, atlas_, useAtlas_ && speedUps.groupedTrains);
    if (!useAtlas_) return;
    plan_.WantGroupCells(atlas_);
    DrawCells(true);
}

void Renderer::ChooseWholeOrPlaces(size_t fromStill) {
    // Without the still texture (the frame after something in it changed) every place would draw the map
    // and every line again, clipped: the whole window costs less. So it does when what is drawn directly
    // touches so many places (a line behind a building that just rose) that drawing it once over the whole
    // window is cheaper.
    if (speedUps.stillLayer &&
        (fromStill == 0 || (partial_ && plan_.PlacesCostMore(fromStill, lastW_, lastH_))))
        partial_ = false;
}

void Renderer::PlanInterface() {
    const size_t count = plan_.widgets().size();
    fromFront_ = count;
    if (!speedUps.interfaceLayer) {
        front_.Drop();
        return;
    }
    const Drawn* widgets = count > 0 ? &plan_.widgetDrawn(0) : nullptr;
    // The last widget that shows over the whole window: a window's dim.
    size_t dim = count;
    for (size_t j = count; j-- > 0;) {
        const PixelBox& b = plan_.widgetDrawn(j).box;
        const ui::Image* image = plan_.widgets()[j].widget->AsImage();
        if (image && image->DisplayColor(plan_.widgets()[j].alpha).a > 0 && b.x0 <= 0 && b.y0 <= 0 &&
            b.x1 >= static_cast<float>(lastW_) && b.y1 >= static_cast<float>(lastH_)) {
            dim = j;
            break;
        }
    }
    const InterfaceLayer::Plan plan = front_.Prepare(lastW_, lastH_, widgets, count, dim, partial_);
    if (plan.redraw && front_.BeginRedraw()) {
        pass_.Counted(2);  // the texture's clear
        pass_.SetArea(nullptr);
        pass_.ForgetScissor();
        for (size_t j = plan.first; j < count; ++j) interface_.Draw(plan_.widgets()[j]);
        pass_.Flush();
        front_.EndRedraw();
        pass_.ForgetScissor();  // the window's clip is back as SDL kept it
    }
    if (!partial_ || front_.held() == 0) return;
    fromFront_ = count - front_.held();
    // What moves behind the opaque part of the held widgets (trains under a window's panel) never shows.
    if (!front_.hidden().empty()) damage_.Hide(front_.hidden(), rects_);
}

void Renderer::DrawWholeOrPlaces(size_t fromStill) {
    FrameCounts& counts = pass_.counts();
    counts.partial = partial_;
    counts.pixels = int64_t{lastW_} * lastH_;
    if (partial_) {
        counts.pixels = 0;
        for (const SDL_Rect& r : rects_) counts.pixels += int64_t{r.w} * r.h;
        DrawPlaces(fromStill);
    } else {
        DrawPart(nullptr, fromStill);
    }
}

void Renderer::TakeView() {
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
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
}

void Renderer::DrawCells(bool again) {
    const ShapeAtlas::Cost cost = atlas_.DrawMissing(again);
    pass_.counts().calls += cost.calls;
    pass_.counts().triangles += cost.triangles;
}

size_t Renderer::RedrawStill(const StillLayer::Plan& plan) {
    pass_.ForgetScissor();  // whatever drew last (an overlay, the atlas) may have left one
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (plan.covered > 0 && plan.redraw && still_.BeginRedraw()) {
        pass_.Counted(2);  // the texture's clear
        for (size_t i = 0; i < plan.covered; ++i)
            if (!plan_.LaterMember(i)) world_.DrawRun(i);
        pass_.Flush();
        still_.EndRedraw();
        pass_.ForgetScissor();  // the window's clip is back as SDL kept it
    }
    return plan.covered > 0 && still_.covered() == plan.covered ? plan.covered : 0;
}

void Renderer::DrawPart(const SDL_Rect* area, size_t fromStill) {
    pass_.SetArea(area);
    pass_.UseClip();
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
    pass_.Counted(2);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (size_t i = fromStill; i < plan_.world().size(); ++i)
        if (!plan_.LaterMember(i) && (!area || plan_.RunBox(i).Touches(*area))) world_.DrawRun(i);
    for (size_t j = 0; j < plan_.widgets().size(); ++j)
        if (!area || plan_.widgetDrawn(j).box.Touches(*area)) interface_.Draw(plan_.widgets()[j]);
    pass_.Flush();
    pass_.SetArea(nullptr);
}

void Renderer::DrawPlaces(size_t fromStill) {
    // First what lies behind every place, in one call: the still texture's pixels, or the clear colour.
    pass_.UseNoScissor();
    if (fromStill > 0 && still_.texture()) {
        QuadBatch& quads = pass_.Quads(still_.texture());
        for (const SDL_Rect& r : rects_) {
            const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
            const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
            const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            quads.Add(still_.texture(), corners, {x0, y0, x1 - x0, y1 - y0}, {255, 255, 255, 255});
        }
        pass_.Flush();
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderFillRects(sdl_, rects_.data(), static_cast<int>(rects_.size()));
        pass_.Counted(2 * static_cast<int>(rects_.size()));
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
            pass_.SetArea(&r);
            drawIt();
        }
        pass_.SetArea(nullptr);
    };
    for (size_t i = fromStill; i < plan_.world().size(); ++i)
        if (!plan_.LaterMember(i)) draw(plan_.RunBox(i), [&] { world_.DrawRun(i); });
    for (size_t j = 0; j < fromFront_; ++j)
        draw(plan_.widgetDrawn(j).box, [&] { interface_.Draw(plan_.widgets()[j]); });
    // The widgets in front that stand still: their texture over every place they touch.
    if (fromFront_ < plan_.widgets().size()) {
        pass_.UseNoScissor();
        QuadBatch& quads = pass_.Quads(front_.texture());
        for (const SDL_Rect& place : rects_) {
            if (!front_.Touches(place)) continue;
            const SDL_Rect r = front_.Cut(place);
            if (r.w <= 0 || r.h <= 0) continue;
            const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
            const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
            const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            quads.Add(front_.texture(), corners, {x0, y0, x1 - x0, y1 - y0}, {255, 255, 255, 255});
        }
    }
    pass_.Flush();
}

void Renderer::TargetsLost() {
    still_.Drop();
    front_.Drop();
    atlas_.Clear();
    damage_.Forget();
    probe_.Reset();
}

}  // namespace quill::render
