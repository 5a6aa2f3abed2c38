/** @file save_migrations.h The one-time updates of older saved games, run at boot. */
#pragma once

#include "platform/store/save_store.h"

namespace quill {

/** Caps every line's prestige at 13, once ("PrestigeCorrect"). */
void RunPrestigeCapMigration(store::SaveStore& save);
/** Turns the legacy cash groups "Money0".."Money49" into the "Money" text, once ("NewMoneySystem"). */
void RunLegacyMoneyMigration(store::SaveStore& save);
/** Both, in the order the boot runs them. */
void RunBootMigrations(store::SaveStore& save);

}  // namespace quill
