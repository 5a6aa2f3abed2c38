/** @file trigger_system.cpp The trigger step: which areas left which, once a frame. */
#include "platform/engine/trigger_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/trigger_area.h"

namespace quill::engine {

void TriggerSystem::Reset() {
    areas_.clear();
    events_.clear();
    nowInside_.clear();
    positions_.clear();
    byX_.clear();
    xOfByX_.clear();
    onPath_.clear();
    maxRadius_ = 0.0f;
    anyReporter_ = false;
}

void TriggerSystem::Step() {
    events_.clear();
    CollectMovers();
    FindExits();
    for (TriggerArea* a : areas_)
        if (a->moving_) a->sweptFrom_ = a->distance_;
    if (!events_.empty()) Deliver();
}

// World positions once per area, and which areas moved since the last check: an exit needs at
// least one of the two to have moved.
void TriggerSystem::CollectMovers() {
    byX_.clear();
    for (auto& [p, list] : onPath_) list.clear();
    const size_t n = areas_.size();
    positions_.resize(n);
    anyReporter_ = false;
    maxRadius_ = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        TriggerArea* a = areas_[i];
        positions_[i] = a->gameObject().position().xy();
        const bool moved = !a->checkedBefore_ || !(positions_[i] == a->lastPosition_) ||
                           (a->moving_ && a->sweptFrom_ != a->distance_);
        a->movedThisCheck_ = moved;
        a->lastPosition_ = positions_[i];
        a->checkedBefore_ = true;
        anyReporter_ = anyReporter_ || a->reportsExits;
        maxRadius_ = std::max(maxRadius_, a->radius);
        if (!moved) continue;
        byX_.push_back(i);
        if (a->moving_ && a->path_) {
            auto it = std::find_if(onPath_.begin(), onPath_.end(),
                                   [&](const auto& e) { return e.first == a->path_; });
            if (it == onPath_.end()) it = onPath_.insert(onPath_.end(), {a->path_, {}});
            it->second.push_back(i);
        }
    }
    const auto& positions = positions_;
    std::sort(byX_.begin(), byX_.end(), [&](size_t a, size_t b) { return positions[a].x < positions[b].x; });
    xOfByX_.resize(byX_.size());
    for (size_t k = 0; k < byX_.size(); ++k) xOfByX_[k] = positions[byX_[k]].x;
}

void TriggerSystem::FindExits() {
    const size_t n = areas_.size();
    const auto& positions = positions_;
    // `perLap` is 1 / the length of r's path, worked out once for all the movers swept past r.
    auto sweep = [&](TriggerArea* r, TriggerArea* a, double length, double perLap) {
        const double from = a->sweptFrom_, to = a->distance_;
        if (length <= 0.0 || from == to || !std::isfinite(from) || !std::isfinite(to)) return;
        const double reach = static_cast<double>(r->radius) + a->radius;
        // Laps counted by one monotonic function of the travelled distance, so the passes of
        // successive frames add up exactly: none lost or counted twice at a frame boundary.
        int64_t passes = 0;
        if (to > from) {
            const double exitAt = r->distance_ + reach;  // leaving forward
            passes =
                static_cast<int64_t>(FloorFast((to - exitAt) * perLap) - FloorFast((from - exitAt) * perLap));
        } else {
            const double exitAt = r->distance_ - reach;  // leaving backward
            passes =
                static_cast<int64_t>(FloorFast((from - exitAt) * perLap) - FloorFast((to - exitAt) * perLap));
        }
        if (passes > 0) AddExit(r, a, passes);
    };
    auto sweptWith = [](const TriggerArea* r, const TriggerArea* a) {
        return r->path_ && a->path_ == r->path_ && a->moving_ && !r->moving_;
    };
    auto overlap = [&](TriggerArea* r, size_t i, size_t j) {
        TriggerArea* a = areas_[j];
        const float reach = r->radius + a->radius;
        const float dx = positions[i].x - positions[j].x, dy = positions[i].y - positions[j].y;
        if (dx * dx + dy * dy < reach * reach)
            nowInside_.push_back(a->id_);
        else if (std::find(r->inside_.begin(), r->inside_.end(), a->id_) != r->inside_.end())
            AddExit(r, a, 1);
    };

    for (size_t i = 0; anyReporter_ && i < n; ++i) {
        TriggerArea* r = areas_[i];
        if (!r->reportsExits) continue;
        nowInside_.clear();
        if (r->movedThisCheck_) {
            // A reporter that moved is compared with everything.
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                if (sweptWith(r, areas_[j])) {
                    const double length = r->path_->Length();
                    sweep(r, areas_[j], length, 1.0 / length);
                } else
                    overlap(r, i, j);
            }
        } else {
            // Only movers can have left. Those on this area's path are swept; the others are
            // tested when they are near enough in x to touch, or were inside before.
            if (r->path_ && !r->moving_) {
                const double length = r->path_->Length();
                const double perLap = 1.0 / length;
                for (const auto& [p, list] : onPath_)
                    if (p == r->path_)
                        for (size_t j : list) sweep(r, areas_[j], length, perLap);
            }
            const float window = r->radius + maxRadius_;
            const float x = positions[i].x;
            // The movers' x side by side: the search and the scan read one plain array.
            const size_t movers = xOfByX_.size();
            size_t k = static_cast<size_t>(std::lower_bound(xOfByX_.begin(), xOfByX_.end(), x - window) -
                                           xOfByX_.begin());
            for (; k < movers && xOfByX_[k] <= x + window; ++k)
                if (byX_[k] != i && !sweptWith(r, areas_[byX_[k]])) overlap(r, i, byX_[k]);
            for (uint64_t id : r->inside_) {
                const auto it = std::find_if(areas_.begin(), areas_.end(),
                                             [id](const TriggerArea* t) { return t->id_ == id; });
                if (it == areas_.end()) continue;  // gone: disabled areas leave silently
                const size_t j = static_cast<size_t>(it - areas_.begin());
                if (!(*it)->movedThisCheck_) {
                    nowInside_.push_back(id);  // neither moved: still inside
                } else if (std::fabs(positions[j].x - x) > window) {
                    AddExit(r, *it, 1);  // moved out of reach
                }
            }
        }
        r->inside_.assign(nowInside_.begin(), nowInside_.end());
    }
}

void TriggerSystem::AddExit(TriggerArea* area, TriggerArea* other, int64_t times) {
    events_.push_back({area, other, times});
}

// Both objects hear of each exit, unless a handler earlier in the list disabled one of the areas.
void TriggerSystem::Deliver() {
    for (const auto& e : events_) {
        TriggerArea* area = e.area;
        TriggerArea* other = e.other;
        if (!area->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
        for (auto* side : {area, other}) {
            TriggerArea& counterpart = side == area ? *other : *area;
            // Read again each time: a handler may add a component that handles exits.
            const auto& receivers = side->gameObject().exitReceivers();
            for (size_t k = 0; k < receivers.size(); ++k) {
                Component& c = *receivers[k];
                if (!c.isActiveAndEnabled() || !counterpart.isActiveAndEnabled()) continue;
                c.OnTriggerExitRepeated(counterpart, e.times);
            }
        }
    }
}

}  // namespace quill::engine
