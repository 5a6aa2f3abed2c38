/** @file tutorial.h Tutorial: the pointing hand that teaches the first tap, upgrade and prestige. */
#pragma once

#include <cstdint>

#include "core/feature_hub.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace quill {

namespace engine {
class GameObject;
}

/**
 * The city's tutorial. The hand (the first child of this object) follows a train of line 0 to ask
 * for a tap on a line; once line 0's next train or station is affordable it points at the line's
 * upgrade notification; once line 0 is fully built it points there again, towards the prestige.
 * Each lesson happens once in the player's life: "Tutorial-0" remembers the first tap,
 * "Tutorial-1" the upgrade hint and "Tutorial-2" the prestige hint. The state itself starts at 0
 * with every city scene; the lines and the line window report the player's steps through
 * hub::TutorialNextState.
 */
class Tutorial : public engine::Component, public TutorialReceiver {
  public:
    static inline engine::Handle<Tutorial> instance;

    /** The steps the game reports. */
    static constexpr int32_t kLineTapped = 0;
    static constexpr int32_t kLineWindowOpened = 1;
    /** Line 0 counts as fully built with this many trains and stations. */
    static constexpr int32_t kFullLine = 5;
    /** The hand taps the air: this far (world units) and this often (taps a second). */
    static constexpr float kTapDepth = 0.06f;
    static constexpr float kTapsPerSecond = 1.5f;

    // --- Scene data ---
    /** Where the second and third hints point: line 0's upgrade notification. */
    engine::GameObject* Notification = nullptr;
    /** What the first hint follows: a train of line 0. */
    engine::GameObject* Train = nullptr;
    /** 0 waiting for a tap on a line, 1 for a line window, 2 for line 0 to be full, 3 finished. */
    int32_t State = 0;

    /** The hand: the first child of the tutorial object (null when it has none). */
    engine::GameObject* Pointer() const;
    bool PointerShown() const;

    /** The player has done step `curState` (0 tapped a line, 1 opened a line window). */
    void NextState(int32_t curState) override;

    void Awake() override;
    void Update() override;

  private:
    void ShowPointerAt(const engine::GameObject* target);
    void HidePointer();
    void MoveFinger();

    engine::Vec3 pointerRest_{};
};

}  // namespace quill
