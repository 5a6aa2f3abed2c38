/** @file missions_canvas.h The missions window: where every kind of mission progress is reported. */
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

enum class MissionType : int32_t {
    PlayTime = 0,
    UpgradeSpeed = 1,
    UpgradePrice = 2,
    BuildTracks = 3,
    CatchGoldenTrain = 4,
    Tap = 5,
    Prestige = 6,
    LevelUp = 7,
    Boost = 8,
    Upgrade = 9,
    NewBuilding = 10,
    FullLineUpgrade = 11,
    SpendGems = 12,
    GoldPrestige = 13,
    CityUnlock = 14,
    UpgradePriceOrSpeed = 15,
    WhatchAd = 16,
    GemsTrainCollect = 17,
};
inline constexpr int kMissionTypeCount = 18;

/**
 * The missions window of a city scene. Until the missions themselves are built it only counts
 * the progress reported to it, so callers can already report and tests can see what arrived.
 */
class MissionsCanvas : public engine::Component {
  public:
    static inline engine::Handle<MissionsCanvas> instance;

    void Awake() override { instance = this; }
    virtual void AddMissionPoint(MissionType type, float val) { reported[static_cast<size_t>(type)] += val; }

    /** Reports progress where a missions window exists; elsewhere (map, shop) does nothing. */
    static void Report(MissionType type, float val) {
        if (MissionsCanvas* m = instance.Get()) m->AddMissionPoint(type, val);
    }

    std::array<float, kMissionTypeCount> reported{};
};

}  // namespace quill
