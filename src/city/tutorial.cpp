/** @file tutorial.cpp The tutorial's lessons and the steps that move it on. */
#include "city/tutorial.h"

#include <cmath>

#include "core/game_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace quill {

namespace {

const save::Line& LineZero() { return save::LineAt(run.worldInd, 0); }

}  // namespace

engine::GameObject* Tutorial::Pointer() const { return gameObject().Child(0); }

bool Tutorial::PointerShown() const {
    const engine::GameObject* pointer = Pointer();
    return pointer && pointer->activeInHierarchy();
}

void Tutorial::Awake() {
    instance = this;
    hub::AttachTutorial(this);
    // Taken before anything moves the hand. MoveFinger offsets from this fixed point, so the taps
    // do not add up to a drift.
    if (const engine::GameObject* pointer = Pointer()) pointerRest_ = pointer->localPosition;
    HidePointer();
}

void Tutorial::MoveFinger() {
    engine::GameObject* pointer = Pointer();
    if (!pointer || !pointer->activeSelf()) return;
    // Lifts off the target along the finger and comes back to touch it: a tap that draws the eye.
    const float phase = static_cast<float>(std::fmod(engine::Time::time * kTapsPerSecond, 1.0));
    // Rises smoothly from 0 to kTapDepth and back within one tap: phase 0 gives 0, phase 0.5 gives
    // 0.06, which puts the hand 0.042 right of and below its rest.
    const float press = kTapDepth * 0.5f * (1.0f - std::cos(phase * 6.2831853f));
    pointer->localPosition = {pointerRest_.x + press * 0.7f, pointerRest_.y - press * 0.7f, pointerRest_.z};
}

// Moves the whole tutorial object rather than the hand, leaving the hand's local position to
// MoveFinger. With a null target the hand appears where it already is.
void Tutorial::ShowPointerAt(const engine::GameObject* target) {
    if (engine::GameObject* pointer = Pointer(); pointer && !pointer->activeSelf()) pointer->SetActive(true);
    if (target) gameObject().SetPosition(target->position());
}

void Tutorial::HidePointer() {
    if (engine::GameObject* pointer = Pointer(); pointer && pointer->activeSelf()) pointer->SetActive(false);
}

void Tutorial::Update() {
    save::Settings& saved = save::Game().settings;
    if (saved.Tutorial1 == 0) {
        if (State == 0 && saved.Tutorial0 == 0) {
            ShowPointerAt(Train);  // it follows the train every frame
        } else if (State == 1 && (!UiManager::IsMoreThenMoney(CostsData::MetrosUpgPrice(0)) ||
                                  !UiManager::IsMoreThenMoney(CostsData::StationUpgPrice(0)))) {
            ShowPointerAt(Notification);
            // Stored as soon as the hint shows, so it is given once. The hand stays up until
            // NextState hides it.
            saved.Tutorial1 = 1;
        }
    }
    if (State == 2 && saved.Tutorial2 == 0) {
        // A player who prestiged line 0 already knows the way.
        if (LineZero().Prestige >= 1) saved.Tutorial2 = 1;
        // Both counts must reach 5; five trains with four stations do not trigger the hint.
        if (LineZero().TrainsCount >= kFullLine && LineZero().StationsCount >= kFullLine) {
            ShowPointerAt(Notification);
            saved.Tutorial2 = 1;
        }
    }
    MoveFinger();
}

// A step counts only in the state that waits for it: a line window opened in state 0 does not
// advance the lesson.
void Tutorial::NextState(int32_t curState) {
    save::Settings& saved = save::Game().settings;
    if (curState == kLineTapped && State == 0) {
        State = 1;
        HidePointer();
        if (saved.Tutorial0 == 0) saved.Tutorial0 = 1;
    } else if (curState == kLineWindowOpened && State == 1) {
        State = 2;
        HidePointer();
    }
    // Once the prestige hint is stored, the next report ends the tutorial. Even a first tap, which
    // has just moved State from 0 to 1, goes straight on to 3.
    if ((State != 0 || curState != 0) && saved.Tutorial2 == 1) {
        State = 3;
        gameObject().SetActive(false);
    }
}

}  // namespace quill
