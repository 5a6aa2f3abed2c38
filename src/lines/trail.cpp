/** @file trail.cpp Metro lines: movement, counts, prestige factor and station income. */
#include "lines/trail.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/feature_hub.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "lines/train.h"
#include "platform/engine/time.h"
#include "platform/engine/trigger_area.h"

namespace quill {
namespace {

// Drives one line: each frame the boosts give a speed, the speed adds to one travelled distance,
// and the trains are placed from it at fixed gaps along the closed path. Counts and prestige come
// from the save of the city in run.worldInd, and an upgrade raises the stored count before showing
// objects from it. OnEnable prepares what the rest relies on: the path length, the trains'
// components and the factors GetStationIncome multiplies. Income and upgrade prices are kept with
// the bits of their inputs and recomputed when those change.
const save::Line& SavedLine(int32_t trailInd) { return save::LineAt(run.worldInd, trailInd); }

}  // namespace

// City 0 multiplies to 0 and is lifted to 1; city 1 gives 0.85 × 60 = 51. The division w / 20 is
// whole, so the share stays 0.85 through city 19 and rests on its 0.05 floor from city 20: 0.05 ×
// 400 × 60 = 1200.
float Trail::CityFactor(int32_t w) {
    const float a =
        std::clamp(0.85f - static_cast<float>(w / 20), 0.05f, 1.0f) *
        static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(w) * static_cast<uint32_t>(w) * 60u));
    // The square is taken unsigned so that a huge w wraps with a defined result; a negative one
    // ends here as 1.
    return std::max(1.0f, std::ceil(a));
}

// Runs at each showing of the line, so everything cached here is refreshed then. The path length
// comes first because MoveTrains spaces the trains by it.
void Trail::OnEnable() {
    PathDist = Path.Length();
    UpdateTrainsCount();
    UpdateStationsCount();
    UpdatePrestige();
    for (int i = 0; i < kSlots; ++i) Trains[i] = TrainsTr[i] ? TrainsTr[i]->GetComponent<Train>() : nullptr;
    HideNotifications();
    tempNum = CityFactor(run.worldInd);
    // A stored factor that is not a number (only a damaged save holds one) counts as missing.
    auto remote = [](float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.01f, 100000.0f); };
    const save::Boot& boot = save::Game().boot;
    RemoteIncomeMult = remote(boot.RemoteMoneyMult);
    RemoteSpeedMult = remote(boot.TrainsSpeedMult);
    // A train's area sweeps from where it stands when it is shown (TriggerArea::OnEnable).
    for (int i = 0; i < kSlots; ++i)
        trainAreas_[i] = TrainsTr[i] ? TrainsTr[i]->GetComponent<engine::TriggerArea>() : nullptr;
    // Puts the trains on the path at once instead of waiting for the first Update; needs PathDist
    // and trainAreas_ from above.
    MoveTrains();
}

void Trail::UpdateTrainsCount() {
    for (int i = 0; i < kSlots; ++i) {
        const int32_t count = SavedLine(TrailInd).TrainsCount;
        if (TrainsTr[i]) TrainsTr[i]->SetActive(i < count);
    }
}

void Trail::UpdateStationsCount() {
    for (int i = 0; i < kSlots; ++i) {
        const int32_t count = SavedLine(TrailInd).StationsCount;
        if (Stations[i]) Stations[i]->SetActive(i < count);
    }
}

// Doubles the stored prestige within 1 to 1000: 0 gives 1, 3 gives 6, 500 and more give 1000. The
// 64-bit product keeps the doubling from overflowing before the clamp.
void Trail::UpdatePrestige() {
    const int32_t p = SavedLine(TrailInd).Prestige;
    const int64_t doubled = 2 * static_cast<int64_t>(p);
    PrestigeMultiplaier = static_cast<int32_t>(std::clamp<int64_t>(doubled, 1, 1000));
}

// Takes no money and applies no cap; both are up to the caller. Without an editable saved line the
// count stays as it was and the trains are merely shown again.
void Trail::AddMetro() {
    hub::PlaySound(SoundCue::UpgradeSound);
    if (save::Line* line = save::EditLine(run.worldInd, TrailInd)) ++line->TrainsCount;
    UpdateTrainsCount();
}

void Trail::AddStation() {
    hub::PlaySound(SoundCue::UpgradeSound);
    if (save::Line* line = save::EditLine(run.worldInd, TrailInd)) ++line->StationsCount;
    UpdateStationsCount();
}

// What one pass of one train pays. Every value read below must also be in factors, or a change to
// it would keep paying the old income.
MoneyValue Trail::GetStationIncome() const {
    const std::array<uint32_t, 8> factors{std::bit_cast<uint32_t>(run.IncomeBonusRvMultiplaier),
                                          std::bit_cast<uint32_t>(run.OveralProfitBonus),
                                          std::bit_cast<uint32_t>(run.IncomeMultiplaier),
                                          std::bit_cast<uint32_t>(RemoteIncomeMult),
                                          std::bit_cast<uint32_t>(tempNum),
                                          static_cast<uint32_t>(TrailInd),
                                          static_cast<uint32_t>(PrestigeMultiplaier),
                                          static_cast<uint32_t>(run.worldInd)};
    // Compared word by word in registers: this runs at every payment, a library compare costs more.
    uint32_t differ = 0;
    for (size_t k = 0; k < factors.size(); ++k) differ |= factors[k] ^ incomeMemo_.factors[k];
    if (incomeMemo_.valid && differ == 0) return incomeMemo_.income;
    // The rewarded bonus can only raise income, never cut it, and by 100 times at most.
    const float r = std::clamp(run.IncomeBonusRvMultiplaier, 1.0f, 100.0f);
    // Whole steps of the profit bonus, as an int32 (saturating for a damaged "OverallProfit").
    const float a =
        static_cast<float>(SaturatingToInt32(std::floor(std::max(1.0f, run.OveralProfitBonus + 0.98f))));
    // For example, in city 1 (51), on the line with index 2 (3) and at prestige 1 (2), with the
    // other factors at 1, a pass is worth 51 × 3 × 2 = 306.
    const float x =
        RemoteIncomeMult * (run.IncomeMultiplaier * r * a * tempNum * static_cast<float>(TrailInd + 1) *
                            static_cast<float>(PrestigeMultiplaier));
    const int32_t b = SaturatingToInt32(std::floor(x));
    // At least 1 goes into the reduction, so tiny factors cannot bring the amount down to 0.
    incomeMemo_ = {factors, ThreeDigitReduction({std::max(b, 1), run.worldInd}).money, true};
    return incomeMemo_.income;
}

void Trail::RotationUpdate(engine::Vec3 RotateAt, engine::GameObject& TrainTr) const {
    const engine::Vec3 at = TrainTr.position();
    const float angle = std::atan2(RotateAt.y - at.y, RotateAt.x - at.x) * engine::kRadToDeg;
    const float t = std::min(curSpeed * 10.0f, 1.0f);
    TrainTr.SetRotation(engine::SlerpAngle(TrainTr.rotation(), angle, t));
}

void Trail::PlayMoneyPS() {
    for (auto* ps : MoneyPS)
        if (ps) ps->Play();
}

void Trail::HideNotifications() {
    for (auto* n : Notifications)
        if (n) n->SetActive(false);
}

// Chooses one indicator: while an upgrade is left, the number of affordable ones (0 to 2), and
// once trains and stations are full, a medal.
void Trail::UpdateNotification() {
    const save::Line& saved = SavedLine(TrailInd);
    const int32_t trains = saved.TrainsCount;
    const int32_t stations = saved.StationsCount;
    const int32_t prestige = saved.Prestige;
    size_t chosen = 0;
    // Clamps the index to the list, so a prestige beyond the last picture reuses that one; an
    // empty list gives null and the sprite keeps its art.
    auto pick = [](const std::vector<std::string>& pictures, int32_t index) -> const std::string* {
        if (pictures.empty()) return nullptr;
        return &pictures[static_cast<size_t>(
            std::clamp<int32_t>(index, 0, static_cast<int32_t>(pictures.size()) - 1))];
    };
    if (trains < rules::kTrainsPerLine || stations < rules::kStationsPerLine) {
        // The prices of CostsData::MetrosUpgPrice and StationUpgPrice, worked out again only when
        // what they are made of changed (a station count read as 1 where it is absent prices as
        // the 0 they read: both mean the line's first station).
        const formula::PriceFactors f = formula::PriceFactors::Stored();
        const int32_t w = run.worldInd;
        auto price = [&](PriceMemo& memo, int32_t count, auto formula) {
            const std::array<uint32_t, 5> inputs{
                std::bit_cast<uint32_t>(f.worldCurve), std::bit_cast<uint32_t>(f.overallProfit),
                static_cast<uint32_t>(w), static_cast<uint32_t>(count), static_cast<uint32_t>(prestige)};
            // TrailInd is not among the inputs: each memo belongs to one line, whose index must
            // stay the same.
            if (!memo.valid || memo.inputs != inputs)
                memo = {inputs, formula(f, w, TrailInd, count, prestige), true};
            return memo.price;
        };
        int k = 0;
        if (trains < rules::kTrainsPerLine &&
            !UiManager::IsMoreThenMoney(price(trainPrice_, trains, &CostsData::MetrosUpgPriceFor)))
            ++k;
        if (stations < rules::kStationsPerLine &&
            !UiManager::IsMoreThenMoney(price(stationPrice_, stations, &CostsData::StationUpgPriceFor)))
            ++k;
        chosen = static_cast<size_t>(k);
    } else if (prestige <= rules::kLastPrestigeOffer) {
        if (const std::string* art = pick(PrestigeMedals, prestige); art && prestigeMedal)
            prestigeMedal->art = *art;
        chosen = 3;
    } else {
        if (const std::string* art = pick(finalPrestigeMedals, prestige - 3); art && finalPrestigeMedal)
            finalPrestigeMedal->art = *art;
        chosen = 4;
    }
    engine::GameObject* show = Notifications[chosen];
    // The medal art is already set by now, so an indicator that is showing still gets its new
    // picture before this return.
    if (show && show->activeSelf()) return;
    HideNotifications();
    if (show) show->SetActive(true);
}

// Repeated taps don't add up: each sets the boost back to 3.
void Trail::AddTapSpeed(bool /*PlayHaptics: haptics come from the touch handler*/) {
    hub::AddMissionPoint(MissionType::Tap, 1.0f);
    hub::TutorialNextState(0);  // the step that asks for a tap on a train is done
    tapSpeed = 3.0f;
    // Two of these routines running together would each lower tapSpeed, and the boost would fade
    // twice as fast.
    if (ReduceTapSpeedCoroutine) StopRoutine(ReduceTapSpeedCoroutine);
    ReduceTapSpeedCoroutine = StartRoutine(ReduceTapSpeed());
    for (auto* train : Trains)
        if (train && train->TrainTapPS && train->gameObject().activeInHierarchy()) train->TrainTapPS->Play();
}

// Loses 0.5 a second, so 3 reaches 1 after 4 seconds. The last step may land just under 1, which
// the clamp in Update hides, as it does the initial 0.
engine::Routine Trail::ReduceTapSpeed() {
    while (tapSpeed > 1.0f) {
        tapSpeed -= 0.5f * engine::Time::deltaTime;
        co_await engine::NextFrame{};
    }
}

void Trail::Update() {
    curSpeed = RemoteSpeedMult * (run.SpeedMultiplaier * std::clamp(tapSpeed, 1.0f, 100.0f) *
                                  std::clamp(run.SpeedBonus, 1.0f, 100.0f));
    const double step = static_cast<double>(engine::Time::deltaTime * curSpeed);
    if (std::isfinite(step)) CurPosition += step;  // a broken factor stops the trains, never the game
    MoveTrains();
}

void Trail::MoveTrains() {
    // Every slot moves, shown or not, so a train bought later appears in its place in the row.
    for (int i = 0; i < kSlots; ++i) {
        engine::GameObject* tr = TrainsTr[i];
        if (!tr) continue;
        // Slot i trails the lead by i fifths of the path: on a path of 10 the offsets are 0, -2,
        // -4. Early distances are therefore negative, and PointAtDistance has to wrap them.
        const double d = CurPosition + static_cast<double>(PathDist * -0.2f * static_cast<float>(i));
        tr->SetPosition(Path.PointAtDistance(d));
        // Must follow SetPosition, since RotationUpdate takes the heading from the train's current
        // position.
        RotationUpdate(Path.PointAtDistance(d + kLookAhead), *tr);
        if (engine::TriggerArea* area = trainAreas_[i]) area->MoveAlongPath(&Path, d);
    }
}

}  // namespace quill
