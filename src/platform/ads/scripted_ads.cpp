/** @file scripted_ads.cpp A rewarded-video service that does what a test tells it to. */
#include "platform/ads/scripted_ads.h"

namespace quill::ads {

void ScriptedAds::MakeReady(const std::string& unitId) { MarkReady(unitId); }

void ScriptedAds::Present(const std::string& unitId) {
    lastShown_ = unitId;
    switch (outcome) {
        case Outcome::RewardThenHidden:
            PostReward(unitId, rewardLabel, rewardAmount);
            PostHidden(unitId);
            break;
        case Outcome::HiddenWithoutReward:
            PostHidden(unitId);
            break;
        case Outcome::ClickRewardHidden:
            PostClicked(unitId);
            PostReward(unitId, rewardLabel, rewardAmount);
            PostHidden(unitId);
            break;
        case Outcome::StayShown:
            break;
    }
}

}  // namespace quill::ads
