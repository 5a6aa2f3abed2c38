/** @file quad_batch.cpp Gathering textured quads. */
#include "platform/render/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace quill::render {

// Gathers quads as four vertices and six indices each, so that many of them reach SDL in one
// geometry call. Copy settles the source part and the turn, AddAligned cuts an upright quad to a
// clip, and both end in Add, which turns texture pixels into 0 to 1 coordinates. The batch holds
// one texture at a time, so the owner has to call Flush before it adds a quad of another.
void QuadBatch::Add(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FRect& src,
                    engine::Color tint) {
    if (texture != texture_) {
        texture_ = texture;
        texW_ = texH_ = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW_, &texH_);
        // A size of zero (a failed query) gives a factor of 0 instead of a division by zero.
        invW_ = texW_ > 0 ? 1.0f / static_cast<float>(texW_) : 0.0f;
        invH_ = texH_ > 0 ? 1.0f / static_cast<float>(texH_) : 0.0f;
    }
    const float u0 = src.x * invW_, v0 = src.y * invH_, u1 = (src.x + src.w) * invW_,
                v1 = (src.y + src.h) * invH_;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    // Indices count from the quad's first vertex: the third quad starts at 8 and adds 8, 9, 10 and
    // 8, 10, 11.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uv[i]});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::AddAligned(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& src,
                           engine::Color tint, const SDL_Rect* clip) {
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    SDL_FRect part = src;
    if (clip) {
        const float cx0 = static_cast<float>(clip->x), cy0 = static_cast<float>(clip->y);
        const float cx1 = static_cast<float>(clip->x + clip->w), cy1 = static_cast<float>(clip->y + clip->h);
        // A quad without width or height leaves here too, before the divisions below.
        if (x1 <= cx0 || y1 <= cy0 || x0 >= cx1 || y0 >= cy1 || dst.w <= 0.0f || dst.h <= 0.0f) return;
        // Texture pixels per screen pixel: 100 texels over 50 pixels give 2, so cutting 10 pixels
        // off the left moves the source 20 texels to the right.
        const float kx = src.w / dst.w, ky = src.h / dst.h;
        const float nx0 = std::max(x0, cx0), ny0 = std::max(y0, cy0);
        const float nx1 = std::min(x1, cx1), ny1 = std::min(y1, cy1);
        part = {src.x + (nx0 - x0) * kx, src.y + (ny0 - y0) * ky, (nx1 - nx0) * kx, (ny1 - ny0) * ky};
        x0 = nx0;
        y0 = ny0;
        x1 = nx1;
        y1 = ny1;
    }
    const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Add(texture, corners, part, tint);
}

void QuadBatch::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                     engine::Color tint, const SDL_Rect* clip) {
    SDL_FRect part{0.0f, 0.0f, 0.0f, 0.0f};
    if (src) {
        part = {static_cast<float>(src->x), static_cast<float>(src->y), static_cast<float>(src->w),
                static_cast<float>(src->h)};
    } else {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        part = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    if (angle == 0.0) {
        AddAligned(texture, dst, part, tint, clip);
        return;
    }
    SDL_FPoint corners[4] = {
        {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    {
        // Round the centre, clockwise on screen (y down), as SDL turns a copy.
        const double a = angle * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
        for (SDL_FPoint& p : corners) {
            const float x = p.x - cx, y = p.y - cy;
            // At 90 degrees the top-right offset (10, -5) becomes (5, 10), now at the bottom
            // right.
            p = {cx + x * c - y * s, cy + x * s + y * c};
        }
    }
    Add(texture, corners, part, tint);
}

int QuadBatch::Flush(SDL_Renderer* renderer) {
    if (indices_.empty()) return 0;
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    const int drawn = static_cast<int>(indices_.size() / 3);
    // Clearing keeps the vectors' memory for the next batch, and the texture's size stays known
    // for its next quad.
    vertices_.clear();
    indices_.clear();
    return drawn;
}

}  // namespace quill::render
