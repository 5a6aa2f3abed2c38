/** @file leaving.h The moment the player may be leaving for good while the game still runs. */
#pragma once

#include <functional>

namespace quill::device {

/**
 * A browser hides or unloads its page without closing the game's scenes, and a phone may then end
 * the page without another word: whatever must survive is written at that moment. Hooks run
 * newest first, so the parts of a scene write before the session that commits them.
 */
int AddLeavingHook(std::function<void()> hook);
void RemoveLeavingHook(int id);
/** Runs every hook (the page calls it when hidden or closed). */
void NotifyLeaving();

}  // namespace quill::device
