/** @file tutorial.cpp The tutorial's lessons and the steps that move it on. */
#include "city/tutorial.h"

#include <cmath>

#include "core/game_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"

namespace quill {

namespace {

int32_t LineZero(keys::LineField field, int32_t fallback) {
    const int32_t w = run.worldInd;
    if (w < 0 || w >= rules::kCities) return fallback;
    return store::Active().GetInt(keys::LineRef(w, 0, field), fallback);
}

}  // namespace

engine::GameObject* Tutorial::Pointer() const { return gameObject().Child(0); }

bool Tutorial::PointerShown() const {
    const engine::GameObject* pointer = Pointer();
    return pointer && pointer->activeInHierarchy();
}

void Tutorial::Awake() {
    instance = this;
    hub::AttachTutorial(this);
    if (const engine::GameObject* pointer = Pointer()) pointerRest_ = pointer->localPosition;
    HidePointer();
}

void Tutorial::MoveFinger() {
    engine::GameObject* pointer = Pointer();
    if (!pointer || !pointer->activeSelf()) return;
    // Lifts off the target along the finger and comes back to touch it: a tap that draws the eye.
    const float phase = static_cast<float>(std::fmod(engine::Time::time * kTapsPerSecond, 1.0));
    // The cosine takes press from 0 to 0.06 and back once per phase: at time 1/3 the phase is 0.5,
    // so the hand is offset by about +0.042 in x and -0.042 in y.
    const float press = kTapDepth * 0.5f * (1.0f - std::cos(phase * 6.2831853f));
    pointer->localPosition = {pointerRest_.x + press * 0.7f, pointerRest_.y - press * 0.7f, pointerRest_.z};
}

void Tutorial::ShowPointerAt(const engine::GameObject* target) {
    if (engine::GameObject* pointer = Pointer(); pointer && !pointer->activeSelf()) pointer->SetActive(true);
    // Moves the whole tutorial object, because the hand's own local position belongs to
    // MoveFinger.
    if (target) gameObject().SetPosition(target->position());
}

void Tutorial::HidePointer() {
    if (engine::GameObject* pointer = Pointer(); pointer && pointer->activeSelf()) pointer->SetActive(false);
}

void Tutorial::Update() {
    auto& store = store::Active();
    if (store.GetInt(keys::Tutorial1, 0) == 0) {
        if (State == 0 && store.GetInt(keys::Tutorial0, 0) == 0) {
            ShowPointerAt(Train);  // it follows the train every frame
        } else if (State == 1 && (!UiManager::IsMoreThenMoney(CostsData::MetrosUpgPrice(0)) ||
                                  !UiManager::IsMoreThenMoney(CostsData::StationUpgPrice(0)))) {
            ShowPointerAt(Notification);
            // Storing the flag in the same frame means the hand is placed once and then stays
            // until NextState hides it.
            store.SetInt(keys::Tutorial1, 1);
        }
    }
    if (State == 2 && store.GetInt(keys::Tutorial2, 0) == 0) {
        // A player who prestiged line 0 already knows the way.
        if (LineZero(keys::LineField::Prestige, 0) >= 1) store.SetInt(keys::Tutorial2, 1);
        // The fallback of 1 keeps a line with no saved counts below the required 5.
        if (LineZero(keys::LineField::TrainsCount, 1) >= kFullLine &&
            LineZero(keys::LineField::StationsCount, 1) >= kFullLine) {
            ShowPointerAt(Notification);
            store.SetInt(keys::Tutorial2, 1);
        }
    }
    MoveFinger();
}

void Tutorial::NextState(int32_t curState) {
    auto& store = store::Active();
    if (curState == kLineTapped && State == 0) {
        State = 1;
        HidePointer();
        if (store.GetInt(keys::Tutorial0, 0) == 0) store.SetInt(keys::Tutorial0, 1);
    } else if (curState == kLineWindowOpened && State == 1) {
        State = 2;
        HidePointer();
    }
    // With the prestige hint already stored, the first tap in a new scene takes State from 0 to 1
    // above and on to 3 here, within one call.
    if ((State != 0 || curState != 0) && store.GetInt(keys::Tutorial2, 0) == 1) {
        State = 3;
        gameObject().SetActive(false);
    }
}

}  // namespace quill
