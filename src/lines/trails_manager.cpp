/** @file trails_manager.cpp The lines manager and the golden train run. */
#include "lines/trails_manager.h"

#include <algorithm>
#include <cmath>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "lines/trail.h"
#include "lines/trails_mask.h"
#include "platform/device/random.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool trailsManagerResetRegistered =
    engine::ProcessValues::Register([] { TrailsManager::instance.Reset(); });

// Fills only as many entries as both lists have, so trailsCs must already have its size. Runs
// ahead of Start, which reads these components.
void TrailsManager::Awake() {
    instance = this;
    for (size_t i = 0; i < trails.size() && i < trailsCs.size(); ++i)
        trailsCs[i] = trails[i] ? trails[i]->GetComponent<Trail>() : nullptr;
}

void TrailsManager::Start() {
    UpdateTrails();
    StartRoutine(GoldTrainCoroutine());
    // Comes after UpdateTrails because showing a line runs Trail::OnEnable, which hides its
    // indicators.
    UpdateNotifications();
}

int32_t TrailsManager::StoredTracks() const { return save::CityAt(run.worldInd).Tracks; }

void TrailsManager::UpdateTrails() {
    for (size_t i = 0; i < trails.size(); ++i)
        if (trails[i]) trails[i]->SetActive(static_cast<int32_t>(i) < StoredTracks());
}

// Reveals the newest line. The caller must have raised the stored track count already: the loop
// ends with k at the last line within it, or at -1 when there is none.
void TrailsManager::AddTrail() {
    int k = -1;
    for (size_t i = 0; i < trails.size(); ++i) {
        if (static_cast<int32_t>(i) >= StoredTracks()) break;
        if (trails[i]) trails[i]->SetActive(true);
        k = static_cast<int>(i);
    }
    if (k < 0 || !trailsCs[static_cast<size_t>(k)]) return;
    Trail& line = *trailsCs[static_cast<size_t>(k)];
    if (TrailsMask* mask = TrailsMask::instance.Get())
        mask->StartMask(line.onLeftSide, line.gameObject().GetComponent<engine::PathLine>(), line.shadow,
                        line.shadow3d, &line);
}

// A line still being revealed by the mask is passed over, so no indicator appears above it early.
void TrailsManager::UpdateNotifications() {
    const TrailsMask* mask = TrailsMask::instance.Get();
    for (Trail* t : trailsCs)
        if (t && !(mask && mask->IsRevealing(t))) t->UpdateNotification();
}

void TrailsManager::BoostAllTrains() {
    // Hidden lines are left out, as a boost would also count a tap mission point for each of them.
    for (size_t i = 0; i < trails.size() && i < trailsCs.size(); ++i)
        if (trails[i] && trails[i]->activeSelf() && trailsCs[i]) trailsCs[i]->AddTapSpeed(false);
}

void TrailsManager::PlayMoneyPS() {
    for (Trail* t : trailsCs)
        if (t) t->PlayMoneyPS();
}

// Hides only the object: the routine below keeps counting the lap, and goldPath stays set until
// that lap ends.
void TrailsManager::HideGoldenTrain() {
    if (goldTrain) goldTrain->SetActive(false);
}

// Endless: waits 13 to 15 seconds, then runs one lap at 2 units a second whatever the line's own
// speed. A path of 40 takes about 20 seconds, and the next wait starts after it.
engine::Routine TrailsManager::GoldTrainCoroutine() {
    for (;;) {
        co_await engine::WaitSeconds{static_cast<float>(device::Random::RangeInclusive(13, 15))};
        const int32_t count = StoredTracks();
        // The lower limit of 1 keeps the range from being empty when no track is stored.
        const int32_t chosen = device::Random::Range(0, std::max(1, count));
        Trail* line = chosen >= 0 && chosen < static_cast<int32_t>(trailsCs.size())
                          ? trailsCs[static_cast<size_t>(chosen)]
                          : nullptr;
        if (!line || !goldTrain) continue;
        const path::ClosedPath* path = &line->Path;
        const double pathDist = path->Length();
        double position = 0.0;
        // Points into the line itself, so that line has to outlive the run.
        goldPath = path;
        ++goldRuns;
        goldTrain->SetActive(true);
        hub::PlaySound(SoundCue::BellSound);
        while (position < path->Length()) {
            position += 2.0 * engine::Time::deltaTime;
            goldPosition = position;
            // Runs from minus one lap up to 0, which on a closed path covers the same points as 0
            // to a full lap.
            const engine::Vec3 at = path->PointAtDistance(position - pathDist);
            goldTrain->SetPosition(at);
            const engine::Vec3 ahead = path->PointAtDistance(position - pathDist + Trail::kLookAhead);
            const float angle = std::atan2(ahead.y - at.y, ahead.x - at.x) * engine::kRadToDeg;
            // Turns by a share of the frame time: a third at 60 frames a second, all the way from
            // 0.05 seconds up.
            goldTrain->SetRotation(engine::SlerpAngle(goldTrain->rotation(), angle,
                                                      std::min(20.0f * engine::Time::deltaTime, 1.0f)));
            co_await engine::NextFrame{};
        }
        goldTrain->SetActive(false);
        goldPath = nullptr;
    }
}

}  // namespace quill
