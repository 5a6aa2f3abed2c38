/** @file costs_fixture.h A fresh in-memory save and city 0 for each formula test. */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "economy/money_value.h"
#include "economy/ui_manager.h"
#include "support/fresh_game.h"

namespace quill {

/** "(value, rank)": amounts are compared as this text so a failure shows both fields. */
inline std::string Show(MoneyValue m) {
    return "(" + std::to_string(m.value) + ", " + std::to_string(m.rank) + ")";
}

/** The current city is 0 and no random draw is scripted, as at program start. */
class CostsTest : public test::FreshGameTest {};

}  // namespace quill
