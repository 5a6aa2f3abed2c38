/** @file damage.cpp Finding and merging the changed places of a frame. */
#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quill::render {
bool Damage::Find(const std::vector<Drawn>& drawn, int width, int height, std::vector<SDL_Rect>& rects) {
    rects.clear();
    boxes_.clear();
    bool partial = known_ && width == width_ && height == height_;
    // Most frames draw the same drawings in the same order as the last: compared place by place, with no
    // look-up, and only what changed is kept again.
    bool sameOrder = partial && drawn.size() == last_.size();
    for (size_t i = 0; sameOrder && i < drawn.size(); ++i) sameOrder = drawn[i].id == last_[i].id;
    if (sameOrder) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            Drawn& before = last_[i];
            if (before.key == d.key && before.box == d.box) continue;
            boxes_.push_back(before.box);
            boxes_.push_back(d.box);
            before = d;
        }
    } else {
        if (!lastByIdKnown_) SortById(last_, lastById_);
        SortById(drawn, byId_);
        if (partial) {
            matched_.assign(last_.size(), false);
            size_t lastOrder = 0;
            bool any = false;
            for (const Drawn& d : drawn) {
                const auto it = std::lower_bound(lastById_.begin(), lastById_.end(), Index{d.id, 0});
                if (it != lastById_.end() && it->id == d.id) {
                    const Drawn& before = last_[it->order];
                    matched_[it->order] = true;
                    if (before.key == d.key && before.box == d.box) {
                        // Unchanged drawings must keep their order, or their overlaps would be wrong.
                        if (any && it->order < lastOrder) partial = false;
                        lastOrder = it->order;
                        any = true;
                        continue;
                    }
                    boxes_.push_back(before.box);
                }
                boxes_.push_back(d.box);
            }
            for (size_t i = 0; i < last_.size(); ++i)
                if (!matched_[i]) boxes_.push_back(last_[i].box);
        }
        last_ = drawn;
        lastById_.swap(byId_);
    }
    // Kept in step with last_ only when the order changes (then it is sorted anyway).
    lastByIdKnown_ = !sameOrder;
    width_ = width;
    height_ = height;
    known_ = true;
    if (!partial) return false;

    // Mark the squares every changed box touches.
    cols_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);
    for (const PixelBox& b : boxes_)
        if (!Mark(b)) return false;
    return BuildRects(rects);
}

void Damage::Hide(const std::vector<uint8_t>& hidden, std::vector<SDL_Rect>& rects) {
    if (hidden.size() != tiles_.size()) return;  // made for another size of window
    for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i] &= static_cast<uint8_t>(hidden[i] ^ 1);
    BuildRects(rects);  // fewer squares than before, so never most of the window
}

void Damage::SortById(const std::vector<Drawn>& drawn, std::vector<Index>& out) {
    out.clear();
    for (size_t i = 0; i < drawn.size(); ++i) out.push_back({drawn[i].id, i});
    std::sort(out.begin(), out.end());
}

bool Damage::Squares(const PixelBox& b, int& c0, int& r0, int& c1, int& r1) const {
    // One pixel more on each side, for rounding.
    c0 = std::clamp(static_cast<int>(std::floor(b.x0 - 1.0f)) / kTile, 0, cols_);
    r0 = std::clamp(static_cast<int>(std::floor(b.y0 - 1.0f)) / kTile, 0, rows_);
    c1 = std::clamp(static_cast<int>(std::ceil(b.x1 + 1.0f)) / kTile + 1, 0, cols_);
    r1 = std::clamp(static_cast<int>(std::ceil(b.y1 + 1.0f)) / kTile + 1, 0, rows_);
    return b.x1 >= 0 && b.y1 >= 0 && c1 > c0 && r1 > r0;
}

bool Damage::Mark(const PixelBox& b) {
    if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1))
        return false;
    int c0, r0, c1, r1;
    if (!Squares(b, c0, r0, c1, r1)) return true;
    for (int r = r0; r < r1; ++r)
        std::fill_n(tiles_.begin() + static_cast<std::ptrdiff_t>(r) * cols_ + c0, c1 - c0, 1);
    return true;
}

bool Damage::Touches(const PixelBox& b) const {
    int c0, r0, c1, r1;
    if (!Squares(b, c0, r0, c1, r1)) return false;
    for (int r = r0; r < r1; ++r) {
        const uint8_t* row = &tiles_[static_cast<size_t>(r) * cols_];
        if (std::memchr(row + c0, 1, static_cast<size_t>(c1 - c0))) return true;
    }
    return false;
}

bool Damage::Holds(const PixelBox& b) const {
    int c0, r0, c1, r1;
    if (!Squares(b, c0, r0, c1, r1)) return false;
    for (int r = r0; r < r1; ++r) {
        const uint8_t* row = &tiles_[static_cast<size_t>(r) * cols_];
        if (std::memchr(row + c0, 0, static_cast<size_t>(c1 - c0))) return false;
    }
    return true;
}

bool Damage::BuildRects(std::vector<SDL_Rect>& rects) {
    rects.clear();
    // Runs of marked squares in each row; a run that repeats the one above it extends that rectangle.
    int64_t area = 0;
    std::vector<size_t>& open = open_;  // rects ending at the row above
    std::vector<size_t>& next = next_;
    open.clear();
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        const uint8_t* row = &tiles_[static_cast<size_t>(r) * cols_];
        for (int c = 0; c < cols_;) {
            // The next run of marked squares, found a machine word at a time.
            const auto* hit =
                static_cast<const uint8_t*>(std::memchr(row + c, 1, static_cast<size_t>(cols_ - c)));
            if (!hit) break;
            const int start = static_cast<int>(hit - row);
            const auto* gap =
                static_cast<const uint8_t*>(std::memchr(hit, 0, static_cast<size_t>(cols_ - start)));
            c = gap ? static_cast<int>(gap - row) : cols_;
            const int x = start * kTile, w = std::min(width_, c * kTile) - x;
            const int y = r * kTile, h = std::min(height_, (r + 1) * kTile) - y;
            area += int64_t{w} * h;
            size_t found = rects.size();
            for (size_t i : open)
                if (rects[i].x == x && rects[i].w == w) found = i;
            if (found < rects.size()) {
                rects[found].h += h;
            } else {
                found = rects.size();
                rects.push_back({x, y, w, h});
            }
            next.push_back(found);
        }
        open.swap(next);
    }
    if (static_cast<float>(area) >
        kMostOfTheWindow * static_cast<float>(width_) * static_cast<float>(height_)) {
        rects.clear();
        return false;
    }
    return true;
}

}  // namespace quill::render
