/** @file missions_canvas.h MissionsCanvas: the missions window, its rotation of missions and the HUD badge.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "city/mission_list.h"
#include "core/feature_hub.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_animation.h"
#include "platform/ui/text.h"

namespace quill {

/** The widgets of one slot's row. */
struct ChallengeContainer {
    engine::Handle<engine::GameObject> completeIcon;
    engine::Handle<engine::GameObject> incompleteIcon;
    engine::Handle<l10n::LocalizedText> name;
    engine::Handle<ui::Image> slider;
    engine::Handle<ui::Text> sliderText;
    engine::Handle<ui::Text> gemsCount;
    engine::Handle<engine::GameObject> claimBut;
    engine::Handle<engine::GameObject> skipBut;
};

/**
 * Three slots, each walking its own share of the mission list: slot s starts with mission s and
 * moves on by three at each claim or skip. Progress is kept in the saved game ("Mission<s>",
 * "Mission<s>,Value"), so it counts in every scene that holds this component, with or without
 * its window: the map and the shop hold one without widgets, which only counts.
 */
class MissionsCanvas : public engine::Component, public MissionReceiver {
  public:
    static constexpr int kSlots = 3;
    static inline engine::Handle<MissionsCanvas> instance;

    // --- Scene data ---
    std::vector<Mission> missions;
    std::array<ChallengeContainer, kSlots> challenges;
    /** Per slot, an object whose children sparkle when the slot is claimed. */
    std::array<engine::Handle<engine::GameObject>, kSlots> sparcklesParent;
    /** The HUD badge; may be absent. */
    engine::Handle<engine::GameObject> Notification;
    engine::Handle<ui::Text> NotificationsCount;
    std::array<engine::Handle<ui::PopAnimation>, kSlots> gemsAnimations;
    /** The window's own canvas; the window shows while it is enabled. Absent where there is no window. */
    engine::Handle<ui::Canvas> thisCanvas;
    int32_t skipMissionInd = 0;

    // --- Operations ---
    void AddMissionPoint(MissionType type, float val) override;
    void ShowCanvas();
    void CloseCanvas();
    void ClaimMission(int32_t ind);
    void SkipMission(int32_t ind);
    void SkipMissionRv();
    void UpdateChallenges();
    void UpdateMissionsNotification();

    bool IsShown() const;
    /** The list index slot s holds, assigning it when unset or no longer on the list. */
    int32_t SlotMission(int32_t s);
    /** Whether slot s has reached its target. */
    bool IsComplete(int32_t s);
    /**
     * Whether missions are offered here: in a city, where the window is. The map's and the shop's
     * counters only count, and leave the slots as they are for the city the player goes back to.
     */
    bool Offers() const { return thisCanvas.Get() != nullptr; }
    /**
     * Moves on every unfinished slot whose mission can no longer move on here (the city has no
     * building left to raise, the next fare level is out of reach...), so no slot waits for
     * nothing. Runs when the scene starts, after each point and every few seconds of play.
     */
    void ReplaceStalledMissions();

    /** Seconds of play between two looks for missions that can no longer move on. */
    static constexpr float kStallCheckSeconds = 5.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowBadge(int count);
    void MoveOn(int32_t s);
    /**
     * The mission to offer slot s from list index `from` on: the first of its rotation (from,
     * from + 3, ...) that can move on here, else the first of the whole list after it that can and
     * that no other slot shows, else `from` as the rotation has it.
     */
    int32_t ChooseFrom(int32_t s, int32_t from);
    bool CanMoveOn(int32_t index, float progress) const;

    float sinceStallCheck_ = 0.0f;
};

}  // namespace quill
