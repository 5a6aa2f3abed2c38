/** @file line_fixture.h A hand-built metro line (five trains, five stations) and a clean world to run it in.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/ui_manager.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "lines/train.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"
#include "platform/path/closed_path.h"
#include "platform/store/save_store.h"
#include "scenes/city_data.h"
#include "support/fresh_game.h"
#include "support/process_state.h"

namespace quill::test {

/** A square loop with its lower left corner at origin; its length is 4 × side. */
path::ClosedPath SquarePath(engine::Vec2 origin, float side);
/** A circle sampled with that many straight segments. */
path::ClosedPath CirclePath(engine::Vec2 centre, float radius, int segments = 64);

struct LineOptions {
    int32_t trailInd = 0;
    path::ClosedPath path = SquarePath({0.0f, 0.0f}, 1.0f);
    /** Where the stations stand, as fractions of the loop; off the trains' start points on purpose. */
    std::array<double, Trail::kSlots> stationFractions{0.07, 0.26, 0.49, 0.71, 0.93};
    float trainRadius = 0.05f;
    float stationRadius = 0.05f;
    int shadowLayers = 3;
    /** Show the line at once (runs its enabling steps); otherwise call Show() later. */
    bool show = true;
};

/** The objects of one line, built the way a city scene holds them. */
struct BuiltLine {
    engine::GameObject* object = nullptr;
    Trail* trail = nullptr;
    std::array<engine::GameObject*, Trail::kSlots> trainObjects{};
    std::array<Train*, Trail::kSlots> trains{};
    std::array<engine::TriggerArea*, Trail::kSlots> trainAreas{};
    std::array<engine::GameObject*, Trail::kSlots> stationObjects{};
    std::array<Station*, Trail::kSlots> stations{};
    std::array<engine::TriggerArea*, Trail::kSlots> stationAreas{};
    /** Travelled distance of each station along the path. */
    std::array<double, Trail::kSlots> stationDistances{};
    std::array<std::array<engine::Animation*, 2>, Trail::kSlots> popUps{};
    std::array<std::array<engine::WorldText*, 2>, Trail::kSlots> labels{};

    /** Shows the line object, which runs the line's enabling steps. */
    void Show() const { object->SetActive(true); }
    /** The distance train slot i stands at, computed the way the line places it. */
    double TrainDistance(int i) const;
    /** Distance past a station at which a train has left it (both radii). */
    double ExitReach() const;
};

/** Builds a line in the active scene (or the persistent one). The line object starts hidden unless
 * options.show. */
BuiltLine BuildLine(const LineOptions& options = {});

/** Counts how often its object comes into view and leaves it: an indicator hidden and shown again
 * in one frame shows up here even though it looks unchanged afterwards. */
class ShowProbe : public engine::Component {
  public:
    ShowProbe() { SkipFrameCalls(); }
    int shows = 0;
    int hides = 0;
    void OnEnable() override { ++shows; }
    void OnDisable() override { ++hides; }
};

/** The five indicators of a line, with the medal slots of indicators 3 and 4 and a probe on each. */
struct BuiltIndicators {
    std::array<engine::GameObject*, Trail::kSlots> objects{};
    std::array<ShowProbe*, Trail::kSlots> probes{};
    engine::Sprite* prestigeMedal = nullptr;
    engine::Sprite* finalPrestigeMedal = nullptr;

    /** The one indicator switched on (its own flag), -1 when none is, -2 when more than one is. */
    int Shown() const;
    /** Every show and hide of the five seen so far. */
    int Transitions() const;
};

/**
 * Gives a line its five indicators, all hidden, as the scene builder does: `prestigeMedals`
 * pictures "medal_00", "medal_01", ... for indicator 3 and `finalMedals` pictures "final_00", ...
 * for indicator 4.
 */
BuiltIndicators AddIndicators(const BuiltLine& line, int prestigeMedals = 13, int finalMedals = 1);

/** A lines manager over these lines (in line order) and that golden train, woken as its scene wakes
 * it; it starts with the next frame. */
TrailsManager& AddTrailsManager(const std::vector<BuiltLine>& lines, engine::GameObject* goldTrain = nullptr);

/** City 0 as its data file lays it out (the test fails when the file cannot be read). */
scenes::CityData CityZero();
/** Registers a city scene built from that data under its build index and opens it (outside a frame:
 * at once). Its components start with the next frame. */
void OpenCity(const scenes::CityData& city);

/** A wallet for the city w, created the way its scene creates it (its city set before it wakes). */
UiManager& AddWallet(int32_t w = 0);

/** Counts coin events through a counter that outlives the listener. */
class CoinCounter : public engine::Component {
  public:
    int* calls = nullptr;
    void OnCoins() {
        if (calls) ++*calls;
    }
};
/** Creates a counter object listening to the wallet's coin event. */
CoinCounter& ListenToCoins(UiManager& wallet, int& calls);

/** A fresh engine, a fresh in-memory save and program-start shared values for every test. */
class LineTest : public FreshGameTest {
  protected:
    /** The stored balance text ("0" when nothing was ever paid). */
    std::string Balance() const;
};

}  // namespace quill::test
