/** @file line_fixture.h A hand-built metro line (five trains, five stations) and a clean world to run it in.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "economy/ui_manager.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/train.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"
#include "platform/path/closed_path.h"
#include "platform/store/save_store.h"

namespace quill::test {

/** Puts every process-wide value the lines and the wallet share back to its program-start value. */
void ResetProcessWideValues();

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
class LineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /** The stored balance text ("0" when nothing was ever paid). */
    std::string Balance() const;

    store::MemoryStore save_;

  private:
    store::SaveStore* previous_ = nullptr;
};

}  // namespace quill::test
