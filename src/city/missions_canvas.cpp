/** @file missions_canvas.cpp The missions window: progress, claims, skips and the badge. */
#include "city/missions_canvas.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>

#include "city/mission_outlook.h"
#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/pop_animation.h"

namespace quill {
namespace {

[[maybe_unused]] const bool missionsCanvasResetRegistered =
    engine::ProcessValues::Register([] { MissionsCanvas::instance.Reset(); });

// An empty handle is ignored, which lets a component without widgets run the same refresh code.
void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

/** n as plain decimal text: 100, 25.5. */
std::string PlainNumber(float n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

}  // namespace

// The refresh comes before the canvas is hidden and is needed even without a window, since it
// stores a first mission for each unset slot. Only the canvas is disabled, so the component goes
// on counting.
void MissionsCanvas::Awake() {
    instance = this;
    hub::AttachMissions(this);
    if (missions.empty()) spdlog::error("The missions window has no missions");
    UpdateChallenges();
    if (ui::Canvas* c = thisCanvas.Get()) c->SetEnabled(false);
}

// After every component of the scene woke (the city's buildings count theirs in Awake).
void MissionsCanvas::Start() { ReplaceStalledMissions(); }

void MissionsCanvas::Update() {
    if (!Offers()) return;
    sinceStallCheck_ += engine::Time::deltaTime;
    if (sinceStallCheck_ < kStallCheckSeconds) return;
    sinceStallCheck_ = 0.0f;
    ReplaceStalledMissions();
}

bool MissionsCanvas::CanMoveOn(int32_t index, float progress) const {
    return mission_outlook::CanProgressHere(missions[static_cast<size_t>(index)], progress);
}

int32_t MissionsCanvas::ChooseFrom(int32_t s, int32_t from) {
    const auto n = static_cast<int32_t>(missions.size());
    if (n == 0 || !Offers()) return from;
    // The slot's own rotation first: every third mission, as claims and skips walk it.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t index = (from + 3 * k) % n;
        if (CanMoveOn(index, 0.0f)) return index;
    }
    // Then any mission of the list that no other slot shows.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t index = (from + k) % n;
        bool held = false;
        for (int32_t o = 0; o < kSlots; ++o)
            held = held || (o != s && save::Game().missions[o].Index == index);
        if (!held && CanMoveOn(index, 0.0f)) return index;
    }
    return from;
}

void MissionsCanvas::ReplaceStalledMissions() {
    if (!Offers() || missions.empty()) return;
    bool replaced = false;
    for (int32_t s = 0; s < kSlots; ++s) {
        const int32_t i = SlotMission(s);
        if (IsComplete(s) || CanMoveOn(i, save::Game().missions[s].Value)) continue;
        MoveOn(s);
        replaced = true;
    }
    if (replaced) {
        if (IsShown())
            UpdateChallenges();
        else
            UpdateMissionsNotification();
    }
}

bool MissionsCanvas::IsShown() const {
    const ui::Canvas* c = thisCanvas.Get();
    return c && c->enabled();
}

static_assert(MissionsCanvas::kSlots == keys::kMissionSlots, "a key for every mission slot");

int32_t MissionsCanvas::SlotMission(int32_t s) {
    if (s < 0 || s >= kSlots) return -1;  // no such slot
    const int32_t stored = save::Game().missions[s].Index;
    if (stored >= 0 && stored < static_cast<int32_t>(missions.size())) return stored;
    // Unset, or a list that has since become shorter: the slot starts again with its first mission.
    if (missions.empty()) return -1;
    const int32_t first = ChooseFrom(s, s % static_cast<int32_t>(missions.size()));
    save::Game().missions[s].Index = first;
    return first;
}

bool MissionsCanvas::IsComplete(int32_t s) {
    const int32_t i = SlotMission(s);
    if (i < 0) return false;
    const float v = save::Game().missions[s].Value;
    return v / missions[static_cast<size_t>(i)].neededValue >= 1.0f;
}

void MissionsCanvas::AddMissionPoint(MissionType type, float val) {
    auto& slots = save::Game().missions;
    for (int32_t s = 0; s < kSlots; ++s) {
        const int32_t i = slots[s].Index;
        if (i < 0 || i >= static_cast<int32_t>(missions.size())) continue;
        if (missions[static_cast<size_t>(i)].missionType != type) continue;
        const float progress = slots[s].Value + val;
        slots[s].Value = progress;
        // The point may have used up what the mission needs here (the last building, the last
        // fare level): an unfinished one that cannot go on makes way at once.
        if (Offers() && !IsComplete(s) && !CanMoveOn(i, progress)) MoveOn(s);
        if (IsShown())
            UpdateChallenges();
        else
            UpdateMissionsNotification();
    }
}

void MissionsCanvas::UpdateChallenges() {
    if (missions.empty()) return;
    int count = 0;
    for (int32_t s = 0; s < kSlots; ++s) {
        const int32_t i = SlotMission(s);
        const Mission& m = missions[static_cast<size_t>(i)];
        ChallengeContainer& row = challenges[static_cast<size_t>(s)];
        if (l10n::LocalizedText* name = row.name.Get())
            name->SetTerm(m.missionLocalizationId, MissionTextParams(m));
        const float v = save::Game().missions[s].Value;
        const float n = m.neededValue;
        const float c = std::clamp(v, 0.0f, n);
        if (ui::Text* t = row.sliderText.Get())
            t->text = std::to_string(static_cast<int64_t>(c)) + "/" + PlainNumber(n);
        if (ui::Image* bar = row.slider.Get()) bar->fillAmount = c / n;
        if (ui::Text* gems = row.gemsCount.Get()) gems->text = std::to_string(2 * int64_t{m.reward});
        const bool complete = v / n >= 1.0f;
        SetShown(row.claimBut, complete);
        SetShown(row.completeIcon, complete);
        SetShown(row.skipBut, !complete);
        SetShown(row.incompleteIcon, !complete);
        if (complete) ++count;
    }
    ShowBadge(count);
}

void MissionsCanvas::UpdateMissionsNotification() {
    if (missions.empty()) return;
    int count = 0;
    for (int32_t s = 0; s < kSlots; ++s)
        if (IsComplete(s)) ++count;
    ShowBadge(count);
}

// At zero the badge is hidden and its old number stays in the text, unseen.
void MissionsCanvas::ShowBadge(int count) {
    engine::GameObject* badge = Notification.Get();
    if (!badge) return;
    badge->SetActive(count > 0);
    if (ui::Text* t = NotificationsCount.Get(); t && count > 0) t->text = std::to_string(count);
}

void MissionsCanvas::ShowCanvas() {
    hub::PlaySound(SoundCue::ClickSound);
    if (ui::Canvas* c = thisCanvas.Get()) c->SetEnabled(true);
    UpdateChallenges();
}

void MissionsCanvas::CloseCanvas() {
    hub::PlaySound(SoundCue::ClickSound);
    if (ui::Canvas* c = thisCanvas.Get()) c->SetEnabled(false);
    hub::RequestIntersectional();
}

void MissionsCanvas::MoveOn(int32_t s) {
    const int32_t i = SlotMission(s);
    save::Mission& slot = save::Game().missions[s];
    // Set before choosing, so the choice sees the slot's progress start again at 0.
    slot.Value = 0.0f;
    slot.Index = ChooseFrom(s, (i + 3) % static_cast<int32_t>(missions.size()));
}

void MissionsCanvas::ClaimMission(int32_t ind) {
    // The claim button shows only for a finished mission; a stray call (a double click in one
    // frame, a script) must not pay twice or pay for an unfinished one.
    if (ind < 0 || ind >= kSlots || missions.empty() || !IsComplete(ind)) return;
    haptics::Play(haptics::Preset::LightImpact);
    AnalyticsEvents::ReportMissionComplete();
    // Looked up before MoveOn, after which the slot already points to the next mission.
    const Mission& m = missions[static_cast<size_t>(SlotMission(ind))];
    if (UiManager* wallet = UiManager::instance.Get()) wallet->AddGemsFunc(2 * m.reward);
    hub::PlaySound(SoundCue::GemsSound);
    // Zeroing the progress is what makes a second claim fail the IsComplete check above.
    MoveOn(ind);
    UpdateChallenges();
    if (engine::GameObject* sparkles = sparcklesParent[static_cast<size_t>(ind)].Get()) {
        for (size_t k = 0; k < sparkles->ChildCount(); ++k)
            if (auto* pop = sparkles->Child(k)->GetComponent<ui::PopAnimation>()) pop->Play();
    }
    if (ui::PopAnimation* gems = gemsAnimations[static_cast<size_t>(ind)].Get()) gems->Play();
}

void MissionsCanvas::SkipMission(int32_t ind) {
    if (ind < 0 || ind >= kSlots || missions.empty()) return;
    hub::PlaySound(SoundCue::ClickSound);
    // Set before asking: a video service may grant the reward before the request returns.
    skipMissionInd = ind;
    // The slot does not move on here; that happens in SkipMissionRv, when the reward is granted.
    hub::ShowRewardedAd(BoundReward(this, &MissionsCanvas::SkipMissionRv), AnalyticsEvents::RvSkipMission);
    haptics::Play(haptics::Preset::LightImpact);
}

void MissionsCanvas::SkipMissionRv() {
    if (missions.empty()) return;
    // The field is public, so it is forced into 0 to 2 before it is used as a slot.
    const int32_t s = std::clamp(skipMissionInd, 0, kSlots - 1);
    MoveOn(s);
    skipMissionInd = 0;
    UpdateChallenges();
}

}  // namespace quill
