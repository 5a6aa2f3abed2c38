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

/** A reward callback that calls owner->Method(), and nothing once the owner is destroyed. */
template <class T>
RvRewardFunc BoundReward(T* owner, void (T::*method)()) {
    engine::Handle<T> h(owner, owner->Life());
    return RvRewardFunc(
        [h, method] {
            if (T* target = h.Get()) (target->*method)();
        },
        owner->Life());
}

/** A reward callback that calls call(*owner), and nothing once the owner is destroyed. */
template <class T, class F>
RvRewardFunc BoundReward(T* owner, F call) {
    engine::Handle<T> h(owner, owner->Life());
    return RvRewardFunc(
        [h, call] {
            if (T* target = h.Get()) call(*target);
        },
        owner->Life());
}

}  // namespace quill
