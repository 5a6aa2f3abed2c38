/** @file save_migrations.cpp The prestige cap and the legacy cash conversion of older saved games. */
#include "economy/save_migrations.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <string>

#include "core/save_keys.h"
#include "core/saved_game.h"

namespace quill {
namespace {

/**
 * A migration never destroys a value: what it replaces is kept under "<key>,Unreadable", as a
 * damaged value would be, so it can be found again by hand. The caller logs once for all of them.
 */
void KeepReplaced(store::SaveStore& save, std::string_view key, int32_t value) {
    save.SetString(store::AsideKeyOf(key), std::to_string(value));
}

}  // namespace

void RunPrestigeCapMigration(store::SaveStore& save) {
    save::SavedGame& game = save::GameOf(save);
    if (game.boot.PrestigeCorrect != 0) return;
    int capped = 0;
    for (int w = 0; w < keys::kCities; ++w) {
        for (int t = 0; t < keys::kLinesPerCity; ++t) {
            int32_t& prestige = game.World[w].Trail[t].Prestige;
            if (prestige <= rules::kPrestigeCap) continue;
            KeepReplaced(save, keys::Line(w, t, keys::LineField::Prestige), prestige);
            prestige = rules::kPrestigeCap;
            ++capped;
        }
    }
    if (capped > 0)
        spdlog::warn(
            "{} line prestige levels above {} were capped; the old levels are kept under "
            "\"<key>,Unreadable\".",
            capped, rules::kPrestigeCap);
    save::Write(save, game.boot.PrestigeCorrect, 1);
}

void RunLegacyMoneyMigration(store::SaveStore& save) {
    save::SavedGame& game = save::GameOf(save);
    if (game.boot.NewMoneySystem != 0) return;
    if (save.HasKey(keys::Money)) {
        // Only a save of the old form (no balance text yet) is converted. Here the marker alone was
        // lost or damaged: converting again would overwrite the balance with the old cash groups.
        spdlog::warn(
            "The saved game has its balance but not the marker \"{}\"; the marker is written again and "
            "the balance is left as it is.",
            keys::NewMoneySystem);
        save::Write(save, game.boot.NewMoneySystem, 1);
        return;
    }
    auto& groups = game.boot.LegacyMoney;
    for (int32_t group : groups) {
        if (group < 0) {
            for (int j = 0; j < keys::kLegacyMoneyGroups; ++j) {
                if (groups[j] != 0) KeepReplaced(save, keys::LegacyMoney(j), groups[j]);
                save::Write(save, groups[j], 0);
            }
            spdlog::warn(
                "The old cash groups hold a negative group and are all zeroed; their values are kept "
                "under \"Money<i>,Unreadable\".");
            break;
        }
    }
    int top = 0;
    for (int i = 0; i < keys::kLegacyMoneyGroups; ++i)
        if (groups[i] != 0) top = i;
    // The top group keeps its leading zeros ("000" for a fresh install); the balance reader
    // accepts them and the first wallet operation prints the number without them.
    std::string text;
    char group[16];
    for (int i = top; i >= 0; --i) {
        std::snprintf(group, sizeof group, "%03d", groups[i]);
        text += group;
    }
    save.SetString(keys::Money, text);
    save::Write(save, game.boot.NewMoneySystem, 1);
}

void RunBootMigrations(store::SaveStore& save) {
    RunPrestigeCapMigration(save);
    RunLegacyMoneyMigration(save);
}

}  // namespace quill
