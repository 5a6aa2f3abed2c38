/** @file shop_test.cpp The gem shop: pack amounts, purchases, refusals, presses in one frame, the multiplier
 * lock. */
#include "world/shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "city/shop_multiplier_clock.h"
#include "city/sounds_manager.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/map_scene.h"
#include "scenes/shop_scene.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"

namespace quill {
namespace {

using namespace std::chrono_literals;
using engine::Engine;
using engine::GameObject;

// Checks the gem shop end to end: a test writes gems, cities and a multiplier to the in-memory
// save, opens the real shop scene, buys by button or direct call, and reads back the save, the
// shop's texts and objects, the recorded missions and the analytics names. The save must be filled
// before the scene opens, because the pack amounts are fixed for the visit. Frames are stepped
// without moving the fake wall clock, so elapsed wall time comes only from the stored purchase
// stamp, while a running countdown falls with frame time.
class ShopTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        // The base set-up empties the save, so it has to run before the keys below are written.
        // Its tear-down also takes the clock away again, which is why this class needs none of its
        // own.
        FreshGameTest::SetUp();
        device::SetClock(&clock_);
        save_.SetInt(keys::City(0, keys::CityField::Opened), 1);
        save_.SetInt(keys::PrevScene, 2);
    }
    // Loads the shop and runs one frame before looking anything up. Each call makes a new recorder
    // whose sums start at zero, so tests that open the shop in a loop don't add up the spending of
    // earlier cases. Take the shop and its buttons anew after each call.
    Shop& Open() {
        Engine::Get().RegisterScene(scenes::kShopSceneIndex, "Shop", scenes::BuildShopScene);
        Engine::Get().LoadScene(scenes::kShopSceneIndex);
        Step();
        missions_ = &Engine::Get().CreateObject("Missions").AddComponent<test::MissionPointRecorder>();
        return *Engine::Get().activeScene()->FindComponent<Shop>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::Get().Step(1.0f / 60.0f);
            engine::Input::EndFrame();
        }
    }
    // Walks down from the shop's canvas one name at a time, splitting only at slashes, since
    // object names contain spaces.
    static GameObject& Find(const std::string& path) {
        GameObject* o = Engine::Get().activeScene()->Find("ShopCanvas");
        size_t from = 0;
        while (o && from <= path.size()) {
            const size_t slash = path.find('/', from);
            // For "CashPacks/Pack 1/Buy" the first slash is at 9 and gives "CashPacks", the next
            // part runs from 10 to the slash at 16, and the last, from 17, has no slash and takes
            // the rest.
            o = o->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    static ui::Button& PackButton(int k) {
        return *Find("CashPacks/Pack " + std::to_string(k) + "/Buy").GetComponent<ui::Button>();
    }
    static ui::Button& MultiplierButton(int k) {
        return *Find("Multipliers/Multiplier " + std::to_string(k) + "/Buy").GetComponent<ui::Button>();
    }
    /** Presses these buttons one after another in one frame's input phase, as fast fingers would. */
    void PressInOneFrame(const std::vector<ui::Button*>& buttons) {
        // The flag sits behind a shared pointer so that copies of the callback see the same value.
        // Should the callback run again in a later frame it returns at once, without touching
        // buttons that may belong to a scene already replaced.
        Engine::Get().AddInputPhase([buttons, done = std::make_shared<bool>(false)] {
            if (*done) return;
            *done = true;
            // The result of each click is ignored on purpose: a press that is refused is part of
            // what the tests try out.
            for (ui::Button* b : buttons) b->Click();
        });
        Step();
    }
    int Gems() const { return save_.GetInt(keys::Gems); }
    BigInt Money() { return save_.ReadNumber(keys::Money, "0"); }
    // Stores a multiplier as if bought that long before the fake clock's present. A negative
    // duration puts the purchase in the future, as when the clock was changed in between.
    void BoughtAgo(float factor, std::chrono::seconds ago) {
        save_.SetFloat(keys::Multiplier, factor);
        save_.SetString(keys::MultiplierStartTime,
                        device::TimeStampText(device::MomentAt(clock_.NowInstant() - ago)));
    }

    // Day 20000 after the epoch leaves room to go back: the oldest purchase used here, 30 years or
    // 10950 days earlier, still falls after the epoch.
    device::FakeLocalClock clock_{std::chrono::system_clock::time_point{} + 20000 * 24h};
    analytics::MemoryAnalyticsSink sink_;
    // Declared after the sink it refers to, so it is destroyed first and never outlives it.
    analytics::ScopedActiveSink activeSink_{sink_};
    test::MissionPointRecorder* missions_ = nullptr;
};

TEST_F(ShopTest, PacksAreHoursOfTheWholeIncomeCutToItsLeadingDigits) {
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    save_.SetInt(keys::City(2, keys::CityField::Opened), 1);
    save_.SetInt(keys::Line(2, 0, keys::LineField::TrainsCount), 4);
    // New York earns (1, 0) a second, London (2, 1), Paris with four trains on its first line (27, 2).
    const MoneyValue income = Shop::IncomePerSecond();
    EXPECT_EQ(income, (MoneyValue{27, 2}));
    EXPECT_EQ(income.rank, 2) << "the richest city's rank; the lower ones are dropped";
    Shop& shop = Open();
    // 27M a second for 12, 24 and 72 hours, cut to their first four digits.
    const MoneyValue expected[] = {{1166, 3}, {2332, 3}, {6998, 3}};
    const char* texts[] = {"1.16T", "2.33T", "6.99T"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shop.PackReward(k), expected[k]) << k;
        EXPECT_EQ(shop.CashRewards[k]->text, texts[k]) << k;
    }
}

TEST_F(ShopTest, AnIncomeOfTwoThousandASecondGivesTheThreePacks) {
    // Closed cities count for nothing; (2, 1) comes from the one open city.
    save_.SetInt(keys::City(0, keys::CityField::Opened), 0);
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    // Guards the premise: if the cost data changes, the test stops here instead of failing on
    // every amount below.
    ASSERT_EQ(CostsData::WorldSecEarnings(1), (MoneyValue{2, 1}));
    Shop& shop = Open();
    // Twice 43200 is 86400, which is kept whole at rank 1. A day gives 172800 and three days
    // 518400, and these lose their last three digits and move to rank 2.
    EXPECT_EQ(shop.tempSum1, (MoneyValue{86400, 1}));
    EXPECT_EQ(shop.tempSum2, (MoneyValue{172, 2}));
    EXPECT_EQ(shop.tempSum3, (MoneyValue{518, 2}));
    EXPECT_EQ(shop.CashRewards[0]->text, "86.40M");
    EXPECT_EQ(shop.CashRewards[1]->text, "172M");
    EXPECT_EQ(shop.CashRewards[2]->text, "518M");
}

TEST_F(ShopTest, BuyingAPackPaysItsCashWithoutExperienceAndShowsItsWindow) {
    save_.SetInt(keys::Gems, 2000);
    save_.SetString(keys::Money, "1000");
    Shop& shop = Open();
    const MoneyValue reward = shop.tempSum2;
    ASSERT_EQ(reward, (MoneyValue{86400, 0})) << "a day of New York's (1, 0) a second";
    PressInOneFrame({&PackButton(1)});
    // The one-day pack costs 1400 of the 2000 gems, and its 86400 joins the 1000 already held.
    EXPECT_EQ(Gems(), 600);
    EXPECT_EQ(Money(), BigInt::ParseOrZero("87400"));
    EXPECT_EQ(save_.GetInt(keys::Xp(0)), 0) << "cash only";
    EXPECT_FLOAT_EQ(missions_->reported[static_cast<size_t>(MissionType::SpendGems)], 1400.0f);
    EXPECT_TRUE(shop.CashRewardGO->activeSelf());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(shop.CashDescriptions[k]->activeSelf(), k == 1) << k;
    EXPECT_EQ(shop.CashRewardText->text, "86.40K");
    EXPECT_EQ(shop.TopGems->text, "600");
    EXPECT_EQ(shop.TopCash->text, "87.40K");
    EXPECT_EQ(shop.tempSum2, reward) << "the amounts stay fixed for the visit";
    auto* sounds = Engine::Get().activeScene()->FindComponent<SoundsManager>();
    EXPECT_EQ(sounds->PlayCount("MoneySound"), 1);
    const std::vector<std::string> names = sink_.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "bought_cash_1"), 2) << "a design and a log event";

    shop.SkipBut(shop.CashRewardGO);
    EXPECT_FALSE(shop.CashRewardGO->activeSelf());
}

TEST_F(ShopTest, BuyingTheTimesTwoMultiplierStoresItAndLocksTheOffers) {
    save_.SetInt(keys::Gems, 800);
    Shop& shop = Open();
    EXPECT_FALSE(shop.MultiplierLockGO->activeSelf());
    PressInOneFrame({&MultiplierButton(1)});
    EXPECT_EQ(Gems(), 100);
    EXPECT_FLOAT_EQ(missions_->reported[static_cast<size_t>(MissionType::SpendGems)], 700.0f);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 2.0f);
    // An exact match is possible because stepping frames leaves the fake clock where it was at the
    // purchase.
    EXPECT_EQ(device::ParseTimeStamp(save_.GetString(keys::MultiplierStartTime)), clock_.Now());
    EXPECT_TRUE(shop.MultiplierGO->activeSelf());
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shop.MultiplierBigIcons[k]->activeSelf(), k == 1) << k;
        EXPECT_EQ(shop.MultiplierSmallIcons[k]->activeSelf(), k == 1) << k;
    }
    EXPECT_TRUE(shop.MultiplierLockGO->activeSelf());
    // One more frame lets the countdown write its text. Three hours less a few frames is cut to
    // whole seconds, hence 2:59:59.
    Step();
    EXPECT_EQ(shop.MultiplierTextTimer->text, "2:59:59");
    const std::vector<std::string> names = sink_.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "bought_boost_"), 2);
}

TEST_F(ShopTest, APurchaseTheGemsCannotCoverIsRefusedAndSpendsNothing) {
    struct Case {
        const char* name;
        int gems;
        void (*buy)(Shop&);
    };
    // The first three cases are one gem short of prices 750, 3500 and 350. The last two have gems
    // to spare, so only the unknown length or factor can cause the refusal. Calling the shop
    // directly goes past the buttons, so the shop's own check is what is tested.
    const Case cases[] = {
        {"12-hour pack with 749", 749, [](Shop& s) { s.BuyCash(0.5f); }},
        {"3-day pack with 3499", 3499, [](Shop& s) { s.BuyCash(3.0f); }},
        {"x1.5 with 349", 349, [](Shop& s) { s.BuyMultiplier(1.5f); }},
        {"x3 with none", 0, [](Shop& s) { s.BuyMultiplier(3.0f); }},
        {"no such pack", 100000, [](Shop& s) { s.BuyCash(2.0f); }},
        {"no such multiplier", 100000, [](Shop& s) { s.BuyMultiplier(4.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_.SetInt(keys::Gems, c.gems);
        save_.SetString(keys::Money, "5");
        // Clears the factor so that a running multiplier can't be the reason a purchase is
        // refused.
        save_.SetFloat(keys::Multiplier, 0.0f);
        Shop& shop = Open();
        c.buy(shop);
        Step();
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(Money(), BigInt::ParseOrZero("5"));
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
        EXPECT_FALSE(shop.CashRewardGO->activeSelf());
        EXPECT_FALSE(shop.MultiplierGO->activeSelf());
        EXPECT_FLOAT_EQ(missions_->reported[static_cast<size_t>(MissionType::SpendGems)], 0.0f);
    }
}

TEST_F(ShopTest, EveryPriceButtonFollowsTheGemsAtOnceAfterAnyPurchase) {
    save_.SetInt(keys::Gems, 1500);
    Open();
    // Prices in the order the buttons are listed below. The opening 1500 gems equal the last price
    // exactly, so the test also covers an offer that can just be afforded; only the 3500 one is
    // off.
    const int costs[] = {750, 1400, 3500, 350, 700, 1500};
    auto buttons = [] {
        return std::vector<ui::Button*>{&PackButton(0),       &PackButton(1),       &PackButton(2),
                                        &MultiplierButton(0), &MultiplierButton(1), &MultiplierButton(2)};
    };
    auto expectFollowing = [&] {
        const std::vector<ui::Button*> all = buttons();
        for (size_t k = 0; k < all.size(); ++k)
            EXPECT_EQ(all[k]->interactable, Gems() >= costs[k])
                << "offer " << k << " with " << Gems() << " gems";
    };
    expectFollowing();
    Shop& shop = *Engine::Get().activeScene()->FindComponent<Shop>();
    shop.BuyCash(0.5f);  // called directly: the buttons must not wait for the next frame
    EXPECT_EQ(Gems(), 750);
    expectFollowing();
}

TEST_F(ShopTest, GemsNeverGoBelowZeroWhateverIsPressedInOneFrame) {
    // Numbers 0 to 2 stand for the packs and 3 to 5 for the multipliers, hence the subtraction of
    // 3 further down.
    const std::vector<std::vector<int>> sequences = {
        {1, 1, 1, 1},           // the same 1-day pack again and again
        {0, 0, 4, 3, 5},        // both small packs, then every multiplier
        {5, 4, 3, 2, 1, 0},     // the dearest first
        {3, 3, 0, 0, 0, 0, 0},  // a multiplier twice, then packs until the gems run out
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(::testing::PrintToString(sequence));
        for (const int gems : {0, 349, 800, 1500, 2150, 5000}) {
            SCOPED_TRACE(gems);
            save_.SetInt(keys::Gems, gems);
            // The save lasts through the whole loop, so a multiplier bought in the previous round
            // would otherwise lock the offers in this one.
            save_.SetFloat(keys::Multiplier, 0.0f);
            Open();
            std::vector<ui::Button*> presses;
            for (int k : sequence) presses.push_back(k < 3 ? &PackButton(k) : &MultiplierButton(k - 3));
            PressInOneFrame(presses);
            EXPECT_GE(Gems(), 0);
            // Read before the direct calls below, which spend more. With 5000 gems and four
            // presses on the 1400 pack, three go through, 800 gems remain and the recorder must
            // show 4200.
            const float spent = missions_->reported[static_cast<size_t>(MissionType::SpendGems)];
            EXPECT_FLOAT_EQ(spent, static_cast<float>(gems - Gems())) << "what was spent is what was counted";
            // Direct calls as well, past any button.
            Shop& shop = *Engine::Get().activeScene()->FindComponent<Shop>();
            for (int k : sequence) {
                if (k < 3)
                    shop.BuyCash(Shop::kPackDays[static_cast<size_t>(k)]);
                else
                    shop.BuyMultiplier(Shop::kMultipliers[static_cast<size_t>(k - 3)]);
            }
            EXPECT_GE(Gems(), 0);
        }
    }
}

TEST_F(ShopTest, ASecondMultiplierIsRefusedWhileOneRuns) {
    save_.SetInt(keys::Gems, 5000);
    Shop& shop = Open();
    shop.BuyMultiplier(1.5f);
    // The 4650 gems left would cover the price of 1500, so the refusal comes from the running
    // multiplier. No frame passes between the two calls, so it must take effect at once.
    shop.BuyMultiplier(3.0f);
    EXPECT_EQ(Gems(), 5000 - 350);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 1.5f);
}

TEST_F(ShopTest, TheLockReadsTheStoredMultiplierAgainstTheWallClock) {
    struct Case {
        const char* name;
        std::chrono::seconds ago;
        bool locked;
        const char* timer;  // after one frame
    };
    // Two hours gone leave one, less a frame: 0:59:59. A purchase stamped in the future counts as
    // just made, so it gets the full three hours and no more, however far ahead the stamp lies.
    const Case cases[] = {
        {"bought 2 hours ago", 2h, true, "0:59:59"},
        {"bought 4 hours ago", 4h, false, ""},
        {"bought a second ago", 1s, true, "2:59:58"},
        {"a clock set back by a day", -24h, true, "2:59:59"},
        {"a clock set forward by years", -24h * 365 * 5, true, "2:59:59"},
        {"bought long ago", 24h * 365 * 30, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoughtAgo(2.0f, c.ago);
        Shop& shop = Open();
        // Emptied after opening, so an empty text later proves that the unlocked shop wrote no
        // countdown during the next frame.
        shop.MultiplierTextTimer->text.clear();
        Step();
        EXPECT_EQ(shop.MultiplierLockGO->activeSelf(), c.locked);
        EXPECT_LE(shop.MultiplierTime, ShopMultiplierClock::kSeconds);
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), c.locked ? 2.0f : 0.0f);
        EXPECT_EQ(shop.MultiplierTextTimer->text, c.timer);
    }
}

TEST_F(ShopTest, AMultiplierWithoutAReadablePurchaseTimeHasRunOut) {
    // Opening the shop is enough to clear the stored factor; no further frame is stepped before
    // the checks.
    for (const char* stamp : {"", "yesterday", "99999999999999999999999"}) {
        SCOPED_TRACE(stamp);
        save_.SetFloat(keys::Multiplier, 3.0f);
        save_.SetString(keys::MultiplierStartTime, stamp);
        Shop& shop = Open();
        EXPECT_FALSE(shop.MultiplierLockGO->activeSelf());
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    }
}

TEST_F(ShopTest, TheCountdownEndsTheMultiplierAndOpensTheOffers) {
    save_.SetInt(keys::Gems, 1000);
    // Of the 10800 seconds one is left. The 70 frames below last about 1.17 seconds and run it out
    // although the wall clock stands still.
    BoughtAgo(2.0f, std::chrono::seconds(10799));
    Shop& shop = Open();
    ASSERT_TRUE(shop.MultiplierLockGO->activeSelf());
    Step(70);
    EXPECT_FALSE(shop.MultiplierLockGO->activeSelf());
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::Multiplier), 0.0f);
    shop.BuyMultiplier(2.0f);
    EXPECT_EQ(Gems(), 300) << "a new one can be bought";
}

TEST_F(ShopTest, TheBalancesFollowIncomeFromTheCitiesWhileInTheShop) {
    save_.SetInt(keys::Gems, 42);
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    Shop& shop = Open();
    EXPECT_EQ(shop.TopGems->text, "42");
    // Copied, not referenced, because the shop rewrites this text as money comes in.
    const std::string before = shop.TopCash->text;
    // 130 frames are about 2.17 seconds, enough for two payments but not a third: twice 2000 reads
    // as 4.00K.
    Step(130);  // the wallet pays the other cities' income once a second
    EXPECT_NE(shop.TopCash->text, before);
    EXPECT_EQ(shop.TopCash->text, "4.00K") << "two seconds of London's (2, 1)";
}

}  // namespace
}  // namespace quill
