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

/**
 * True where the platform asks for the save itself: a web page writes the file each second and when
 * hidden or closed, just before it copies the save folder to the browser's storage, so writing it
 * at the end of every frame as well would keep nothing more and cost each frame. Elsewhere the game
 * writes what a frame changed at the frame's end.
 */
bool PlatformAsksForSaves();

}  // namespace quill::device
