/** @file trail.h Trail: one metro line of a city, moving its trains and paying at its stations. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_rules.h"
#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/visuals.h"
#include "platform/path/closed_path.h"

namespace quill::engine {
class TriggerArea;
}

namespace quill {

class Train;

class Trail : public engine::Component {
  public:
    static constexpr int kSlots = rules::kTrainsPerLine;
    static_assert(rules::kStationsPerLine == kSlots);
    /** How far ahead of a train its heading is taken. */
    static constexpr float kLookAhead = 0.1f;

    // --- Scene data ---
    int32_t TrailInd = 0;
    bool onLeftSide = true;
    path::ClosedPath Path;
    /** The line's extruded and flat shadow drawings (its own drawing is the PathLine on its object). */
    engine::PathLine* shadow3d = nullptr;
    engine::PathLine* shadow = nullptr;
    std::array<engine::GameObject*, kSlots> TrainsTr{};
    std::array<engine::GameObject*, kSlots> Stations{};
    std::vector<engine::ParticleEffect*> MoneyPS;
    /** Indicators above the line: 0, 1 or 2 affordable upgrades, the next medal, the final medal. */
    std::array<engine::GameObject*, kSlots> Notifications{};
    /** Medal pictures (art names) of the indicators 3 and 4, and the sprites that show them. */
    std::vector<std::string> PrestigeMedals;
    engine::Sprite* prestigeMedal = nullptr;
    std::vector<std::string> finalPrestigeMedals;
    engine::Sprite* finalPrestigeMedal = nullptr;

    // --- State ---
    /**
     * Travelled distance of the lead train; grows for as long as the scene runs. Kept in double:
     * a float stops advancing once it is large (at 2^24 a frame's step of a few units is lost),
     * which a long session at full speed would reach.
     */
    double CurPosition = 0.0;
    float PathDist = 0.0f;
    std::array<Train*, kSlots> Trains{};
    int32_t PrestigeMultiplaier = 1;
    float curSpeed = 0.0f;
    float tapSpeed = 0.0f;
    float tempNum = 1.0f;
    float RemoteIncomeMult = 1.0f;
    float RemoteSpeedMult = 1.0f;
    engine::RoutineHandle ReduceTapSpeedCoroutine;

    // --- Operations ---
    MoneyValue GetStationIncome() const;
    void RotationUpdate(engine::Vec3 RotateAt, engine::GameObject& TrainTr) const;
    void UpdateTrainsCount();
    void UpdateStationsCount();
    void UpdatePrestige();
    /** One more train bought: raises the stored count and shows the new train at once. */
    void AddMetro();
    /** One more station bought: raises the stored count and shows the new station at once. */
    void AddStation();
    void PlayMoneyPS();
    /** Picks the indicator for what the line offers now; shows it without flicker. */
    void UpdateNotification();
    void HideNotifications();
    /** A tap on the line: its trains run three times as fast and slow back over four seconds. */
    void AddTapSpeed(bool PlayHaptics);
    engine::Routine ReduceTapSpeed();

    /** The city factor of station income for city w: 1 for the first city, 51 × w² after it. */
    static float CityFactor(int32_t w);

    void OnEnable() override;
    void Update() override;

  private:
    void MoveTrains();
    /** The trains' trigger areas, found once when the line is enabled (moved every frame). */
    std::array<engine::TriggerArea*, kSlots> trainAreas_{};
    /** The last station income and the bits of every factor it came from: stations pay it over
     *  and over while nothing changes. */
    struct IncomeMemo {
        std::array<uint32_t, 8> factors{};
        MoneyValue income;
        bool valid = false;
    };
    mutable IncomeMemo incomeMemo_;
    /** A line upgrade's price and the bits of what it came from (curve, profit, city, count, prestige). */
    struct PriceMemo {
        std::array<uint32_t, 5> inputs{};
        MoneyValue price;
        bool valid = false;
    };
    PriceMemo trainPrice_;
    PriceMemo stationPrice_;
};

}  // namespace quill
