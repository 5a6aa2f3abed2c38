/** @file pop_up_spacing.cpp Finding a free place for a station's income label. */
#include "lines/pop_up_spacing.h"

#include <algorithm>
#include <cmath>

#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/visuals.h"

namespace quill {
namespace {

/** Cap height over the font's whole height. */
constexpr float kCapShare = 0.73f;

/** A character's advance over the font's height in the bold face the labels are drawn in, rounded up. */
float AdvanceOf(char c) {
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 1.05f;
    if (c >= 'A' && c <= 'Z') return 0.86f;
    return 0.72f;  // digits and the other small letters
}

PopUpSpacing::Column ColumnOf(engine::Vec3 base, engine::Vec2 size, float rise) {
    return {base.x, base.y - size.y * 0.5f, base.y + rise + size.y * 0.5f, size.x * 0.5f};
}

}  // namespace

bool PopUpSpacing::Column::Meets(const Column& o, float gap) const {
    return std::fabs(x - o.x) < halfWidth + o.halfWidth + gap && bottom < o.top + gap && o.bottom < top + gap;
}

engine::Vec2 PopUpSpacing::LabelSize(std::string_view text, float capHeight) {
    const float em = capHeight / kCapShare;
    float advances = 0.0f;
    for (const char c : text) advances += AdvanceOf(c);
    return {std::max(advances, AdvanceOf('0')) * em, em};
}

void PopUpSpacing::Awake() { instance = this; }

void PopUpSpacing::Refresh() {
    // Once a frame: the pop-ups that landed leave, and the badges are looked up where they stand.
    if (refreshedFrame_ == engine::Time::frameCount) return;
    refreshedFrame_ = engine::Time::frameCount;
    std::erase_if(flights_, [](const Flight& f) {
        const engine::Animation* a = f.popUp.Get();
        return !a || !a->isPlaying() || !a->gameObject().activeInHierarchy();
    });
    badges_.clear();
    const TrailsManager* lines = TrailsManager::instance.Get();
    if (!lines) return;
    for (const Trail* trail : lines->trailsCs) {
        if (!trail || !trail->gameObject().activeInHierarchy()) continue;
        for (const engine::GameObject* badge : trail->Notifications) {
            if (!badge || !badge->activeInHierarchy()) continue;
            const auto* sprite = badge->GetComponent<engine::Sprite>();
            const engine::Vec2 size = sprite ? sprite->size : engine::Vec2{0.3f, 0.3f};
            const engine::Vec3 at = badge->position();
            badges_.push_back({at.x, at.y - size.y * 0.5f, at.y + size.y * 0.5f, size.x * 0.5f});
        }
    }
}

bool PopUpSpacing::Free(const Column& c) const {
    for (const Flight& f : flights_)
        if (c.Meets(f.column, kGap)) return false;
    for (const Column& badge : badges_)
        if (c.Meets(badge, kGap)) return false;
    return true;
}

std::optional<engine::Vec3> PopUpSpacing::Place(engine::Animation& popUp, engine::Vec2 size,
                                                engine::Vec3 home, engine::Vec3 station) {
    Refresh();
    // A pop-up played again leaves the place it held.
    std::erase_if(flights_, [&](const Flight& f) { return f.popUp.Get() == &popUp; });
    const float rise = popUp.rise;
    // Beside the station the label starts level with it; below, it ends just under it.
    const float lift = std::max(0.0f, home.y - station.y);
    const float aside = std::max(size.x + kGap, size.x * 0.5f + lift);  // clear of the one above
    const engine::Vec3 places[] = {
        home,
        {station.x + aside, station.y - size.y * 0.5f, home.z},
        {station.x - aside, station.y - size.y * 0.5f, home.z},
        {station.x, station.y - lift - rise - size.y, home.z},
    };
    for (const engine::Vec3& base : places) {
        const Column column = ColumnOf(base, size, rise);
        if (!Free(column)) continue;
        flights_.push_back({engine::Handle<engine::Animation>(&popUp), column});
        return base;
    }
    return std::nullopt;
}

}  // namespace quill
