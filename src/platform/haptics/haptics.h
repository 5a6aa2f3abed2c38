/** @file haptics.h The haptics service: short impact presets, silent while switched off. */
#pragma once

#include <functional>

namespace quill::haptics {

enum class Preset { LightImpact, MediumImpact, RigidImpact };

/** Plays a preset; does nothing while the service is switched off (the vibration setting). */
void Play(Preset preset);
void SetEnabled(bool enabled);
bool Enabled();
/** The window installs game-controller rumble here; headless runs only count. */
void SetDevice(std::function<void(Preset)> device);
int PlayCount(Preset preset);
void ResetCounts();

}  // namespace quill::haptics
