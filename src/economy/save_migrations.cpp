/** @file save_migrations.cpp The prestige cap and the legacy cash conversion of older saved games. */
#include "economy/save_migrations.h"

#include <cstdio>
#include <string>

#include "core/save_keys.h"

namespace quill {

void RunPrestigeCapMigration(store::SaveStore& save) {
    if (save.GetInt(keys::PrestigeCorrect, 0) != 0) return;
    for (int w = 0; w < keys::kCities; ++w) {
        for (int t = 0; t < keys::kLinesPerCity; ++t) {
            const std::string& key = keys::LineRef(w, t, keys::LineField::Prestige);
            if (save.GetInt(key, 0) > rules::kPrestigeCap) save.SetInt(key, rules::kPrestigeCap);
        }
    }
    save.SetInt(keys::PrestigeCorrect, 1);
}

void RunLegacyMoneyMigration(store::SaveStore& save) {
    if (save.GetInt(keys::NewMoneySystem, 0) != 0) return;
    for (int i = 0; i < keys::kLegacyMoneyGroups; ++i) {
        if (save.GetInt(keys::LegacyMoney(i), 0) < 0) {
            for (int j = 0; j < keys::kLegacyMoneyGroups; ++j) save.SetInt(keys::LegacyMoney(j), 0);
            break;
        }
    }
    int top = 0;
    for (int i = 0; i < keys::kLegacyMoneyGroups; ++i)
        if (save.GetInt(keys::LegacyMoney(i), 0) != 0) top = i;
    // The top group keeps its leading zeros ("000" for a fresh install); the balance reader
    // accepts them and the first wallet operation prints the number without them.
    std::string text;
    char group[16];
    for (int i = top; i >= 0; --i) {
        std::snprintf(group, sizeof group, "%03d", save.GetInt(keys::LegacyMoney(i), 0));
        text += group;
    }
    save.SetString(keys::Money, text);
    save.SetInt(keys::NewMoneySystem, 1);
}

void RunBootMigrations(store::SaveStore& save) {
    RunPrestigeCapMigration(save);
    RunLegacyMoneyMigration(save);
}

}  // namespace quill
