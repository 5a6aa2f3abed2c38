/** @file dev_mode.h Whether the developer shortcuts show: only when the game was started with --dev. */
#pragma once

namespace quill::dev {

/** True when the game was started with --dev: test buttons and cheats may show. */
bool Enabled();
/** Set once by the program from its command line (and by tests). */
void SetEnabled(bool enabled);

}  // namespace quill::dev
