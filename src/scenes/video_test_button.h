/** @file video_test_button.h A HUD button that asks for a rewarded video, until the features that offer one
 * exist. */
#pragma once

#include "scenes/hud_builder.h"

namespace quill::scenes {

/**
 * With --dev, appends a "Video" button to the HUD's button row; a watched video grants 5 gems.
 * Always creates the AdsManager (in the persistent scene) when the run has none yet.
 */
void AddVideoTestButton(Hud& hud);

inline constexpr int kVideoTestGems = 5;

}  // namespace quill::scenes
