/** @file notice_panel.h A message to the player in a panel over the game, closed with its button. */
#pragma once

#include <string>

namespace quill::scenes {

/** Shows the message on top of every scene until the player presses "OK"; it survives scene changes. */
void ShowNotice(const std::string& title, const std::string& message);

}  // namespace quill::scenes
