/** @file costs_fixture.h A fresh in-memory save and city 0 for each formula test. */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "economy/money_value.h"
#include "economy/ui_manager.h"
#include "platform/device/random.h"
#include "platform/store/save_store.h"

namespace quill {

/** "(value, rank)": amounts are compared as this text so a failure shows both fields. */
inline std::string Show(MoneyValue m) {
    return "(" + std::to_string(m.value) + ", " + std::to_string(m.rank) + ")";
}

class CostsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = store::HasActive() ? &store::Active() : nullptr;
        store::SetActive(&save_);
        UiManager::worldInd = 0;
    }
    void TearDown() override {
        store::SetActive(previous_);
        UiManager::worldInd = 0;
        device::Random::ClearScript();
    }

    store::MemoryStore save_;

  private:
    store::SaveStore* previous_ = nullptr;
};

}  // namespace quill
