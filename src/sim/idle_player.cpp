/** @file idle_player.cpp Collecting what is offered. */
#include "sim/idle_player.h"

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "economy/offline_reward.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "sim/game_controls.h"

namespace quill::sim {

// Takes one offer at a look, in a fixed order: offline earnings, rate prompt, level-up, missions.
// A window found open ends the look with its press's answer, even when that is false, so what
// comes after it waits. GreedyPlayer also calls CollectOffered first and makes its own choices
// only when it returns false.
void IdlePlayer::Act() { CollectOffered(); }

bool IdlePlayer::CollectOffered() {
    if (OfflineReward* offline = Controls().offline; offline && offline->IsOpen())
        return Count("offline earnings collected", Press(offline->SubRewardBut.Get()));

    GameCanvas* hud = GameCanvas::instance.Get();
    if (!hud) return false;
    // The rate prompt covers the screen until it is answered: put off, as most players do.
    if (hud->ratePrompt.RateWindow && hud->ratePrompt.RateWindow->activeInHierarchy())
        return Count("rate prompt put off", PressNamed(hud->ratePrompt.RateWindow, "Later"));
    if (hud->levelUp.LevelUpWindow && hud->levelUp.LevelUpWindow->activeInHierarchy())
        return Count("level-up claimed", PressNamed(hud->levelUp.LevelUpWindow, "Claim"));
    // Tested after the window it opens, so one look opens it and a later one claims.
    if (hud->levelUp.xpLevelUpgBut && hud->levelUp.xpLevelUpgBut->activeInHierarchy())
        return Count("level-up window opened", Press(hud->levelUp.xpLevelUpgBut));

    MissionsCanvas* missions = MissionsCanvas::instance.Get();
    if (!missions) return false;
    for (int s = 0; s < MissionsCanvas::kSlots; ++s) {
        if (!missions->IsComplete(s)) continue;
        if (!missions->IsShown()) Press(Controls().missionsButton);
        const bool claimed = Count("mission claimed", Press(missions->challenges[s].claimBut.Get()));
        // Runs whether or not the claim answered; after a refused claim the next complete slot
        // finds the window closed and opens it again.
        missions->CloseCanvas();
        if (claimed) return true;
    }
    return false;
}

}  // namespace quill::sim
