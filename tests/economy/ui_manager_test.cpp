/** @file ui_manager_test.cpp The wallet: balance, experience groups, gems, the coin event and other cities'
 * income. */
#include "economy/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "city/game_canvas.h"
#include "core/save_keys.h"
#include "economy/money_value.h"
#include "economy/saved_value_rules.h"
#include "platform/device/app_window.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"

namespace quill {
namespace {

using engine::Engine;

// Turns value and rank into text such as "(246, 1)". Comparing these texts demands the same rank
// too, not only the same amount.
std::string ShowMoney(MoneyValue m) {
    return "(" + std::to_string(m.value) + ", " + std::to_string(m.rank) + ")";
}

/** Counts coin events in a counter that outlives the listener component. */
class CoinListener : public engine::Component {
  public:
    int* calls = nullptr;
    /** Pays this much the first time it hears the event (a listener that changes the wallet). */
    int32_t payOnce = 0;
    void OnCoins() {
        if (calls) ++*calls;
        // The exchange zeroes payOnce before AddCoinFunc runs, so the payment happens once even if
        // the event is raised again.
        if (payOnce != 0 && UiManager::instance)
            UiManager::instance->AddCoinFunc(std::exchange(payOnce, 0), 0, false);
    }
};

// Tests act on a wallet built by MakeWallet, advance the engine with Frame and read the result
// back from the save, not from the wallet.
class WalletTest : public test::FreshGameTest {
  protected:
    /** Creates the wallet the way a scene does: its city is set before it wakes. */
    UiManager& MakeWallet(int32_t sceneWorld = 0) {
        engine::GameObject& o = Engine::Get().CreateObject("Wallet");
        // An inactive object delays the waking of the component. Added to an active one, the
        // wallet would wake before sceneWorldInd is set and publish the wrong city.
        o.SetActive(false);
        UiManager& wallet = o.AddComponent<UiManager>();
        wallet.sceneWorldInd = sceneWorld;
        o.SetActive(true);
        return wallet;
    }
    // The counter belongs to the test. `owner` hands out the object that carries the listener, for
    // tests that destroy it.
    CoinListener& Listen(UiManager& wallet, int& calls, engine::GameObject** owner = nullptr) {
        engine::GameObject& o = Engine::Get().CreateObject("Listener");
        CoinListener& l = o.AddComponent<CoinListener>();
        l.calls = &calls;
        engine::Listen<&CoinListener::OnCoins>(wallet.AddCoinAction, &l);
        if (owner) *owner = &o;
        return l;
    }
    // Runs one engine step. The length is passed in seconds, so a test controls exactly how much
    // time the wallet counts.
    void Frame(float dt = 1.0f / 60.0f) { Engine::Get().Step(dt); }
    // A missing balance and a stored "0" look alike here; tests that care about the difference ask
    // HasKey.
    std::string Balance() const { return save_.GetString(keys::Money, "0"); }
    int32_t Xp(int k) const { return save_.GetInt(keys::Xp(k), 0); }
};

// --- Creation ---------------------------------------------------------------------------------

TEST_F(WalletTest, CreationOpensTheFirstCityAndCopiesTheSceneCity) {
    // Starts from another value, so the 60 below must come from the wallet.
    engine::Time::targetFrameRate = 30;
    UiManager& wallet = MakeWallet(3);
    EXPECT_EQ(save_.GetInt("World-0,Opened", 0), 1);
    EXPECT_EQ(run.worldInd, 3);
    EXPECT_EQ(UiManager::instance.Get(), &wallet);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);

    // A newer wallet takes over the process-wide values.
    UiManager& next = MakeWallet(0);
    // The first wallet still exists; the one that woke last wins.
    EXPECT_EQ(run.worldInd, 0);
    EXPECT_EQ(UiManager::instance.Get(), &next);
}

// Saves refer to a city by its index, as in "World-2,Opened" for Paris, so a changed order would
// give the progress of one city to another.
TEST_F(WalletTest, CityNamesInIndexOrder) {
    const std::vector<std::string> expected = {"New York City", "London",  "Paris",   "Tokyo",
                                               "Amsterdam",     "Madrid",  "Cairo",   "Mexico City",
                                               "Berlin",        "Chicago", "Toronto", "Beijing"};
    ASSERT_EQ(UiManager::cities.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(UiManager::cities[i], expected[i]) << i;
}

// What the wallet writes, the next start loads: the balance never outgrows the longest balance text.
TEST_F(WalletTest, TheBalanceStopsAtTheLongestBalanceASaveHolds) {
    UiManager& wallet = MakeWallet();
    const std::string largest(keys::kMaxBalanceDigits, '9');
    save_.SetString(keys::Money, largest);
    // One more than all nines would need an extra digit, so the payment leaves the balance as it
    // is.
    wallet.AddCoinFunc(1, 0, false);
    EXPECT_EQ(Balance(), largest);
    // Station income takes a different route from AddCoinFunc and must respect the same limit.
    wallet.AddIncome({999, 40}, 3);
    Frame();
    EXPECT_EQ(Balance(), largest);
    // Asks the very rule that checks a save on opening, so the two limits cannot drift apart.
    EXPECT_FALSE(keys::ProblemWith(keys::Money, {store::StoredValue::Type::Text, 0, 0, Balance()}));
    // The limit does not lock the balance: a price is still taken off, and the result keeps its
    // full length.
    wallet.RemoveCoinFunc(1, 0);
    EXPECT_EQ(Balance().size(), keys::kMaxBalanceDigits);
}

// --- The coin event -------------------------------------------------------------------------

TEST_F(WalletTest, ThreePaymentsInOneFrameRaiseOneCoinEventAtTheNextStep) {
    UiManager& wallet = MakeWallet();
    int calls = 0;
    Listen(wallet, calls);
    Frame();  // the wallet starts; its first one-second count begins
    // Forgets any event of the first frame, so that only the payments are counted.
    calls = 0;
    for (int i = 0; i < 3; ++i) {
        wallet.AddCoinFunc(1, 0, false);
        wallet.AddXp(1, 0);
    }
    EXPECT_EQ(calls, 0) << "cash and experience only set the flag";
    EXPECT_TRUE(wallet.CallCoinAction);
    // The step turns the flag into one event, however many changes set it.
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wallet.CallCoinAction);
    Frame();
    EXPECT_EQ(calls, 1) << "nothing changed since";
    EXPECT_EQ(Balance(), "3");
    EXPECT_EQ(Xp(0), 3);
}

TEST_F(WalletTest, AChangeAListenerMakesIsAnnouncedAtTheNextStep) {
    UiManager& wallet = MakeWallet();
    int calls = 0;
    CoinListener& listener = Listen(wallet, calls);
    Frame();
    calls = 0;
    // Makes the listener pay 5 from inside the event that announces the 1.
    listener.payOnce = 5;
    wallet.AddCoinFunc(1, 0, false);
    Frame();
    EXPECT_EQ(calls, 1);
    // The flag is cleared before the event is raised, so the listener's payment is not lost.
    EXPECT_TRUE(wallet.CallCoinAction);
    Frame();
    // The second event is for the listener's own payment. It pays nothing this time, so the
    // balance ends at 1 + 5 = 6.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Balance(), "6");
}

TEST_F(WalletTest, GemsRaiseTheCoinEventBeforeReturning) {
    UiManager& wallet = MakeWallet();
    engine::GameObject& missionsObject = Engine::Get().CreateObject("Missions");
    test::MissionPointRecorder& missions = missionsObject.AddComponent<test::MissionPointRecorder>();
    int calls = 0;
    Listen(wallet, calls);

    wallet.AddGemsFunc(5);
    // No Frame has run, so the event came from inside AddGemsFunc.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), 5);

    wallet.RemoveGemsFunc(7);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(save_.GetInt(keys::Gems, 0), -2) << "no check: spending more than held goes negative";
    // The mission is told the amount spent, not the gems left.
    EXPECT_FLOAT_EQ(missions.reported[static_cast<size_t>(MissionType::SpendGems)], 7.0f);
    EXPECT_FALSE(wallet.CallCoinAction) << "gems do not wait for the frame step";
}

TEST_F(WalletTest, RaisingWithoutListenersDoesNothing) {
    // No listener is attached, so both ways of raising the event, at once for gems and at the step
    // for cash, meet an empty list.
    UiManager& wallet = MakeWallet();
    wallet.AddGemsFunc(1);
    wallet.AddCoinFunc(1, 0, false);
    Frame();
    EXPECT_EQ(wallet.AddCoinAction.Count(), 0u);
    EXPECT_EQ(Balance(), "1");
}

TEST_F(WalletTest, ListenerOfADestroyedComponentIsNeverCalled) {
    UiManager& wallet = MakeWallet();
    int calls = 0;
    engine::GameObject* owner = nullptr;
    Listen(wallet, calls, &owner);
    Engine::Get().Destroy(*owner);
    Frame();  // destruction happens between frames
    wallet.AddCoinFunc(1, 0, false);
    Frame();
    // Tries the direct call and the gem path as well as the frame step, since each can reach the
    // list of listeners.
    wallet.RaiseCoinEvent();
    wallet.AddGemsFunc(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wallet.AddCoinAction.Count(), 0u) << "the dead listener is dropped";
}

TEST_F(WalletTest, UnsubscribedListenerIsNotCalled) {
    UiManager& wallet = MakeWallet();
    int calls = 0;
    CoinListener& l = Listen(wallet, calls);
    // Takes the same method and object that were passed when listening.
    engine::Unlisten<&CoinListener::OnCoins>(wallet.AddCoinAction, &l);
    wallet.AddGemsFunc(1);
    EXPECT_EQ(calls, 0);
}

// --- Experience -----------------------------------------------------------------------------

TEST_F(WalletTest, LevelUpWaitingFreezesExperienceButNotCash) {
    UiManager& wallet = MakeWallet();
    // A level-up that waits to be collected stops experience until the flag is cleared.
    save_.SetInt(keys::LevelUp, 1);
    save_.SetInt(keys::Xp(0), 5);
    wallet.AddXp(999, 0);
    // Without the freeze 5 + 999 = 1004 would leave 4 here and carry 1 into the next group.
    EXPECT_EQ(Xp(0), 5);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(save_.HasKey(keys::Xp(k))) << k;
    EXPECT_FALSE(wallet.CallCoinAction);

    wallet.AddCoinFunc(7, 1, false);
    // Seven at rank 1 is 7 * 1000; cash ignores the waiting level-up.
    EXPECT_EQ(Balance(), "7000");
    EXPECT_TRUE(wallet.CallCoinAction);
}

// Starting groups, one payment and the groups expected afterwards. Groups missing from `before`
// are not stored at the start.
struct XpCase {
    const char* name;
    std::map<int, int32_t> before;
    // The payment is num * 1000^spot, so `spot` is also the lowest group it can touch.
    int32_t num, spot;
    std::map<int, int32_t> after;  // every group that must be stored, with its value
    std::vector<int> absent;       // groups that must stay unwritten
};

TEST_F(WalletTest, AddXpGroupsCarriesAndClampsTable) {
    // An amount is split into groups of three digits from `spot` upward, and what exceeds 999
    // carries on: 700 + 600 = 1300 leaves 300 and adds 1 above. The carry does not run without
    // end. From spot 0 it stops at group 4, from spot 2 at group 6; that group stays at 999 and
    // the excess is dropped.
    const std::vector<XpCase> cases = {
        {"1500 on empty groups", {}, 1500, 0, {{0, 500}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}, {5}},
        {"600 on 700", {{0, 700}}, 600, 0, {{0, 300}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}, {5}},
        {"600 on 700 with 998 above", {{0, 700}, {1, 998}}, 600, 0, {{0, 300}, {1, 999}, {2, 0}}, {5}},
        {"carry runs up to the top group, which clamps",
         {{0, 999}, {1, 999}, {2, 999}, {3, 999}, {4, 999}},
         1,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 999}},
         {5}},
        {"top group over 999 clamps and the carry is lost",
         {{3, 999}, {4, 999}, {5, 999}, {6, 999}},
         1000,
         2,
         {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 999}},
         {1, 7}},
        {"groups below lo are untouched",
         {{0, 123}, {1, 456}},
         5,
         2,
         {{0, 123}, {1, 456}, {2, 5}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
         {7}},
        {"nine digits fill three groups, top = hi + 2",
         {},
         123456789,
         1,
         {{1, 789}, {2, 456}, {3, 123}, {4, 0}, {5, 0}},
         {0, 6}},
        {"largest int32", {}, 2147483647, 0, {{0, 647}, {1, 483}, {2, 147}, {3, 2}, {4, 0}, {5, 0}}, {6}},
        {"rank beyond the cleared groups still works",
         {},
         12,
         60,
         {{60, 12}, {61, 0}, {62, 0}, {63, 0}, {64, 0}},
         {59, 65}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what earlier rows left, before the new wallet writes its own first values.
        save_.DeleteAll();
        UiManager& wallet = MakeWallet();
        for (auto [k, v] : c.before) save_.SetInt(keys::Xp(k), v);
        // Cleared so that the check at the end shows that AddXp itself sets the flag.
        wallet.CallCoinAction = false;
        wallet.AddXp(c.num, c.spot);
        for (auto [k, v] : c.after) {
            EXPECT_EQ(Xp(k), v) << "XP" << k;
        }
        for (int k : c.absent) EXPECT_FALSE(save_.HasKey(keys::Xp(k))) << "XP" << k;
        EXPECT_TRUE(wallet.CallCoinAction);
    }
}

// --- Station income: many departures at once pay as one departure at a time ---------------

/** A saved game to start from and the departures paid into it, in order. */
struct StationIncomeCase {
    const char* name;
    // Prepares a save. It is run once on each of the two stores, so it must give the same contents
    // both times.
    std::function<void(store::SaveStore&)> start;
    std::vector<std::pair<MoneyValue, int64_t>> payments;  // income, departures
};

/** What the departures pay one call at a time: AddCoinFunc then AddXp, chunk by chunk. */
void PayOneByOne(UiManager& wallet, MoneyValue income, int64_t times) {
    // The largest number of departures whose total still fits an int32. For 999 it is 2149633, so
    // 5000000 departures are paid as 2149633, 2149633 and 700734. An income of zero or less avoids
    // the division and goes one departure at a time.
    const int64_t maxChunk = income.value > 0 ? INT32_MAX / income.value : 1;
    for (int64_t left = times; left > 0;) {
        // The lower bound of 1 guarantees progress, so the loop ends.
        const int64_t chunk = std::min(left, std::max<int64_t>(1, maxChunk));
        // The product is computed in 64 bits, and the chunk size keeps a positive one within
        // int32.
        const int32_t value = static_cast<int32_t>(income.value * chunk);
        // Cash goes before experience. The order matters, because the test also compares the order
        // of the writes.
        wallet.AddCoinFunc(value, income.rank, false);
        wallet.AddXp(value, income.rank);
        left -= chunk;
    }
}

// The fixed seed gives both wallets the same list and makes a failure repeatable. `count` is the
// number of runs and not of payments: each run repeats one payment one to six times, so 150 runs
// give 150 to 900 entries.
std::vector<std::pair<MoneyValue, int64_t>> MixedPayments(unsigned seed, int count, int32_t maxRank) {
    std::mt19937 random(seed);
    std::vector<std::pair<MoneyValue, int64_t>> out;
    for (int i = 0; i < count; ++i) {
        const int32_t value = std::uniform_int_distribution<int32_t>(1, 999)(random);
        const int32_t rank = std::uniform_int_distribution<int32_t>(0, maxRank)(random);
        const int64_t times = std::uniform_int_distribution<int64_t>(1, 3)(random);
        // Runs of one line's payments, as a frame delivers them, broken by other lines'.
        const int run = std::uniform_int_distribution<int>(1, 6)(random);
        for (int r = 0; r < run; ++r) out.push_back({{value, rank}, times});
    }
    return out;
}

// Includes the stored type, so an integer 0 and the text "0" count as different.
std::string Describe(const std::pair<std::string, store::StoredValue>& kv) {
    return kv.first + "=" + std::to_string(static_cast<int>(kv.second.type)) + ":" + store::TextOf(kv.second);
}

TEST_F(WalletTest, StationIncomeLeavesWhatOnePaymentAtATimeLeft) {
    auto groups = [](std::map<int, int32_t> values) {
        // Captures the map by value, because the returned function is called after `groups` has
        // returned.
        return [values](store::SaveStore& s) {
            for (auto [k, v] : values) s.SetInt(keys::Xp(k), v);
        };
    };
    auto nothing = [](store::SaveStore&) {};
    // The rows aim at places where adding up payments could differ from paying them singly:
    // carries into full groups, damaged groups, alternating ranks and large totals. In the row
    // that reaches a billion, the first two payments make 999000000 + 999999 = 999999999, and the
    // 1 already in XP0 completes it. Three billion departures exceed an int32 count and need two
    // chunks.
    const std::vector<StationIncomeCase> cases = {
        {"a frame of five lines at full speed", nothing, MixedPayments(1, 150, 0)},
        {"lines of several ranks, interleaved", nothing, MixedPayments(2, 400, 3)},
        {"experience at the top of its groups, ranks interleaved",
         groups({{0, 999}, {1, 999}, {2, 999}, {3, 999}, {4, 998}, {5, 999}, {6, 999}}),
         MixedPayments(3, 300, 2)},
        {"damaged groups: negative, above 999, text",
         [](store::SaveStore& s) {
             s.SetInt(keys::Xp(0), -700);
             s.SetInt(keys::Xp(1), 5000);
             s.SetString(keys::Xp(2), "0");
             s.SetInt(keys::Xp(4), -5);
             s.SetInt(keys::Xp(5), 2000000);
         },
         MixedPayments(4, 200, 1)},
        // A damaged group keeps amounts apart that a sum would merge.
        {"a negative group under an amount of two groups",
         groups({{0, -700}}),
         {{{500, 0}, 3}, {{600, 0}, 1}, {{2, 0}, 1}}},
        {"a negative top group that a later payment carries into",
         groups({{0, 0}, {1, 999}, {2, 999}, {3, 999}, {4, -5}}),
         {{{600, 0}, 1}, {{600, 0}, 1}, {{7, 0}, 1}}},
        {"a lower group above 999", groups({{0, 5000}, {4, 998}}), MixedPayments(10, 50, 0)},
        {"level-up waiting", [](store::SaveStore& s) { s.SetInt(keys::LevelUp, 1); },
         MixedPayments(5, 50, 2)},
        {"unreadable balance", [](store::SaveStore& s) { s.SetString(keys::Money, "12ab"); },
         MixedPayments(6, 20, 1)},
        {"balance left by the migration", [](store::SaveStore& s) { s.SetString(keys::Money, "000"); },
         MixedPayments(7, 20, 0)},
        {"a long balance and high ranks",
         [](store::SaveStore& s) { s.SetString(keys::Money, std::string(200, '7')); },
         MixedPayments(8, 100, 40)},
        {"ranks outside the held range",
         nothing,
         {{{5, 0}, 1}, {{7, 70}, 2}, {{9, -3}, 1}, {{5, 0}, 1}, {{4, 63}, 1}, {{4, 64}, 1}}},
        {"many passes in one long frame",
         nothing,
         {{{999, 0}, 5'000'000}, {{1, 0}, 3'000'000'000}, {{999, 0}, 1}, {{500, 1}, 2'000'000}, {{3, 0}, 7}}},
        {"sums that reach a billion",
         groups({{0, 1}}),
         {{{999, 0}, 1'000'000}, {{999, 0}, 1'001}, {{999, 0}, 2}, {{999, 0}, 1}, {{1, 0}, 1}}},
        {"groups far apart", nothing, {{{1, 0}, 1}, {{1, 70}, 1}, {{2, 0}, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same start in two saves: one paid through AddIncome, one a payment at a time.
        store::MemoryStore held, oneByOne;
        for (store::SaveStore* s :
             {static_cast<store::SaveStore*>(&held), static_cast<store::SaveStore*>(&oneByOne)}) {
            c.start(*s);
            // Commits the starting values, so that the later commit holds nothing but the effect
            // of the payments.
            s->Commit();
        }
        // Created while save_ is still active, so the values a new wallet writes do not land in
        // either compared store.
        UiManager& wallet = MakeWallet();
        store::SetActive(&held);
        // Cleared because only AddIncome may set it here.
        wallet.CallCoinAction = false;
        for (auto [income, times] : c.payments) wallet.AddIncome(income, times);
        EXPECT_TRUE(wallet.CallCoinAction);
        // Committed while this store is still the active one, before the reference payments go to
        // the other.
        held.Commit();
        store::SetActive(&oneByOne);
        for (auto [income, times] : c.payments) PayOneByOne(wallet, income, times);
        oneByOne.Commit();
        // Must happen before this pass ends: the two stores are local, and the active pointer
        // would otherwise refer to a destroyed one.
        store::SetActive(&save_);

        // The same values, written in the same order in the frame's commit.
        std::vector<std::string> heldWrites, oneByOneWrites;
        for (const auto& w : held.lastCommit().writes) heldWrites.push_back(Describe(w));
        for (const auto& w : oneByOne.lastCommit().writes) oneByOneWrites.push_back(Describe(w));
        // The order is part of the comparison, so the same values written in a different sequence
        // fail.
        EXPECT_EQ(heldWrites, oneByOneWrites);
        std::vector<std::string> heldAll, oneByOneAll;
        // The commits list only what was written; the snapshots also cover starting values that no
        // payment touched.
        for (const auto& kv : held.Snapshot()) heldAll.push_back(Describe(kv));
        for (const auto& kv : oneByOne.Snapshot()) oneByOneAll.push_back(Describe(kv));
        EXPECT_EQ(heldAll, oneByOneAll);
        // Comes after save_ is active again, so anything the reset runs finds a living store.
        Engine::Get().Reset();
    }
}

TEST_F(WalletTest, StationIncomeIsSeenByEveryReaderTheSameFrame) {
    UiManager& wallet = MakeWallet();
    int calls = 0;
    Listen(wallet, calls);
    Frame();
    wallet.AddIncome({3, 0}, 2);
    // No step has run since the payment: 3 * 2 is already in both the balance and the experience.
    EXPECT_EQ(Balance(), "6");
    EXPECT_EQ(Xp(0), 6);
    wallet.AddIncome({5, 1}, 1);
    // The balance is 6 + 5 * 1000 = 5006. An equal price is affordable, and one more is not.
    EXPECT_FALSE(UiManager::IsMoreThenMoney(5006, 0));
    EXPECT_TRUE(UiManager::IsMoreThenMoney(5007, 0));
    wallet.AddIncome({1, 0}, 1);
    save_.SetInt(keys::LevelUp, 1);  // a write too: the payment before it still gave experience
    // This payment comes after the freeze, so it raises the balance from 5007 to 5008 but leaves
    // XP0 at the 7 reached before.
    wallet.AddIncome({1, 0}, 1);
    EXPECT_EQ(Balance(), "5008");
    EXPECT_EQ(Xp(0), 7);
    Frame();
    EXPECT_EQ(calls, 1) << "one coin event for the frame";

    // A payment of the frame is in the balance its coin event shows, and in the frame's commit.
    save_.SetInt(keys::LevelUp, 0);
    // Empties the list of pending writes, so the commit checked below contains the last payment
    // only.
    save_.Commit();
    std::string seen;
    // Reads the store from inside the event, the way a display of the balance would.
    class Reader : public engine::Component {
      public:
        std::string* seen = nullptr;
        void OnCoins() { *seen = store::Active().GetString(keys::Money); }
    };
    auto& reader = Engine::Get().CreateObject("Reader").AddComponent<Reader>();
    reader.seen = &seen;
    engine::Listen<&Reader::OnCoins>(wallet.AddCoinAction, &reader);
    wallet.AddIncome({2, 0}, 1);
    Frame();
    EXPECT_EQ(seen, "5010");
    save_.Commit();
    // The higher experience groups keep their values, so they are not among the writes.
    ASSERT_EQ(save_.lastCommit().writes.size(), 2u) << "the balance and XP0, the values that changed";
    EXPECT_EQ(save_.lastCommit().writes[0].first, keys::Money);
    EXPECT_EQ(save_.lastCommit().writes[0].second.text, "5010");
    EXPECT_EQ(Xp(0), 9);
}

TEST_F(WalletTest, AWalletThatIsNotRunningStillPays) {
    UiManager& wallet = MakeWallet();
    // A disabled wallet gets no step of its own, so the payment has to reach the save without one.
    wallet.SetEnabled(false);
    wallet.AddIncome({4, 0}, 3);
    EXPECT_EQ(save_.Snapshot().size(), 3u) << "opened city, balance, XP0: the values that changed";
    EXPECT_EQ(Balance(), "12");
    EXPECT_TRUE(wallet.CallCoinAction);
}

// --- Cash -----------------------------------------------------------------------------------

TEST_F(WalletTest, RemoveBelowZeroAndBack) {
    UiManager& wallet = MakeWallet();
    wallet.AddCoinFunc(5, 0, false);
    wallet.RemoveCoinFunc(8, 0);
    // Nothing stops a price above the balance: 5 - 8 leaves -3, and at that point even a price of
    // 0 counts as more than the balance.
    EXPECT_EQ(Balance(), "-3");
    EXPECT_TRUE(UiManager::IsMoreThenMoney(0, 0));
    wallet.AddCoinFunc(3, 0, false);
    EXPECT_EQ(Balance(), "0");
    wallet.RemoveCoinFunc(1, 1);
    EXPECT_EQ(Balance(), "-1000");
    wallet.AddCoinFunc(1001, 0, false);
    EXPECT_EQ(Balance(), "1");
    // The overloads for MoneyValue must act like the pairs above: 1 - 2 + 1 = 0.
    wallet.RemoveCoinFunc(MoneyValue{2, 0});
    wallet.AddCoinFunc(MoneyValue{1, 0}, false);
    EXPECT_EQ(Balance(), "0");
    EXPECT_TRUE(wallet.CallCoinAction);
}

TEST_F(WalletTest, UnreadableBalanceIsKeptAsideAndTheWalletGoesOnFromZero) {
    UiManager& wallet = MakeWallet();
    save_.SetString(keys::Money, "abc");
    EXPECT_TRUE(UiManager::IsMoreThenMoney(1, 0)) << "an unreadable balance affords nothing";
    EXPECT_EQ(save_.GetString(keys::Money), "abc") << "reading does not repair";

    // The first write repairs: the old text moves to its own key, and the payment is added to 0.
    wallet.AddCoinFunc(5, 0, false);
    EXPECT_EQ(Balance(), "5");
    EXPECT_EQ(save_.GetString(keys::MoneyUnreadable), "abc");
    EXPECT_TRUE(wallet.CallCoinAction);

    // Once repaired, later payments do not touch the kept text.
    save_.SetString(keys::MoneyUnreadable, "kept");
    wallet.RemoveCoinFunc(2, 0);
    EXPECT_EQ(Balance(), "3");
    EXPECT_EQ(save_.GetString(keys::MoneyUnreadable), "kept");
}

TEST_F(WalletTest, UnreadableBalanceOnRemoveToo) {
    UiManager& wallet = MakeWallet();
    save_.SetString(keys::Money, "12x");
    wallet.RemoveCoinFunc(4, 0);
    // The leading digits are not salvaged: the count starts at 0 and gives -4, where reading 12
    // would have given 8.
    EXPECT_EQ(Balance(), "-4");
    EXPECT_EQ(save_.GetString(keys::MoneyUnreadable), "12x");
}

// A price of value * 1000^rank against a balance; `more` is true when the price is strictly
// higher.
struct AffordCase {
    const char* balance;
    int32_t value, rank;
    bool more;
};

TEST_F(WalletTest, IsMoreThenMoneyTable) {
    // Sits at the edge of a rank: 100 at rank 49 is 100 * 10^147 and equals it, 101 at that rank
    // is above it, and 1 at rank 50 is ten times as much. The string must outlive the table, which
    // keeps pointers into it.
    const std::string digits150 = "1" + std::string(149, '0');  // 10^149
    const AffordCase cases[] = {
        {"1000", 1, 1, false},
        {"1000", 1001, 0, true},
        {"1000", 999, 0, false},
        {"1000", 1000, 0, false},
        {"0", 0, 0, false},
        {"0", 1, 0, true},
        {"-5", 0, 0, true},
        {"-5", -5, 0, false},
        {"-5", -6, 0, false},
        {"-5", -4, 0, true},
        {"-1000", -1, 1, false},
        {"-1001", -1, 1, true},
        {digits150.c_str(), 1, 49, false},
        {digits150.c_str(), 100, 49, false},
        {digits150.c_str(), 101, 49, true},
        {digits150.c_str(), 1, 50, true},
        {"999999", 1, 1000, true},
        {"5", 1, 2000, true},
        {"-5", -1, 2000, false},
        {"5", 0, 2000, false},
        // A damaged rank far beyond play is answered at once, without a table of powers.
        {"5", 1, 1000000, true},
        {"-5", -1, 1000000, false},
        {digits150.c_str(), 1, 50000, true},
    };
    MakeWallet();
    for (const auto& c : cases) {
        // The question is static and reads the active save each time, so changing the stored text
        // is enough for the next row.
        save_.SetString(keys::Money, c.balance);
        EXPECT_EQ(UiManager::IsMoreThenMoney(c.value, c.rank), c.more)
            << "balance " << std::string(c.balance).substr(0, 12) << " vs " << ShowMoney({c.value, c.rank});
        EXPECT_EQ(UiManager::IsMoreThenMoney(MoneyValue{c.value, c.rank}), c.more);
    }
}

TEST_F(WalletTest, IsMoreThenMoneyWithNoBalanceStoredReadsZero) {
    EXPECT_TRUE(UiManager::IsMoreThenMoney(1, 0));
    EXPECT_FALSE(UiManager::IsMoreThenMoney(0, 0));
    // Asking about a price must not create the balance key.
    EXPECT_FALSE(save_.HasKey(keys::Money));
}

struct MultiplyCase {
    MoneyValue in;
    int32_t multiplier;
    MoneyValue out;
};

// The rank of the result may change while the amount does not. Twelve at rank 1 comes back as
// 12000 at rank 0, 246 at rank 1 stays as it is, and 342000 at rank 0 becomes 342 at rank 1.
TEST_F(WalletTest, GetMultipliedMoneyTable) {
    const MultiplyCase cases[] = {
        {{12, 0}, 3, {36, 0}},     {{4, 1}, 3, {12000, 0}},  {{123, 1}, 2, {246, 1}},
        {{5, 0}, 68400, {342, 1}}, {{999, 2}, 2, {1998, 2}}, {{1, 0}, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowMoney(UiManager::GetMultipliedMoney(c.in.value, c.in.rank, c.multiplier)),
                  ShowMoney(c.out))
            << ShowMoney(c.in) << " x " << c.multiplier;
        EXPECT_EQ(ShowMoney(UiManager::GetMultipliedMoney(c.in, c.multiplier)), ShowMoney(c.out));
    }
}

// --- Other cities' income -------------------------------------------------------------------

TEST_F(WalletTest, OtherOpenCityPaysItsPerSecondIncome) {
    // Written before the wallet exists, because its table of incomes is filled when it starts.
    save_.SetInt("World-2,Opened", 1);
    save_.SetInt("World-2,Trail-0,TrainsCount", 3);
    save_.SetInt("World-2,Trail-0,StationsCount", 2);
    UiManager& wallet = MakeWallet(0);
    Frame(0.0f);                        // Start fills the table
    const MoneyValue perSecond{40, 2};  // Paris, three trains and two stations on its first line
    // The index of Paris and not a number of cities: with the first and the fourth city open and
    // the fourth being played, the value is 0.
    EXPECT_EQ(wallet.OpenedWorlds, 2);
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[2]), ShowMoney(perSecond));
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[0]), ShowMoney({0, 0}))
        << "the current city earns through its stations";
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[1]), ShowMoney({0, 0}));

    int calls = 0;
    Listen(wallet, calls);
    // Three quarters of a second are not yet a whole one. Quarters are exact in binary, so the
    // fourth frame reaches 1 with no rounding.
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(Balance(), "0");
    EXPECT_EQ(calls, 0);
    Frame(0.25f);
    EXPECT_EQ(Balance(), ToBigInt(perSecond).ToString());
    EXPECT_EQ(calls, 1);
    // Another four quarters pay once more, which shows that the count starts over after a payment.
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    BigInt twice = ToBigInt(perSecond);
    twice += ToBigInt(perSecond);
    EXPECT_EQ(Balance(), twice.ToString());
}

TEST_F(WalletTest, OtherCityIncomeAlsoAddsExperience) {
    save_.SetInt("World-2,Opened", 1);
    MakeWallet(0);
    Frame(0.0f);
    const MoneyValue perSecond{7, 2};  // a fresh Paris
    Frame(1.0f);
    // Income from other cities counts as experience at its own rank, so the 7 lands in group 2.
    EXPECT_EQ(Xp(perSecond.rank), perSecond.value);
    // The cities never filled pay (0, 0): their groups are written, and stay 0.
    for (int k = 0; k < perSecond.rank; ++k) EXPECT_EQ(Xp(k), 0) << "XP" << k;
}

TEST_F(WalletTest, OnlyTheFirstCityOpenPaysZeroButStillFlags) {
    UiManager& wallet = MakeWallet(0);
    Frame(0.0f);
    EXPECT_EQ(wallet.OpenedWorlds, 0);
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[0]), ShowMoney({0, 0}));
    int calls = 0;
    Listen(wallet, calls);
    Frame(1.0f);
    EXPECT_EQ(Balance(), "0");
    EXPECT_FALSE(save_.HasKey(keys::Money)) << "a payment of nothing leaves nothing to write";
    // The second has passed, and that alone raises the event, although the sum paid is zero.
    EXPECT_EQ(calls, 1);
}

TEST_F(WalletTest, PlayingAnotherCityCountsTheFirstOne) {
    save_.SetInt("World-3,Opened", 1);
    // The roles are swapped here: the first city now pays through the wallet, 1 a second, and the
    // played fourth city holds zero.
    UiManager& wallet = MakeWallet(3);
    Frame(0.0f);
    EXPECT_EQ(wallet.OpenedWorlds, 0);
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[0]), ShowMoney({1, 0}));
    EXPECT_EQ(ShowMoney(wallet.WorldsRev[3]), ShowMoney({0, 0}));
}

TEST_F(WalletTest, LongFramePaysEveryWholeSecondAndKeepsTheRest) {
    // A frame of 2.5 s pays the two seconds it covers; the half left over counts toward the next,
    // so the other cities pay the same at any frame length.
    save_.SetInt("World-2,Opened", 1);
    UiManager& wallet = MakeWallet(0);
    Frame(0.0f);
    const MoneyValue second{7, 2};  // a fresh Paris
    // Builds the expected balance by repeated addition: 7000000 for each second.
    auto paidFor = [&](int seconds) {
        BigInt sum;
        for (int i = 0; i < seconds; ++i) sum.AddScaled(second.value, second.rank);
        return sum.ToString();
    };
    Frame(2.5f);
    EXPECT_EQ(Balance(), paidFor(2));
    EXPECT_FLOAT_EQ(wallet.AddMoneyFromOtherCities, 0.5f) << "the rest of a second is kept";
    // Brings the count from 0.5 to 0.75, which pays nothing; the next quarter completes the third
    // second.
    Frame(0.25f);
    EXPECT_EQ(Balance(), paidFor(2));
    Frame(0.25f);
    EXPECT_EQ(Balance(), paidFor(3));
}

TEST_F(WalletTest, PausedGameAccruesNothing) {
    save_.SetInt("World-2,Opened", 1);
    UiManager& wallet = MakeWallet(0);
    engine::GameObject& missionsObject = Engine::Get().CreateObject("Missions");
    test::MissionPointRecorder& missions = missionsObject.AddComponent<test::MissionPointRecorder>();
    engine::Time::timeScale = 0.0f;
    // Running at normal speed, these frames would cover 15 seconds and pay 15 times.
    for (int i = 0; i < 5; ++i) Frame(3.0f);
    EXPECT_FLOAT_EQ(wallet.AddMoneyFromOtherCities, 0.0f);
    EXPECT_EQ(Balance(), "0");
    EXPECT_FLOAT_EQ(missions.reported[static_cast<size_t>(MissionType::PlayTime)], 0.0f);
    // Play goes on from an empty count: the half second below is all that is recorded, and none of
    // the paused time is made up.
    engine::Time::timeScale = 1.0f;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(missions.reported[static_cast<size_t>(MissionType::PlayTime)], 0.5f);
    EXPECT_FLOAT_EQ(wallet.AddMoneyFromOtherCities, 0.5f);
}

// --- Device ---------------------------------------------------------------------------------

TEST_F(WalletTest, BackKeySendsTheAppToTheBackgroundAndKeepsTheScene) {
    UiManager& wallet = MakeWallet();
    Frame();
    // The counter is shared by the whole process, so only the difference from here on is checked.
    const int before = device::SendToBackgroundCount();
    engine::Input::backPressed = true;
    Frame();
    // The test releases the key by hand; held into the next frame it would no longer be a single
    // press.
    engine::Input::backPressed = false;
    EXPECT_EQ(device::SendToBackgroundCount(), before + 1);
    Frame();
    // A frame without the key sends nothing, so one press counts once.
    EXPECT_EQ(device::SendToBackgroundCount(), before + 1);
    EXPECT_EQ(UiManager::instance.Get(), &wallet) << "the scene stays as it was";
    EXPECT_TRUE(wallet.isActiveAndEnabled());
}

}  // namespace
}  // namespace quill
