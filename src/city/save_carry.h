/** @file save_carry.h Carrying the saved game to another device from the settings window: the export file
 * handed to the player, and an export file taken in its place. */
#pragma once

#include <string>

#include "platform/device/player_files.h"
#include "platform/l10n/localization.h"

namespace quill::save_carry {

/** What the settings window says after an export or a refused import: a term and its values. */
struct Outcome {
    bool ok = false;
    std::string term;
    l10n::Params params;
};

/**
 * Writes the saved game as it stands into the export file (the same checked document as
 * `quillmore save export`), named "quillmore-save-YYYYMMDD-HHMMSS.json", and hands it to the
 * player: the desktop's download folder, the browser's downloads.
 */
Outcome Export();

/**
 * Takes the file as the saved game when it passes every check of `quillmore save import`: the
 * current save is first kept beside it ("save.db.before-import-<time>"), then the game starts
 * again from the boot scene on the imported values, and says so in a notice. A file that fails
 * a check, or a save that cannot be kept aside, changes nothing: the outcome says why.
 */
Outcome Import(const device::PlayerFile& file);

}  // namespace quill::save_carry
