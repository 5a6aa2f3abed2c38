/** @file renderer.cpp Drawing of sprites, path lines, labels, particles and interface widgets. */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/visuals.h"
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

Color Scaled(Color c, float alpha) { return c.WithAlpha(alpha); }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, const std::string& dataDir)
    : sdl_(sdl),
      texts_(std::make_unique<TextCache>(sdl, kRegularFont, kBoldFont)),
      art_(std::make_unique<ArtCache>(sdl, dataDir + "/art")) {}

Renderer::~Renderer() {
    if (lineLayer_) SDL_DestroyTexture(lineLayer_);
}

// --- Frame ----------------------------------------------------------------------------------

void Renderer::DrawFrame() {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(sdl_);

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

    world_.clear();
    engine::Engine& engine = engine::Engine::Get();
    for (engine::Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->roots()) CollectWorld(*root, world_);
    }
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // Drawings marked to show only inside the scene's mask (a line being revealed) are clipped to it.
    SDL_Rect maskClip{0, 0, 0, 0};
    if (engine.activeScene())
        if (const auto* mask = engine.activeScene()->FindComponent<engine::SpriteMask>();
            mask && mask->isActiveAndEnabled()) {
            float x0, y0, x1, y1;
            mask->Bounds(x0, y0, x1, y1);
            const Vec2 a = view_.ToScreen(x0, y1), b = view_.ToScreen(x1, y0);
            maskClip = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                        std::max(0, static_cast<int>(std::ceil(b.x - a.x))),
                        std::max(0, static_cast<int>(std::ceil(b.y - a.y)))};
        }
    auto masked = [&](const engine::Component* c) {
        if (auto* s = dynamic_cast<const engine::Sprite*>(c)) return s->visibleInsideMask;
        if (auto* l = dynamic_cast<const engine::PathLine*>(c)) return l->visibleInsideMask;
        return false;
    };
    for (const WorldItem& item : world_) {
        const bool clip = masked(item.component);
        if (clip) {
            if (maskClip.w <= 0 || maskClip.h <= 0) continue;
            batch_.Flush(sdl_);
            SDL_RenderSetClipRect(sdl_, &maskClip);
        }
        if (auto* s = dynamic_cast<const engine::Sprite*>(item.component))
            DrawSprite(*s);
        else if (auto* l = dynamic_cast<const engine::PathLine*>(item.component))
            DrawPathLine(*l);
        else if (auto* t = dynamic_cast<const engine::WorldText*>(item.component))
            DrawWorldText(*t);
        else if (auto* p = dynamic_cast<const engine::ParticleEffect*>(item.component))
            DrawParticles(*p);
        if (clip) {
            batch_.Flush(sdl_);
            SDL_RenderSetClipRect(sdl_, nullptr);
        }
    }

    ui::CollectDrawList(widgets_);
    for (const ui::DrawItem& item : widgets_) {
        if (auto* img = dynamic_cast<const ui::Image*>(item.widget))
            DrawImage(*img, item);
        else if (auto* txt = dynamic_cast<const ui::Text*>(item.widget))
            DrawText(*txt, item);
    }
    batch_.Flush(sdl_);
}

void Renderer::CollectWorld(const engine::GameObject& object, std::vector<WorldItem>& out) {
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        int order;
        if (auto* s = dynamic_cast<const engine::Sprite*>(c.get()))
            order = s->sortingOrder;
        else if (auto* l = dynamic_cast<const engine::PathLine*>(c.get()))
            order = l->sortingOrder;
        else if (auto* t = dynamic_cast<const engine::WorldText*>(c.get()))
            order = t->sortingOrder;
        else if (auto* p = dynamic_cast<const engine::ParticleEffect*>(c.get()); p && p->age() >= 0)
            order = kParticleOrder;
        else
            continue;
        out.push_back({order, out.size(), c.get()});
    }
    for (const auto& child : object.children()) CollectWorld(*child, out);
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, Color tint, double angle,
                           const SDL_Rect* src) {
    batch_.Flush(sdl_);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(sdl_, texture, src, &dst, angle, nullptr, SDL_FLIP_NONE);
}

// --- World ----------------------------------------------------------------------------------

void Renderer::DrawSprite(const engine::Sprite& sprite) {
    const engine::GameObject& o = sprite.gameObject();
    const engine::Vec3 pos = o.position();
    const engine::Vec3 scale = o.lossyScale();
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
            batch_.FillConvex(pts, color);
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
            batch_.FillBand(outer, inner, color);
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
            batch_.FillConvex(pts, color);
            break;
        }
    }
}

SDL_Texture* Renderer::LineLayer() {
    const int w = engine::Screen::width, h = engine::Screen::height;
    if (lineLayer_ && (lineLayerW_ != w || lineLayerH_ != h)) {
        SDL_DestroyTexture(lineLayer_);
        lineLayer_ = nullptr;
    }
    if (!lineLayer_) {
        lineLayer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        lineLayerW_ = w;
        lineLayerH_ = h;
        if (!lineLayer_) return nullptr;
        // The layer holds premultiplied colour, so it is laid over the scene as such.
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        layerBlendOk_ = SDL_SetTextureBlendMode(lineLayer_, premultiplied) == 0;
        if (!layerBlendOk_) SDL_SetTextureBlendMode(lineLayer_, SDL_BLENDMODE_BLEND);
    }
    return lineLayer_;
}

void Renderer::DrawPathLine(const engine::PathLine& line) {
    if (!line.path || line.path->Empty() || line.reveal <= 0.0f) return;
    const Color full = line.color;
    const float alpha = std::clamp(line.alpha, 0.0f, 1.0f) * (full.a / 255.0f);
    if (alpha <= 0.0f) return;
    const auto& pts = line.path->Points();
    const float width = std::max(line.width * view_.ppu, 1.0f);
    const double limit = std::min(line.reveal, 1.0f) * line.path->Length();
    const bool closed = line.reveal >= 1.0f;

    // Screen points of the shown part: whole segments, then the cut one. The path is in world
    // units; the drawing's object only shifts it (a shadow sits a little below its line).
    const engine::Vec3 shift = line.gameObject().position();
    auto toScreen = [&](float x, float y) { return view_.ToScreen(x + shift.x, y + shift.y); };
    std::vector<Vec2> shown;
    double travelled = 0.0;
    const size_t n = pts.size();
    shown.push_back(toScreen(pts[0].x, pts[0].y));
    for (size_t i = 0; i < n && travelled < limit; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        const double len = Length(b - a);
        if (travelled + len <= limit || closed) {
            shown.push_back(toScreen(b.x, b.y));
        } else {
            const float t = static_cast<float>((limit - travelled) / len);
            const Vec2 c = a + (b - a) * t;
            shown.push_back(toScreen(c.x, c.y));
        }
        travelled += len;
    }

    // A faded line is drawn opaque into a layer first, so its overlapping joins do not darken.
    SDL_Texture* layer = alpha < 0.999f ? LineLayer() : nullptr;
    Color color = layer ? Color{full.r, full.g, full.b, 255} : full.WithAlpha(line.alpha);
    // Only the line's bounding box of the layer is cleared and laid over: the rest stays untouched.
    SDL_Rect box{0, 0, 0, 0};
    if (layer) {
        float minX = shown[0].x, maxX = shown[0].x, minY = shown[0].y, maxY = shown[0].y;
        for (const Vec2& p : shown) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const float pad = width * 0.5f + 2.0f;
        const int x0 = std::max(0, static_cast<int>(std::floor(minX - pad)));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY - pad)));
        const int x1 = std::min(lineLayerW_, static_cast<int>(std::ceil(maxX + pad)));
        const int y1 = std::min(lineLayerH_, static_cast<int>(std::ceil(maxY + pad)));
        if (x1 <= x0 || y1 <= y0) return;
        box = {x0, y0, x1 - x0, y1 - y0};
        batch_.Flush(sdl_);
        SDL_SetRenderTarget(sdl_, layer);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderFillRect(sdl_, &box);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    const float radius = width * 0.5f;
    for (size_t i = 0; i + 1 < shown.size(); ++i) batch_.Segment(shown[i], shown[i + 1], width, color);
    for (const Vec2& p : shown) batch_.FillConvex(EllipsePoints(p, {radius, radius}), color);
    if (layer) {
        batch_.Flush(sdl_);
        SDL_SetRenderTarget(sdl_, nullptr);
        const auto k = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        SDL_SetTextureColorMod(layer, layerBlendOk_ ? k : 255, layerBlendOk_ ? k : 255,
                               layerBlendOk_ ? k : 255);
        SDL_SetTextureAlphaMod(layer, k);
        SDL_RenderCopy(sdl_, layer, &box, &box);
    }
}

void Renderer::DrawWorldText(const engine::WorldText& text) {
    if (text.text.empty()) return;
    const Color color = Scaled(text.color, text.alpha);
    if (color.a == 0) return;
    const engine::GameObject& o = text.gameObject();
    const engine::Vec3 pos = o.position();
    const float scale = std::fabs(o.lossyScale().y);
    const int px = static_cast<int>(std::lround(text.height * scale * view_.ppu / kCapHeight));
    const TextCache::Entry* e = texts_->Get(text.text, px, true, 0, TextCache::Align::Center);
    if (!e) return;
    const Vec2 c = view_.ToScreen(pos.x, pos.y);
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    DrawTexture(e->texture, {std::round(c.x - w * 0.5f), std::round(c.y - h * 0.5f), w, h}, color);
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
        batch_.FillConvex(EllipsePoints(p, {dot, dot}), color);
    }
}

// --- Interface ------------------------------------------------------------------------------

void Renderer::DrawImage(const ui::Image& image, const ui::DrawItem& item) {
    const Color color = image.DisplayColor();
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
        batch_.FillConvex(RoundedRectPoints(r.x, r.y + image.shadowOffset * pxScale, r.w, r.h, radius),
                          shadow);
    }
    std::vector<Vec2> shape = RoundedRectPoints(r.x, r.y, r.w, r.h, radius);
    if (fill >= 1.0f) {
        batch_.FillConvex(shape, color);
        return;
    }
    switch (image.fillMethod) {
        case Method::Horizontal:
            shape = fromStart ? ClipConvex(shape, {1, 0}, r.x + r.w * fill)
                              : ClipConvex(shape, {-1, 0}, -(r.x + r.w * (1 - fill)));
            batch_.FillConvex(shape, color);
            break;
        case Method::Vertical:
            shape = fromStart ? ClipConvex(shape, {0, -1}, -(r.y + r.h * (1 - fill)))
                              : ClipConvex(shape, {0, 1}, r.y + r.h * fill);
            batch_.FillConvex(shape, color);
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
            batch_.Fan(c, rim, color, false);
            break;
        }
    }
}

void Renderer::DrawText(const ui::Text& text, const ui::DrawItem& item) {
    if (text.text.empty()) return;
    const Color color = text.DisplayColor();
    const ui::Rect& r = item.screen;
    if (color.a == 0) return;
    int px = static_cast<int>(std::lround(text.fontSize * std::fabs(item.pixelScale.y)));
    if (px < 1) return;
    const int col = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const TextCache::Align align = col == 0   ? TextCache::Align::Left
                                   : col == 2 ? TextCache::Align::Right
                                              : TextCache::Align::Center;
    const int wrapWidth = text.wrap ? std::max(static_cast<int>(r.w), 1) : 0;
    if (text.shrinkToFit) {
        int w = 0, h = 0;
        if (!text.wrap && texts_->Measure(text.text, px, text.bold, w, h) && w > r.w && w > 0)
            px = std::max(6, static_cast<int>(px * r.w / static_cast<float>(w)));
    }
    const TextCache::Entry* e = texts_->Get(text.text, px, text.bold, wrapWidth, align);
    if (text.shrinkToFit && text.wrap) {
        for (int tries = 0; e && e->h > r.h && px > 6 && tries < 8; ++tries) {
            px = std::max(6, static_cast<int>(px * 0.88f));
            e = texts_->Get(text.text, px, text.bold, wrapWidth, align);
        }
    }
    if (!e) return;
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    const float x = col == 0 ? r.x : col == 2 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
    const float y = row == 0 ? r.y : row == 2 ? r.y + r.h - h : r.y + (r.h - h) * 0.5f;
    DrawTexture(e->texture, {std::round(x), std::round(y), w, h}, color);
}

}  // namespace quill::render
