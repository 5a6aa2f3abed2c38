/** @file still_layer.cpp Deciding which drawings the still texture holds, and keeping it. */
#include "platform/render/still_layer.h"

#include <algorithm>

namespace quill::render {

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

StillLayer::Plan StillLayer::Prepare(const ViewKey& view, const std::vector<DrawKey>& keys,
                                     const std::vector<Cost>& costs) {
    // The drawings from the back that are exactly as they were last frame.
    size_t still = 0;
    if (view == lastView_) {
        const size_t n = std::min(keys.size(), lastFrame_.size());
        while (still < n && keys[still] == lastFrame_[still]) ++still;
    }
    lastFrame_ = keys;
    lastView_ = view;
    if (unavailable_) return {};

    const size_t held = keys_.size();
    if (valid_ && view == view_ && held <= keys.size() &&
        std::equal(keys_.begin(), keys_.end(), keys.begin())) {
        // The texture still shows the back of the world; take in what has stood still behind it for long
        // enough.
        if (cutFrames_ > 0) --cutFrames_;
        if (sinceGrow_ < kFramesAfterCut && ++sinceGrow_ == kFramesAfterCut) backOff_ = 0;  // it lasted
        if (still > held && cutFrames_ == 0) {
            growTo_ = growFrames_ == 0 ? still : std::min(growTo_, still);
            ++growFrames_;
        } else {
            growFrames_ = 0;
        }
        // What waiting costs, against what the redraw would.
        bool worthIt = false;
        if (still > held && costs.size() == keys.size()) {
            waitedTo_ = waited_ == 0 ? still : std::min(waitedTo_, still);
            for (size_t i = held; i < still; ++i) waited_ += costs[i].direct;
            double redraw = 0;
            for (size_t i = 0; i < waitedTo_; ++i) redraw += costs[i].once;
            worthIt = waited_ > 0 && waited_ >= redraw;
        } else {
            waited_ = 0;
        }
        if (worthIt) {
            growTo_ = waitedTo_;
        } else if (growFrames_ < kFramesToGrow) {
            return {held, false};
        }
        growFrames_ = 0;
        waited_ = 0;
        heldBeforeGrow_ = held;
        sinceGrow_ = 0;
        planned_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(growTo_));
        plannedView_ = view;
        return {growTo_, true};
    }
    // Something the texture holds changed. What stood still since the last frame is drawn into it again at
    // once and the rest directly, so the change shows this frame; if what changed joined only lately, the
    // texture goes back to what it held before, and waits longer before it takes anything in again.
    size_t keep = still;
    if (valid_) {
        if (sinceGrow_ < kFramesAfterCut) {
            keep = std::min(keep, heldBeforeGrow_);
            backOff_ = std::min(backOff_ + 1, kMostBackOffs);
        }
        cutFrames_ = kFramesAfterCut << backOff_;
        sinceGrow_ = kFramesAfterCut;
    }
    valid_ = false;
    growFrames_ = 0;
    waited_ = 0;
    // A view that moved changes every drawing: this frame is drawn directly and the next keeps what stands.
    if (keep == 0) return {};
    planned_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(keep));
    plannedView_ = view;
    return {keep, true};
}

bool StillLayer::MakeTexture(int w, int h) {
    if (texture_ && (textureW_ != w || textureH_ != h)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (texture_) return true;
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture_) {
        unavailable_ = true;  // a renderer without target textures draws everything directly
        return false;
    }
    textureW_ = w;
    textureH_ = h;
    // The texture is opaque and covers the window: copied as it is, it replaces the clear.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // Copied pixel for pixel: nearest sampling is exact here and costs a software rasteriser far less.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return true;
}

void StillLayer::MakeTextureNow(int width, int height) {
    if (width > 0 && height > 0 && !unavailable_) MakeTexture(width, height);
}

bool StillLayer::BeginRedraw() {
    if (!MakeTexture(plannedView_.width, plannedView_.height)) return false;
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) {
        unavailable_ = true;
        return false;
    }
    const engine::Color c = plannedView_.clear;
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void StillLayer::EndRedraw() {
    SDL_SetRenderTarget(sdl_, nullptr);
    keys_.swap(planned_);
    view_ = plannedView_;
    valid_ = true;
}

void StillLayer::Copy(const SDL_Rect* area) {
    if (texture_) SDL_RenderCopy(sdl_, texture_, area, area);
}

void StillLayer::Drop() {
    valid_ = false;
    cutFrames_ = 0;
    backOff_ = 0;
    sinceGrow_ = kFramesAfterCut;
    keys_.clear();
    growFrames_ = 0;
    waited_ = 0;
}

}  // namespace quill::render
