/** @file offline_reward.h OfflineReward: the window that pays what the cities earned while the player was
 * away. */
#pragma once

#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace quill {

/**
 * Opened by Init when the last scene closed at least five minutes ago and the cities earned
 * something meanwhile (CostsData::OfflineBonus). Its one button, labelled with twice the amount,
 * pays that at once and closes the window. The amount is fixed when the window opens.
 */
class OfflineReward : public engine::Component {
  public:
    MoneyValue Reward{0, 0};
    engine::Handle<ui::Text> RewardText;
    engine::Handle<ui::Text> RvRevardText;
    engine::Handle<ui::Text> SubRewardText;
    engine::Handle<engine::GameObject> RewardBut;
    engine::Handle<engine::GameObject> RvRewardBut;
    engine::Handle<engine::GameObject> SubRewardBut;
    /** The window's own canvas: shown while enabled. */
    engine::Handle<ui::Canvas> window;

    void Init();
    /** The collect button: pays twice the amount, as cash and experience, and closes the window. */
    void RewardRv();
    /** Stores the moment of leaving under "ExitTime". */
    void OnDisableFunc();

    bool IsOpen() const;

  private:
    void SetOpen(bool open);
};

}  // namespace quill
