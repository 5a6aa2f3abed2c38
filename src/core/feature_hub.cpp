/** @file feature_hub.cpp The receivers of the current scene's features. */
#include "core/feature_hub.h"

#include "platform/engine/process_values.h"

namespace quill::hub {
namespace {

// Forwards calls from features to whichever receiver of the current scene is attached, holding one
// handle for each kind. Every call asks its handle for the receiver again and does nothing when
// Get returns null, so callers need no check of their own. The Attach functions fill the slots,
// and the process-wide reset empties them.
struct Receivers {
    engine::Handle<MissionReceiver> missions;
    engine::Handle<TutorialReceiver> tutorial;
    engine::Handle<SoundReceiver> sounds;
    engine::Handle<HudReceiver> hud;
    engine::Handle<VideoReceiver> videos;
};

Receivers receivers;

[[maybe_unused]] const bool featureHubResetRegistered =
    engine::ProcessValues::Register([] { receivers = Receivers{}; });

}  // namespace

void AddMissionPoint(MissionType type, float val) {
    if (MissionReceiver* m = receivers.missions.Get()) m->AddMissionPoint(type, val);
}

void TutorialNextState(int32_t state) {
    if (TutorialReceiver* t = receivers.tutorial.Get()) t->NextState(state);
}

void PlaySound(SoundCue cue) {
    if (SoundReceiver* s = receivers.sounds.Get()) s->Play(cue);
}

void HudInfinityLevelEvent(const MoneyValue& cost) {
    if (HudReceiver* h = receivers.hud.Get()) h->InfinityLevelEvent(cost);
}

void HudUpdateOverallProfit() {
    if (HudReceiver* h = receivers.hud.Get()) h->UpdateOverallProfit();
}

// The result says only whether a HUD was there to take the level.
bool HudSetLevelTest(int32_t level) {
    HudReceiver* h = receivers.hud.Get();
    if (!h) return false;
    h->SetLevelTest(level);
    return true;
}

bool ShowRewardedAd(RvRewardFunc rewardFunc, std::string_view analiticsKey) {
    VideoReceiver* v = receivers.videos.Get();
    if (!v) return false;
    // The reward is moved on only once a receiver is found; on false it is dropped without being
    // run, so the caller must grant it.
    v->ShowRewardedAd(std::move(rewardFunc), analiticsKey);
    return true;
}

void RequestIntersectional() {
    if (VideoReceiver* v = receivers.videos.Get()) v->RequestIntersectional();
}

// Attaching replaces the handle held before, so there is no list of receivers and a report reaches
// one at most.
void AttachMissions(engine::Handle<MissionReceiver> receiver) { receivers.missions = std::move(receiver); }
void AttachTutorial(engine::Handle<TutorialReceiver> receiver) { receivers.tutorial = std::move(receiver); }
void AttachSounds(engine::Handle<SoundReceiver> receiver) { receivers.sounds = std::move(receiver); }
void AttachHud(engine::Handle<HudReceiver> receiver) { receivers.hud = std::move(receiver); }
void AttachVideos(engine::Handle<VideoReceiver> receiver) { receivers.videos = std::move(receiver); }

}  // namespace quill::hub
