/** @file saved_value_rules.h Damaged saved values are set aside when the save is opened (each key's type
 * and range are in the saved game's table, core/saved_game). */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/saved_game.h"
#include "platform/store/save_store.h"

namespace quill::keys {

/**
 * The longest balance text the game accepts. The richest city earns about 1000^11 times the
 * first, so real balances stay far below this; a longer text is damage, and parsing it every
 * payment would make the game crawl.
 */
inline constexpr size_t kMaxBalanceDigits = save::kMaxBalanceDigits;
inline constexpr int32_t kMaxSavedLevel = save::kMaxSavedLevel;

/**
 * Checks every stored value against what the game writes under its key: the type (a wrong one
 * reads as the default and would be lost at the next write) and, for the values that set the
 * pace of play, the range play can produce (city speed and income levels, line counts, the
 * timed multiplier, the overall profit, the length of the balance). A value that fails is set
 * aside under "<key>,Unreadable" with a log line, so its key reads as its default. Keys the game
 * does not know are left alone. Returns how many values were set aside.
 */
size_t SetAsideDamagedValues(store::SaveStore& store);

/** Why value cannot be the saved value of key, or nothing when it can (or the key is not the game's). */
std::optional<std::string> ProblemWith(std::string_view key, const store::StoredValue& value);

}  // namespace quill::keys
