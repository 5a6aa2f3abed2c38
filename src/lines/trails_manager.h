/** @file trails_manager.h TrailsManager: which lines of a city exist, their indicators, and the golden train.
 */
#pragma once

#include <array>
#include <vector>

#include "core/game_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/path/closed_path.h"

namespace quill {

class Trail;

class TrailsManager : public engine::Component {
  public:
    static inline engine::Handle<TrailsManager> instance;

    // --- Scene data ---
    std::vector<engine::GameObject*> trails;
    engine::GameObject* goldTrain = nullptr;

    std::array<Trail*, rules::kLinesPerCity> trailsCs{};

    /** Where the running golden train is (for tests and the map view); null between runs. */
    const path::ClosedPath* goldPath = nullptr;
    double goldPosition = 0.0;
    int goldRuns = 0;

    void UpdateTrails();
    void AddTrail();
    void UpdateNotifications();
    void BoostAllTrains();
    void PlayMoneyPS();
    void HideGoldenTrain();
    engine::Routine GoldTrainCoroutine();

    void Awake() override;
    void Start() override;
    void Update() override { UpdateNotifications(); }

  private:
    int32_t StoredTracks() const;
};

}  // namespace quill
