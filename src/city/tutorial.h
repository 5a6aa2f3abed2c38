/** @file tutorial.h Tutorial: the first-session hints, told when the player has done each step. */
#pragma once

#include <cstdint>

#include "core/feature_hub.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * The city's tutorial. Until its hints are built it only remembers the steps the game reported,
 * so the callers can already report them and tests can see what arrived.
 */
class Tutorial : public engine::Component, public TutorialReceiver {
  public:
    static inline engine::Handle<Tutorial> instance;

    void Awake() override {
        instance = this;
        hub::AttachTutorial(this);
    }
    /** The player has done what step `state` asked for. */
    void NextState(int32_t state) override {
        lastState = state;
        ++calls;
    }


    int32_t lastState = -1;
    int32_t calls = 0;
};

}  // namespace quill
