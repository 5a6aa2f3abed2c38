/** @file scripts_initializator.h ScriptsInitializator: checks for offline earnings when its scene opens,
 * stamps the exit when it closes, and when the player may be leaving without it closing. */
#pragma once

#include "economy/offline_reward.h"
#include "platform/device/leaving.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

class ScriptsInitializator : public engine::Component {
  public:
    engine::Handle<OfflineReward> offlineReward;

    void Start() override {
        if (OfflineReward* r = offlineReward.Get()) r->Init();
    }
    void OnEnable() override {
        // A browser's page that is hidden or closed may be ended without this scene ever closing:
        // the exit is stamped then too, so the next visit counts the time away from there.
        leavingHook_ = device::AddLeavingHook([this] {
            if (OfflineReward* r = offlineReward.Get()) r->OnDisableFunc();
        });
    }
    void OnDisable() override {
        device::RemoveLeavingHook(leavingHook_);
        if (OfflineReward* r = offlineReward.Get()) r->OnDisableFunc();
    }

  private:
    int leavingHook_ = 0;
};

}  // namespace quill
