/** @file line_builder.cpp Building a metro line. */
#include "scenes/line_builder.h"

#include <fmt/format.h>

#include <string>

#include "core/game_rules.h"
#include "lines/station.h"
#include "lines/toucheble.h"
#include "lines/train.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"

namespace quill::scenes {
namespace {

// Scales the colour channels and keeps alpha; the casts drop the fraction, so 255 at 0.45 becomes
// 114. Keep f between 0 and 1: a product above 255 does not fit the 8-bit channel.
engine::Color Darker(engine::Color c, float f) {
    return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f), c.a};
}

// Fills slot i of trail.Stations. The path must already be set, because both the position and the
// trigger binding are measured along it.
void BuildStation(engine::GameObject& lineObject, Trail& trail, int i, float fraction, const LineData& data,
                  const LineLook& look) {
    auto& o = lineObject.CreateChild("Station " + std::to_string(i));
    // The fraction is a share of the path's length, not of its point count: 0.4 on a path of
    // length 5 gives distance 2. The same distance binds the trigger below, so the drawn disc and
    // the trigger agree.
    const double at = static_cast<double>(fraction) * trail.Path.Length();
    o.SetPosition(trail.Path.PointAtDistance(at));

    auto& disc = o.AddComponent<engine::Sprite>();
    disc.shape = engine::Sprite::Shape::Circle;
    disc.color = {255, 255, 255, 255};
    disc.size = {look.stationRadius * 2, look.stationRadius * 2};
    // The disc and ring use orders 10 and 11, above the line at 0 and below the train pieces at 18
    // to 21, so a train passes over its stations.
    disc.sortingOrder = 10;
    auto& ringObject = o.CreateChild("Ring");
    auto& ring = ringObject.AddComponent<engine::Sprite>();
    ring.shape = engine::Sprite::Shape::Ring;
    ring.color = data.color;
    ring.size = disc.size;
    ring.ringWidth = look.stationRadius * 0.4f;
    ring.sortingOrder = 11;

    auto& area = o.AddComponent<engine::TriggerArea>();
    area.radius = look.stationTrigger;
    area.reportsExits = true;
    area.BindToPath(&trail.Path, at);

    auto& station = o.AddComponent<Station>();
    station.trail = &trail;
    // The pop-ups belong to the line, not the station, so the station's pulse does not scale them.
    auto& money = lineObject.CreateChild("Money " + std::to_string(i));
    station.TrailMoneyTr = &money;
    // Both lists grow in the same pass, so index k means the same pop-up in MoneyTexts and
    // MoneyAnimations. Each pop-up starts inactive and sits 0.085 + 0.05 = 0.135 above its parent
    // with the default look.
    for (int k = 0; k < 2; ++k) {
        auto& popUp = money.CreateChild("PopUp " + std::to_string(k));
        popUp.localPosition = {0.0f, look.stationRadius + 0.05f, 0.0f};
        auto& label = popUp.AddComponent<engine::WorldText>();
        label.color = {46, 150, 74, 255};  // money green
        label.height = 0.16f;
        station.MoneyTexts.push_back(&label);
        station.MoneyAnimations.push_back(&popUp.AddComponent<engine::Animation>());
        popUp.SetActive(false);
    }
    trail.Stations[static_cast<size_t>(i)] = &o;
}

// Fills slot i of trail.TrainsTr. The train gets no position here, and its tag is derived from
// TrailInd, so BuildLine has to set that index first.
void BuildTrain(engine::GameObject& lineObject, Trail& trail, int i, const LineData& data,
                const LineLook& look) {
    auto& o = lineObject.CreateChild("Train " + std::to_string(i));
    o.tag = Station::TrainTag(trail.TrailInd);
    auto& shadowParent = o.CreateChild("Shadow");
    // The layers share one place and one order here; the train receives their parent through
    // ShadowParent. With three layers the shades are 0.45, 0.55 and 0.65 of the line's colour. A
    // seventh layer would reach 1.05, past the range Darker can take for a full channel.
    for (int k = 0; k < look.shadowLayers; ++k) {
        auto& layer = shadowParent.CreateChild("Layer " + std::to_string(k));
        auto& s = layer.AddComponent<engine::Sprite>();
        s.shape = engine::Sprite::Shape::RoundedRect;
        s.size = {look.trainLength, look.trainWidth};
        s.cornerRadius = look.trainWidth * 0.45f;
        s.color = Darker(data.color, 0.45f + 0.1f * static_cast<float>(k));
        s.sortingOrder = 18;
    }
    auto& body = o.AddComponent<engine::Sprite>();
    body.shape = engine::Sprite::Shape::RoundedRect;
    body.size = {look.trainLength, look.trainWidth};
    body.cornerRadius = look.trainWidth * 0.45f;
    body.color = data.color;
    body.sortingOrder = 20;
    // A light window band, so a carriage reads apart from the line of the same colour under it.
    auto& windows = o.CreateChild("Windows").AddComponent<engine::Sprite>();
    windows.shape = engine::Sprite::Shape::RoundedRect;
    windows.size = {look.trainLength * 0.72f, look.trainWidth * 0.38f};
    windows.cornerRadius = look.trainWidth * 0.15f;
    windows.color = {255, 255, 255, 235};
    windows.sortingOrder = 21;

    auto& area = o.AddComponent<engine::TriggerArea>();
    area.radius = look.trainTrigger;
    auto& train = o.AddComponent<Train>();
    train.ShadowParent = &shadowParent;
    // The action is bound to the line, so a tap on any of its trains ends in the same Trail's
    // AddTapSpeed.
    o.AddComponent<Toucheble>().AddAction(&trail, [](Trail& line) { line.AddTapSpeed(true); });
    auto& tap = o.AddComponent<engine::ParticleEffect>();
    tap.color = data.color;
    train.TrainTapPS = &tap;
    trail.TrainsTr[static_cast<size_t>(i)] = &o;
}

/** The five indicators float above the highest point of the line. */
void BuildIndicators(engine::GameObject& lineObject, Trail& trail) {
    // Starting far below any real point lets the first point win. The strict comparison keeps the
    // first of several equally high points. A path without points would leave the indicators at
    // this starting height.
    engine::Vec2 top{0.0f, -1e9f};
    for (const auto& p : trail.Path.Points())
        if (p.y > top.y) top = p;
    static const char* kArt[5] = {"indicator_none", "indicator_one", "indicator_two", "medal_00",
                                  "medal_final"};
    // The badges all share one position, so they would cover each other if several were active;
    // each starts hidden. Index 0 is grey, 1 and 2 are green, and 3 and 4 are gold and larger. The
    // index is also the slot in trail.Notifications, so the order of kArt matters.
    for (int k = 0; k < 5; ++k) {
        auto& o = lineObject.CreateChild("Notification " + std::to_string(k));
        o.localPosition = {top.x, top.y + 0.28f, 0.0f};
        auto& badge = o.AddComponent<engine::Sprite>();
        badge.shape = engine::Sprite::Shape::Circle;
        badge.size = k >= 3 ? engine::Vec2{0.34f, 0.34f} : engine::Vec2{0.26f, 0.26f};
        badge.color = k == 0   ? engine::Color{150, 150, 150, 255}
                      : k <= 2 ? engine::Color{60, 170, 90, 255}
                               : engine::Color{226, 172, 48, 255};
        badge.art = kArt[k];
        badge.sortingOrder = 60;
        // The two medal badges are also kept by name, so the trail can reach their sprites without
        // going through the Notifications objects.
        if (k == 3) trail.prestigeMedal = &badge;
        if (k == 4) trail.finalPrestigeMedal = &badge;
        o.SetActive(false);
        trail.Notifications[static_cast<size_t>(k)] = &o;
    }
    // The position in the list equals the medal level, with two-digit names: level 0 is medal_00,
    // level 1 is medal_01.
    for (int level = 0; level < rules::kMedals; ++level)
        trail.PrestigeMedals.push_back(fmt::format("medal_{:02d}", level));
    trail.finalPrestigeMedals.push_back("medal_final");
}

}  // namespace

// The order of steps matters: the index and the path are set first, because stations, trains,
// drawings and indicators read them. The returned Trail belongs to the new line object under
// parent.
Trail& BuildLine(engine::GameObject& parent, int trailInd, const LineData& data, const LineLook& look) {
    auto& lineObject = parent.CreateChild("Trail " + std::to_string(trailInd));
    auto& trail = lineObject.AddComponent<Trail>();
    trail.TrailInd = trailInd;
    trail.onLeftSide = data.onLeftSide;
    trail.Path = path::ClosedPath::Smooth(data.points, 16);

    // Drawn back to front: the extruded shadow, the flat shadow, then the line itself.
    auto addDrawing = [&](engine::GameObject& o, engine::Color color, float width,
                          int order) -> engine::PathLine& {
        // Each drawing points at the trail's own path instead of holding a separate one, so the
        // line and its shadows follow the same curve.
        auto& line = o.AddComponent<engine::PathLine>();
        line.path = &trail.Path;
        line.color = color;
        line.width = width;
        line.sortingOrder = order;
        return line;
    };
    auto& shadow3dObject = lineObject.CreateChild("Shadow3d");
    shadow3dObject.localPosition = {0.0f, -0.04f, 0.0f};
    trail.shadow3d = &addDrawing(shadow3dObject, Darker(data.color, 0.55f), look.lineWidth, -6);
    auto& shadowObject = lineObject.CreateChild("Shadow");
    shadowObject.localPosition = {0.025f, -0.02f, 0.0f};
    // The flat shadow is wider than the line (0.09 * 1.3 = 0.117) and nearly transparent. Layering
    // follows sortingOrder: -7 lies under the extruded shadow at -6, and both lie under the line
    // at 0.
    trail.shadow = &addDrawing(shadowObject, {0, 0, 0, 40}, look.lineWidth * 1.3f, -7);
    // This drawing goes on the line object itself, not on a child, because the line window finds
    // the line's colour through the PathLine beside the Trail.
    addDrawing(lineObject, data.color, look.lineWidth, 0);

    for (int i = 0; i < Trail::kSlots; ++i) {
        // Slots without a listed fraction fall back to an even spacing by their own index,
        // whatever the listed ones are. With five slots and three fractions given, slots 3 and 4
        // land at 0.6 and 0.8. Fractions beyond the slot count are ignored.
        const float f = i < static_cast<int>(data.stations.size()) ? data.stations[static_cast<size_t>(i)]
                                                                   : static_cast<float>(i) / Trail::kSlots;
        BuildStation(lineObject, trail, i, f, data, look);
    }
    for (int i = 0; i < Trail::kSlots; ++i) BuildTrain(lineObject, trail, i, data, look);

    BuildIndicators(lineObject, trail);

    auto& money = lineObject.CreateChild("MoneyPS");
    auto& ps = money.AddComponent<engine::ParticleEffect>();
    ps.color = {250, 200, 60, 255};
    trail.MoneyPS.push_back(&ps);
    return trail;
}

}  // namespace quill::scenes
