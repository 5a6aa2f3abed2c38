/** @file fresh_game.h The clean start every game test shares: a new engine, an empty save and
 * program-start process values. */
#pragma once

#include <gtest/gtest.h>

#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "support/process_state.h"

namespace quill::test {

/**
 * Each test starts the way the program does: the engine holds no scene or object, `save_` (empty,
 * in memory) is the active store, and every process-wide value is back at its program-start state.
 * After the test the engine and the process values are cleaned again, a clock or video service the
 * test installed is taken away and the store that was active before comes back, so the next test
 * in this process finds nothing of this one.
 */
class FreshGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        previousStore_ = store::HasActive() ? &store::Active() : nullptr;
        save_.DeleteAll();  // empty also when a test starts over with TearDown() and SetUp()
        store::SetActive(&save_);
        ResetProcessWideValues();
    }
    void TearDown() override {
        // Components go first: their last callbacks still reach this test's save.
        engine::Engine::Get().Reset();
        ResetProcessWideValues();
        device::SetClock(nullptr);
        ads::SetActive(nullptr);
        store::SetActive(previousStore_);
    }
    /** Installs that video service with the build's default settings, until the test ends. */
    static void UseAds(ads::AdsService& service) {
        ads::SetActive(&service);
        ads::AdsSettings::SetCurrent({});
    }

    store::MemoryStore save_;

  private:
    store::SaveStore* previousStore_ = nullptr;
};

}  // namespace quill::test
