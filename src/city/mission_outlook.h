/** @file mission_outlook.h Whether a mission can move on where the player is, so none is offered that would
 * hold its slot for nothing. */
#pragma once

#include "city/mission_list.h"

namespace quill::mission_outlook {

/**
 * A mission's next point should come within this much play; one whose next point lies further off
 * (an upgrade hours of income away, a gem train three quarters of an hour out) is not offered.
 */
inline constexpr double kSoonSeconds = 600.0;

/**
 * Whether the mission, at `progress`, can still be completed in the current city with the saved
 * game as it stands, and its next point comes soon: there are enough levels, lines, buildings or
 * cities left for what it still asks, the next of them is in reach of the balance and about ten
 * minutes of income, the next level comes within that income, the gems cover something to spend
 * them on, the gem train is unlocked and arrives soon. Play time, taps, the golden train, bonus
 * offers and sponsor breaks always come. Reads the saved game and the scene's buildings.
 */
bool CanProgressHere(const Mission& mission, float progress = 0.0f);

}  // namespace quill::mission_outlook
