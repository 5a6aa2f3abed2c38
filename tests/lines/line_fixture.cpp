/** @file line_fixture.cpp Building a metro line by hand, as a city scene would. */
#include "lines/line_fixture.h"

#include <cmath>
#include <optional>

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "core/save_keys.h"
#include "platform/device/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"
#include "scenes/city_scene.h"

namespace quill::test {

// Assembles metro lines, indicators, managers, wallets and city scenes from live engine objects,
// so tests can drive the real components. BuildLine comes first and returns raw pointers to the
// parts it made; AddIndicators and AddTrailsManager take that result and hook further objects onto
// it. Objects that need their references on waking stay switched off until those are filled in.
// The path helpers list points counter-clockwise with y pointing up and leave the closing segment
// to ClosedPath.
path::ClosedPath SquarePath(engine::Vec2 origin, float side) {
    return path::ClosedPath({origin,
                             {origin.x + side, origin.y},
                             {origin.x + side, origin.y + side},
                             {origin.x, origin.y + side}});
}

path::ClosedPath CirclePath(engine::Vec2 centre, float radius, int segments) {
    std::vector<engine::Vec2> points;
    // Stops before segments, so the starting point is not listed twice: with 4 segments the angles
    // are 0, 90, 180 and 270 degrees. A count of zero or less yields no points.
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return path::ClosedPath(std::move(points));
}

double BuiltLine::TrainDistance(int i) const {
    // Each slot stands a fifth of PathDist behind the one before: with CurPosition 1 and PathDist
    // 4, slot 2 gives 1 - 1.6 = -0.6. The result is not wrapped into the loop, so callers must
    // expect negative distances.
    return trail->CurPosition + static_cast<double>(trail->PathDist * -0.2f * static_cast<float>(i));
}

double BuiltLine::ExitReach() const {
    // Slot 0 can speak for the whole line because BuildLine gives its stations one radius and its
    // trains another; the defaults add up to 0.1. A test that resizes a single area must do its
    // own sum.
    return static_cast<double>(stationAreas[0]->radius) + trainAreas[0]->radius;
}

BuiltLine BuildLine(const LineOptions& options) {
    auto& engine = engine::Engine::Get();
    BuiltLine line;
    line.object = &engine.CreateObject("Line " + std::to_string(options.trailInd));
    // Hidden while it is assembled: the line's enabling steps must see every reference.
    line.object->SetActive(false);
    Trail& trail = line.object->AddComponent<Trail>();
    line.trail = &trail;
    trail.TrailInd = options.trailInd;
    trail.Path = options.path;

    for (int i = 0; i < Trail::kSlots; ++i) {
        engine::GameObject& o = line.object->CreateChild("Train " + std::to_string(i));
        o.tag = Station::TrainTag(options.trailInd);
        auto& area = o.AddComponent<engine::TriggerArea>();
        area.radius = options.trainRadius;
        Train& train = o.AddComponent<Train>();
        engine::GameObject& shadow = o.CreateChild("Shadow");
        for (int k = 0; k < options.shadowLayers; ++k) shadow.CreateChild("Layer " + std::to_string(k));
        train.ShadowParent = &shadow;
        line.trainObjects[i] = &o;
        line.trains[i] = &train;
        line.trainAreas[i] = &area;
        trail.TrainsTr[i] = &o;
    }

    // Measured on the trail's own copy of the path. Station distances are fractions of it: on the
    // default loop of length 4, 0.26 puts station 1 at 1.04.
    const double length = trail.Path.Length();
    for (int i = 0; i < Trail::kSlots; ++i) {
        const double at = options.stationFractions[i] * length;
        engine::GameObject& o = line.object->CreateChild("Station " + std::to_string(i));
        o.SetPosition(trail.Path.PointAtDistance(at));
        auto& area = o.AddComponent<engine::TriggerArea>();
        area.radius = options.stationRadius;
        area.reportsExits = true;
        // Binds to the path held by the Trail component, not to options.path, which may belong to
        // a temporary that is gone once BuildLine returns.
        area.BindToPath(&trail.Path, at);
        Station& station = o.AddComponent<Station>();
        station.trail = &trail;
        engine::GameObject& money = o.CreateChild("Money");
        station.TrailMoneyTr = &money;
        for (int k = 0; k < 2; ++k) {
            engine::GameObject& pop = money.CreateChild("PopUp " + std::to_string(k));
            pop.SetActive(false);
            auto& anim = pop.AddComponent<engine::Animation>();
            auto& label = pop.AddComponent<engine::WorldText>();
            station.MoneyAnimations.push_back(&anim);
            station.MoneyTexts.push_back(&label);
            line.popUps[i][k] = &anim;
            line.labels[i][k] = &label;
        }
        line.stationObjects[i] = &o;
        line.stations[i] = &station;
        line.stationAreas[i] = &area;
        line.stationDistances[i] = at;
        trail.Stations[i] = &o;
    }
    if (options.show) line.Show();
    return line;
}

int BuiltIndicators::Shown() const {
    // Reads own flags, so it also works while the line itself is hidden. With indicators 0 and 2
    // on, it stores 0 and then returns -2 on reaching 2.
    int shown = -1;
    for (int k = 0; k < Trail::kSlots; ++k) {
        if (!objects[k]->activeSelf()) continue;
        if (shown != -1) return -2;
        shown = k;
    }
    return shown;
}

int BuiltIndicators::Transitions() const {
    int n = 0;
    for (const ShowProbe* p : probes) n += p->shows + p->hides;
    return n;
}

BuiltIndicators AddIndicators(const BuiltLine& line, int prestigeMedals, int finalMedals) {
    BuiltIndicators built;
    Trail& trail = *line.trail;
    auto picture = [](const char* stem, int i) {
        // Pads to two digits: 4 becomes medal_04 and 12 becomes medal_12.
        return std::string(stem) + (i < 10 ? "0" : "") + std::to_string(i);
    };
    for (int k = 0; k < Trail::kSlots; ++k) {
        engine::GameObject& o = line.object->CreateChild("Notification " + std::to_string(k));
        // Hidden before the probe joins, so building the indicator is not counted as a show.
        o.SetActive(false);
        built.probes[k] = &o.AddComponent<ShowProbe>();
        built.objects[k] = &o;
        trail.Notifications[k] = &o;
    }
    built.prestigeMedal = &built.objects[3]->AddComponent<engine::Sprite>();
    built.finalPrestigeMedal = &built.objects[4]->AddComponent<engine::Sprite>();
    trail.prestigeMedal = built.prestigeMedal;
    trail.finalPrestigeMedal = built.finalPrestigeMedal;
    // The lists are replaced, not extended, so a count of zero leaves the trail without pictures.
    trail.PrestigeMedals.clear();
    trail.finalPrestigeMedals.clear();
    for (int i = 0; i < prestigeMedals; ++i) trail.PrestigeMedals.push_back(picture("medal_", i));
    for (int i = 0; i < finalMedals; ++i) trail.finalPrestigeMedals.push_back(picture("final_", i));
    return built;
}

TrailsManager& AddTrailsManager(const std::vector<BuiltLine>& lines, engine::GameObject* goldTrain) {
    engine::GameObject& o = engine::Engine::Get().CreateObject("Trails");
    // Off while the line list and golden train are filled in, so the manager does not wake with an
    // empty list.
    o.SetActive(false);
    TrailsManager& manager = o.AddComponent<TrailsManager>();
    for (const BuiltLine& line : lines) manager.trails.push_back(line.object);
    manager.goldTrain = goldTrain;
    o.SetActive(true);
    return manager;
}

scenes::CityData CityZero() {
    std::string error;
    std::optional<scenes::CityData> city = scenes::LoadCityData(0, error);
    EXPECT_TRUE(city.has_value()) << error;
    // The expectation above records a failure without stopping, so a fallback city is returned
    // instead of reading an empty optional.
    return city ? *city : scenes::FallbackCity(0);
}

void OpenCity(const scenes::CityData& city) {
    auto& engine = engine::Engine::Get();
    const int index = scenes::CitySceneIndex(city.index);
    engine.RegisterScene(index, "City " + std::to_string(city.index),
                         [city](engine::Scene& s) { scenes::BuildCityScene(s, city); });
    engine.LoadScene(index);
}

UiManager& AddWallet(int32_t w) {
    engine::GameObject& o = engine::Engine::Get().CreateObject("Wallet");
    o.SetActive(false);
    UiManager& wallet = o.AddComponent<UiManager>();
    wallet.sceneWorldInd = w;
    o.SetActive(true);
    return wallet;
}

CoinCounter& ListenToCoins(UiManager& wallet, int& calls) {
    engine::GameObject& o = engine::Engine::Get().CreateObject("Coin listener");
    CoinCounter& counter = o.AddComponent<CoinCounter>();
    // The caller owns this integer and must keep it alive for as long as the event can fire.
    counter.calls = &calls;
    engine::Listen<&CoinCounter::OnCoins>(wallet.AddCoinAction, &counter);
    return counter;
}

std::string LineTest::Balance() const { return save_.GetString(keys::Money, "0"); }

}  // namespace quill::test
