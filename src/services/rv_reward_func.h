/** @file rv_reward_func.h RvRewardFunc: the reward callback of a rewarded video, tied to the life of its
 * owner. */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/handle.h"

namespace quill {

/**
 * A callback without arguments or result. Bound to a component (AdsManager::Reward), it does
 * nothing once that component is destroyed: a reward that arrives after its window closed or
 * its scene was left grants nothing rather than touching freed memory.
 */
class RvRewardFunc {
  public:
    RvRewardFunc() = default;
    RvRewardFunc(std::nullptr_t) {}  // NOLINT: `RewardFunc = nullptr` reads as it does in the game
    /** Not tied to any component: for process-wide rewards. */
    explicit RvRewardFunc(std::function<void()> call) : call_(std::move(call)) {}
    RvRewardFunc(std::function<void()> call, std::shared_ptr<const engine::LifeToken> life)
        : call_(std::move(call)), life_(std::move(life)), bound_(true) {}

    /** Set, whether or not its owner still lives. */
    explicit operator bool() const { return static_cast<bool>(call_); }
    /** The owner is gone (always false for unbound callbacks). */
    bool Expired() const { return bound_ && (!life_ || !life_->alive); }
    void operator()() const {
        if (call_ && !Expired()) call_();
    }

  private:
    std::function<void()> call_;
    std::shared_ptr<const engine::LifeToken> life_;
    bool bound_ = false;
};

}  // namespace quill
