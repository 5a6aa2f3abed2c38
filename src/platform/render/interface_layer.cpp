/** @file interface_layer.cpp The widgets at the front that stand still, drawn once into a texture over
 * transparent black and laid over each changed place under them. */
#include "platform/render/interface_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/blend_modes.h"

namespace quill::render {
namespace {

bool Same(const Drawn& a, const DrawKey& key, const PixelBox& box) { return a.key == key && a.box == box; }

}  // namespace

InterfaceLayer::~InterfaceLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

InterfaceLayer::Plan InterfaceLayer::Prepare(int width, int height, const Drawn* widgets, size_t count,
                                             size_t dim, bool mayRedraw) {
    if (width != width_ || height != height_) {
        Drop();
        lastFrame_.clear();
        lastBoxes_.clear();
        width_ = width;
        height_ = height;
    }
    // How many widgets from the front look as they did last frame.
    size_t still = 0;
    while (still < count && still < lastFrame_.size()) {
        const Drawn& d = widgets[count - 1 - still];
        const size_t at = lastFrame_.size() - 1 - still;
        if (!Same(d, lastFrame_[at], lastBoxes_[at])) break;
        ++still;
    }
    still = std::min(still, count - dim);
    lastFrame_.resize(count);
    lastBoxes_.resize(count);
    for (size_t j = 0; j < count; ++j) {
        lastFrame_[j] = widgets[j].key;
        lastBoxes_[j] = widgets[j].box;
    }
    stillRing_[ringAt_] = still;
    ringAt_ = (ringAt_ + 1) % kFramesToKeep;
    stillFrames_ = still > 0 ? std::min(stillFrames_ + 1, kFramesToKeep) : 0;
    // The front that stood still for the last kFramesToKeep frames.
    size_t fewest = 0;
    if (stillFrames_ >= kFramesToKeep) fewest = *std::min_element(stillRing_.begin(), stillRing_.end());
    // What the texture holds must still be the front.
    if (valid_) {
        const size_t held = keys_.size();
        bool same = held <= count - dim;
        for (size_t k = 0; same && k < held; ++k) same = Same(widgets[count - held + k], keys_[k], boxes_[k]);
        if (!same) Drop();
    }
    if (mayRedraw && !unavailable_ && stillFrames_ >= kFramesToKeep && fewest > held()) {
        planned_.clear();
        plannedBoxes_.clear();
        for (size_t j = count - fewest; j < count; ++j) {
            planned_.push_back(widgets[j].key);
            plannedBoxes_.push_back(widgets[j].box);
        }
        return {count - fewest, true};
    }
    return {count - held(), false};
}

bool InterfaceLayer::MakeTexture(int w, int h) {
    if (texture_ && (textureW_ != w || textureH_ != h)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (texture_) return true;
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // It holds premultiplied colour, laid over the window as such; without that blend it cannot stand in.
    if (!texture_ || SDL_SetTextureBlendMode(texture_, PremultipliedBlend()) != 0) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        unavailable_ = true;
        return false;
    }
    textureW_ = w;
    textureH_ = h;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return true;
}

void InterfaceLayer::MakeTextureNow(int width, int height) {
    if (width > 0 && height > 0 && !unavailable_) MakeTexture(width, height);
}

bool InterfaceLayer::BeginRedraw() {
    if (!MakeTexture(width_, height_) || SDL_SetRenderTarget(sdl_, texture_) != 0) {
        unavailable_ = true;
        return false;
    }
    // Over transparent black, plain blending leaves premultiplied colour and the coverage in alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void InterfaceLayer::EndRedraw() {
    FindHidden();
    SDL_SetRenderTarget(sdl_, nullptr);
    keys_.swap(planned_);
    boxes_.swap(plannedBoxes_);
    box_ = {};
    bool first = true;
    for (const PixelBox& b : boxes_) {
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        box_ = first ? b
                     : PixelBox{std::min(box_.x0, b.x0), std::min(box_.y0, b.y0), std::max(box_.x1, b.x1),
                                std::max(box_.y1, b.y1)};
        first = false;
    }
    valid_ = true;
}

void InterfaceLayer::FindHidden() {
    // A square is hidden when every one of its pixels is opaque (a panel's inside): read back once, when
    // the texture is drawn.
    hidden_.clear();
    const int w = width_, h = height_, tile = Damage::kTile;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) != 0) return;
    const int cols = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    hidden_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 1);
    // A square's pixels of a row at a time, without a branch for each (a tall window has two million).
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(w)];
        uint8_t* squares = &hidden_[static_cast<size_t>(y / tile) * static_cast<size_t>(cols)];
        for (int x = 0; x < w; x += tile) {
            uint32_t all = 0xFFFFFFFFu;
            for (int k = x, end = std::min(x + tile, w); k < end; ++k) all &= row[k];
            if ((all >> 24) != 0xFF) squares[x / tile] = 0;
        }
    }
}

bool InterfaceLayer::Touches(const SDL_Rect& r) const {
    if (!valid_ || !box_.Touches(r)) return false;
    for (const PixelBox& b : boxes_)
        if (b.Touches(r)) return true;
    return false;
}

SDL_Rect InterfaceLayer::Cut(const SDL_Rect& r) const {
    // The held pixels' box, widened to whole pixels, inside the place.
    const SDL_Rect held{static_cast<int>(std::floor(box_.x0)), static_cast<int>(std::floor(box_.y0)),
                        static_cast<int>(std::ceil(box_.x1)) - static_cast<int>(std::floor(box_.x0)),
                        static_cast<int>(std::ceil(box_.y1)) - static_cast<int>(std::floor(box_.y0))};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &held, &cut)) return {r.x, r.y, 0, 0};
    return cut;
}

void InterfaceLayer::Drop() {
    valid_ = false;
    hidden_.clear();
    keys_.clear();
    boxes_.clear();
}

}  // namespace quill::render
