/** @file scripts_initializator.h ScriptsInitializator: checks for offline earnings when its scene opens,
 * stamps the exit when it closes. */
#pragma once

#include "economy/offline_reward.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace quill {

class ScriptsInitializator : public engine::Component {
  public:
    engine::Handle<OfflineReward> offlineReward;

    void Start() override {
        if (OfflineReward* r = offlineReward.Get()) r->Init();
    }
    void OnDisable() override {
        if (OfflineReward* r = offlineReward.Get()) r->OnDisableFunc();
    }
};

}  // namespace quill
