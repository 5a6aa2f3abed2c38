/** @file line_info_canvas_test.cpp The line window: pages, purchases, prestiges, no overspending. */
#include "lines/line_info_canvas.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "city/sounds_manager.h"
#include "city/tutorial.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/button_setup.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/line_fixture.h"
#include "lines/line_tap_opener.h"
#include "lines/touch_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/bigint/big_int.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_input.h"
#include "platform/ui/text.h"
#include "scenes/line_window_builder.h"
#include "services/ads_manager.h"
#include "support/mission_point_recorder.h"

namespace quill::test {
namespace {

using engine::Engine;
using engine::GameObject;

// Drives the real line window in a small five-line city and compares what it shows with the save
// store. A test sets a line's counts, balance and gems, opens a page, presses buttons or calls the
// window's methods, and then checks the store, mission points, sounds and analytics events.
// ExpectPageMatchesStore is the shared check that page, store and map objects agree. Purchases
// change the store at once, while price buttons follow the balance through a coin event at the end
// of the frame, so tests step a frame before they rely on a button after a payment.
constexpr float kCanvasFrame = 1.0f / 60.0f;

// Fixed to city 0, the city these tests play in.
std::string Key(int t, keys::LineField field) { return keys::Line(0, t, field); }

// Null counts as not shown. The own flag is read, so a page element can report true while the
// window around it is closed.
bool Shown(const GameObject* o) { return o && o->activeSelf(); }
// Reads the flag of the object that carries the component, not a state of the component itself.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

/**
 * A city in miniature, built as a scene: wallet, missions, sounds, tutorial, HUD, buildings,
 * five lines (hidden, so no train earns behind the test's back) and the real line window.
 */
class LineInfoCanvasTest : public LineTest {
  protected:
    // The base setup must come first because it provides the fresh engine in which the scene is
    // registered. Ads and interface input are installed before LoadScene, so components find them
    // as they wake. LoadScene runs Build at once here, outside a frame, which is why lines_ can be
    // used right after it.
    void SetUp() override {
        LineTest::SetUp();
        ads::SetActive(&ads_);
        ads::AdsSettings::SetCurrent({});
        ui::InstallInterfaceInput();
        Engine::Get().RegisterScene(0, "LineWindowTest", [this](engine::Scene& scene) { Build(scene); });
        Engine::Get().LoadScene(0);
        // What each line's enabling does: only the stored trains and stations show.
        for (const BuiltLine& line : lines_) {
            line.trail->UpdateTrainsCount();
            line.trail->UpdateStationsCount();
        }
        Step();  // every component started: the window listens to the coin event
    }

    // The active ads pointer refers to a member of this fixture, so it is cleared before the
    // member is destroyed.
    void TearDown() override {
        LineTest::TearDown();
        ads::SetActive(nullptr);
    }

    // Creates the shared managers before the lines and the window last, because BuildLineWindow
    // needs the finished line objects in line order. The pointers kept in the fixture refer to
    // components the scene owns, so they are good only while this scene is loaded.
    void Build(engine::Scene& scene) {
        auto& camera = scene.CreateObject("Main Camera");
        camera.localPosition = {0.0f, 0.0f, -10.0f};
        camera.AddComponent<engine::Camera>();
        wallet_ = &scene.CreateObject("UiManager").AddComponent<UiManager>();
        // A recorder takes the place of the missions canvas, so that tests can read how many
        // points of each type were reported.
        missions_ = &scene.CreateObject("MissionsCanvas").AddComponent<test::MissionPointRecorder>();
        sounds_ = &scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
        tutorial_ = &scene.CreateObject("Tutorial").AddComponent<Tutorial>();
        hud_ = &scene.CreateObject("GameCanvas").AddComponent<GameCanvas>();
        scene.CreateObject("Buildings").AddComponent<Buildings>();
        std::vector<GameObject*> objects;
        for (int t = 0; t < 5; ++t) {
            LineOptions options;
            options.trailInd = t;
            options.path = SquarePath(
                {-2.5f + 1.0f * static_cast<float>(t), -3.0f + 1.2f * static_cast<float>(t)}, 0.6f);
            options.show = false;
            lines_[t] = BuildLine(options);
            objects.push_back(lines_[t].object);
        }
        built_ = scenes::BuildLineWindow(scene, objects);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(kCanvasFrame);
    }

    LineInfoCanvas& Window() { return *built_.canvas; }
    LineUpgradeWindow& Page(int t) { return Window().lineUpgradeWindow[static_cast<size_t>(t)]; }
    // Reaches the clickable button inside a price control. The reference must be set, as there is
    // no null check.
    static ui::Button& ButtonOf(ButtonSetup* setup) { return *setup->Button.Get(); }

    // Writes the store first and then lets the trail read it. The lines stay hidden in most tests,
    // so their enabling steps do not run and the train, station and prestige updates have to be
    // called by hand. An open page is not refreshed, which is why tests call this before
    // ShowWindow.
    void SetLine(int t, int trains, int stations, int prestige) {
        save_.SetInt(Key(t, keys::LineField::TrainsCount), trains);
        save_.SetInt(Key(t, keys::LineField::StationsCount), stations);
        save_.SetInt(Key(t, keys::LineField::Prestige), prestige);
        if (Trail* trail = lines_[t].trail) {
            trail->UpdateTrainsCount();
            trail->UpdateStationsCount();
            trail->UpdatePrestige();
        }
    }
    // The fallbacks are those of an untouched line: one train, one station, no prestige.
    int Trains(int t) const { return save_.GetInt(Key(t, keys::LineField::TrainsCount), 1); }
    int Stations(int t) const { return save_.GetInt(Key(t, keys::LineField::StationsCount), 1); }
    int Prestige(int t) const { return save_.GetInt(Key(t, keys::LineField::Prestige), 0); }
    int Gems() const { return save_.GetInt(keys::Gems, 0); }
    float Points(MissionType type) const { return missions_->reported[static_cast<size_t>(type)]; }
    int BuildingPoints() const { return save_.GetInt(keys::City(0, keys::CityField::BuildinsPoint), 0); }
    /** Upgrades the HUD has counted toward the upgrade counter (six per "InfinityLevel" step). */
    int UpgradesCounted() const {
        // Folds both keys into one running total, so a test can expect exactly +1 even when an
        // upgrade completes a step: level 1 with 5 events is 11, and level 2 with 0 events is 12.
        return save_.GetInt(keys::InfinityLevel, 0) * 6 + save_.GetInt(keys::InfinityLevelEventsCount, 0);
    }
    // Reads the balance as a big number, since it can outgrow built-in integers.
    bool BalanceNonNegative() { return save_.ReadNumber(keys::Money, "0").Sign() >= 0; }

    /** Puts the balance at exactly this amount. */
    void SetBalance(MoneyValue m) { save_.SetString(keys::Money, ExpansionText(m)); }
    /** Puts the balance at exactly `times` × the amount. */
    void SetBalance(MoneyValue m, long times) {
        BigInt total = ToBigInt(m);
        total *= BigInt(times);
        save_.SetString(keys::Money, total.ToString());
    }
    // The text the store should hold after a purchase: with a price of 8 and a starting balance of
    // three prices, Times(price, 2) is 16.
    static std::string Times(MoneyValue m, long times) {
        BigInt total = ToBigInt(m);
        total *= BigInt(times);
        return total.ToString();
    }
    void AddCash(MoneyValue m) { wallet_->AddCoinFunc(m, false); }

    /** The names of the reported events of this kind, in order. */
    std::vector<std::string> Names(analytics::EventKind kind) const {
        // Keeps the order of the reports and any duplicates, so comparing with a one-element list
        // also proves that the event was sent once.
        std::vector<std::string> names;
        for (const auto& e : sink_.Events())
            if (e.kind == kind) names.push_back(e.name);
        return names;
    }

    /** The page of the open line shows exactly what the store holds for it. */
    void ExpectPageMatchesStore(int t) {
        // Run it after a Step if the balance has changed, because the button states below follow
        // the coin event. It also checks the map objects of the line.
        SCOPED_TRACE("line " + std::to_string(t));
        LineUpgradeWindow& page = Page(t);
        const int trains = Trains(t), stations = Stations(t), prestige = Prestige(t);
        const bool full = trains >= 5 && stations >= 5;
        // The standard container gives way to the prestige offer when the line is full and still
        // has a level to gain. At level 13 a full line returns to the standard container, with
        // both buy buttons hidden.
        EXPECT_EQ(Shown(page.StandartUpgContainer), !full || prestige > 12);
        EXPECT_EQ(Shown(page.PrestigeUpgContainer), full && prestige <= 12);
        EXPECT_EQ(page.MetrosCount->text, std::to_string(trains) + "/5");
        EXPECT_EQ(page.StationsCount->text, std::to_string(stations) + "/5");
        EXPECT_EQ(Shown(page.MetrosUpgradeBut), trains < 5);
        EXPECT_EQ(Shown(page.StationsUpgradeBut), stations < 5);
        EXPECT_EQ(Shown(page.LastPrestigeHint), full && prestige > 12);
        // Exactly one of the two hints must be visible.
        EXPECT_NE(Shown(page.PrestigeHint), Shown(page.LastPrestigeHint));
        // At five there is no next train to price, so the comparison is skipped; the station check
        // below does the same.
        if (trains < 5) {
            // A balance equal to the price must enable the button: the test is that the price is
            // not more than the money.
            EXPECT_EQ(ButtonOf(page.MetrosUpgradeBut).interactable,
                      !UiManager::IsMoreThenMoney(CostsData::MetrosUpgPrice(t)));
        }
        if (stations < 5) {
            EXPECT_EQ(ButtonOf(page.StationsUpgradeBut).interactable,
                      !UiManager::IsMoreThenMoney(CostsData::StationUpgPrice(t)));
        }
        // Compared even while the offer is hidden, so the button is right the moment the container
        // appears.
        EXPECT_EQ(ButtonOf(page.PrestigeUpgBut).interactable, Gems() >= CostsData::PrestigeUpgPrice(t));
        EXPECT_EQ(Shown(page.CurPrestige), prestige > 0);
        if (prestige > 0) {
            // The medal on the page is the one already earned, one behind the level: level 1 shows
            // medal_00 and level 13 shows medal_12.
            EXPECT_EQ(page.CurPrestige->art, fmt::format("medal_{:02d}", std::min(prestige, 13) - 1));
        }
        // Slots fill from 0 upward, so three trains mean that objects 0 to 2 are on and 3 and 4
        // are off.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(lines_[t].trainObjects[i]->activeSelf(), i < trains) << "train " << i;
            EXPECT_EQ(lines_[t].stationObjects[i]->activeSelf(), i < stations) << "station " << i;
        }
    }

    store::MemoryStore& save() { return save_; }

    ads::ScriptedAds ads_;
    analytics::MemoryAnalyticsSink sink_;
    // Declared after sink_, so it is constructed later and destroyed earlier, and the active sink
    // does not outlive its target.
    analytics::ScopedActiveSink activeSink_{sink_};
    UiManager* wallet_ = nullptr;
    test::MissionPointRecorder* missions_ = nullptr;
    SoundsManager* sounds_ = nullptr;
    Tutorial* tutorial_ = nullptr;
    GameCanvas* hud_ = nullptr;
    std::array<BuiltLine, 5> lines_{};
    scenes::LineWindow built_;
};

// --- Opening and closing -------------------------------------------------------------------------

TEST_F(LineInfoCanvasTest, ShowWindowOpensOnlyThatLinesPageAndTellsTheTutorial) {
    EXPECT_FALSE(Window().IsShown());
    tutorial_->State = 1;  // waiting for a line window
    Window().ShowWindow(2);
    EXPECT_TRUE(Window().IsShown());
    for (int t = 0; t < 5; ++t) EXPECT_EQ(Window().Windows[t]->activeSelf(), t == 2) << t;
    EXPECT_EQ(Window().CurWindow, 2);
    EXPECT_EQ(tutorial_->State, 2) << "the tutorial heard of the window";
    // Opening plays one click and closing another, so the count below must reach 2.
    EXPECT_EQ(sounds_->PlayCount("ClickSound"), 1);

    Window().CloseCanvas();
    EXPECT_FALSE(Window().IsShown());
    EXPECT_EQ(sounds_->PlayCount("ClickSound"), 2);

    // An index past the last line must leave both the closed state and CurWindow untouched.
    Window().ShowWindow(7);  // no such line: nothing opens
    EXPECT_FALSE(Window().IsShown());
    EXPECT_EQ(Window().CurWindow, 2);
}

TEST_F(LineInfoCanvasTest, TheDimmedBackgroundAndTheCloseButtonCloseTheWindow) {
    // Opens the window again for each name because the click before has closed it. Click must
    // return true, which shows that the button accepted the press.
    for (const char* name : {"Dim", "Close"}) {
        Window().ShowWindow(0);
        GameObject* o = Window().Window->Find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->GetComponent<ui::Button>()->Click()) << name;
        EXPECT_FALSE(Window().IsShown()) << name;
    }
}

// --- The page for each state of a line -----------------------------------------------------------

struct PageCase {
    // A row gives the state of the line, then what each part of its page should show. An empty
    // picture name means that the picture is not compared.
    const char* name;
    int trains, stations, prestige;
    bool standard, offer, trainButton, stationButton;
    const char* trainsText;
    const char* stationsText;
    bool medal;
    const char* medalArt;  // CurPrestige, when shown
    bool firstProgress, progress;
    const char* img1;
    const char* img2;
};

TEST_F(LineInfoCanvasTest, EachStateOfALineShowsItsPage) {
    // The rows cover both sides of two limits: full or not full, and level 12 against level 13. In
    // the last row the progress flags are simply the ones preset in the loop, because a finished
    // line does not change them.
    const PageCase cases[] = {
        {"fresh line", 1, 1, 0, true, false, true, true, "1/5", "1/5", false, "", true, false, "", ""},
        {"five trains, three stations", 5, 3, 0, true, false, false, true, "5/5", "3/5", false, "", true,
         false, "", ""},
        {"full: the prestige offer", 5, 5, 0, false, true, false, false, "5/5", "5/5", false, "", true, false,
         "", ""},
        {"first medal: medals 0 and 1", 3, 5, 1, true, false, true, false, "3/5", "5/5", true, "medal_00",
         false, true, "medal_00", "medal_01"},
        {"level 12 full: last offer", 5, 5, 12, false, true, false, false, "5/5", "5/5", true, "medal_11",
         false, true, "medal_11", "medal_12"},
        {"level 13 full: nothing more", 5, 5, 13, true, false, false, false, "5/5", "5/5", true, "medal_12",
         false, true, "", ""},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(1, c.trains, c.stations, c.prestige);
        // The progress of the last level keeps what it showed before: start it from a known state.
        Page(1).FirstPrestigeProgress->SetActive(false);
        Page(1).PrestigeProgress->SetActive(true);
        Window().ShowWindow(1);
        LineUpgradeWindow& page = Page(1);
        EXPECT_EQ(Shown(page.StandartUpgContainer), c.standard);
        EXPECT_EQ(Shown(page.PrestigeUpgContainer), c.offer);
        // The prestige sub-panel shows in two situations, with the offer and on a line that is not
        // full. A full line at level 13 is the one state that hides it.
        EXPECT_EQ(Shown(page.SubPrestigeUpg), c.offer || !(c.trains >= 5 && c.stations >= 5));
        EXPECT_EQ(Shown(page.MetrosUpgradeBut), c.trainButton);
        EXPECT_EQ(Shown(page.StationsUpgradeBut), c.stationButton);
        EXPECT_EQ(page.MetrosCount->text, c.trainsText);
        EXPECT_EQ(page.StationsCount->text, c.stationsText);
        EXPECT_EQ(Shown(page.CurPrestige), c.medal);
        if (c.medal) {
            EXPECT_EQ(page.CurPrestige->art, c.medalArt);
        }
        EXPECT_EQ(Shown(page.FirstPrestigeProgress), c.firstProgress);
        EXPECT_EQ(Shown(page.PrestigeProgress), c.progress);
        // Level 1 shows the medal held and the next one, medal_00 and medal_01.
        if (*c.img1) {
            EXPECT_EQ(page.PrestigeProgressImg1->art, c.img1);
        }
        if (*c.img2) {
            EXPECT_EQ(page.PrestigeProgressImg2->art, c.img2);
        }
        // A full line at the last level says it is done, not how to fill it for a prestige.
        const bool done = c.trains >= 5 && c.stations >= 5 && c.prestige >= 13;
        EXPECT_EQ(Shown(page.PrestigeHint), !done);
        EXPECT_EQ(Shown(page.LastPrestigeHint), done);
        if (done) {
            EXPECT_EQ(page.LastPrestigeHint->GetComponent<ui::Text>()->text,
                      "Last prestige reached: this line is complete");
        }
        // Closes the window so that the next row starts from a fresh opening, which rebuilds the
        // page from the store.
        Window().CloseCanvas();
    }
}

TEST_F(LineInfoCanvasTest, PriceButtonsShowThePricesAndFollowTheBalanceThroughTheCoinEvent) {
    SetLine(0, 2, 3, 0);
    Window().ShowWindow(0);
    EXPECT_EQ(Page(0).MetrosUpgradeBut->PriceText->text, "8");
    EXPECT_EQ(Page(0).StationsUpgradeBut->PriceText->text, "53");
    EXPECT_FALSE(ButtonOf(Page(0).MetrosUpgradeBut).interactable);

    // Pays exactly the train price into an empty wallet. The station, at 53, stays out of reach,
    // which the final page check confirms.
    AddCash(MoneyValue{8, 0});
    EXPECT_FALSE(ButtonOf(Page(0).MetrosUpgradeBut).interactable)
        << "the coin event comes at the frame's end";
    Step();
    EXPECT_TRUE(ButtonOf(Page(0).MetrosUpgradeBut).interactable);
    ExpectPageMatchesStore(0);
}

TEST_F(LineInfoCanvasTest, TheFirstGemPrestigeOfTheGameShowsAPriceOfZeroGems) {
    SetLine(0, 5, 5, 0);
    Window().ShowWindow(0);
    Step();
    // With no gem prestige made yet the price is 0, so the button works with an empty gem balance:
    // 0 >= 0.
    EXPECT_EQ(Page(0).PrestigeUpgBut->PriceText->text, "0");
    engine::GameObject* gemIcon = Page(0).PrestigeUpgBut->gameObject().Find("Icon");
    ASSERT_NE(gemIcon, nullptr);
    EXPECT_TRUE(gemIcon->activeSelf());
    EXPECT_TRUE(ButtonOf(Page(0).PrestigeUpgBut).interactable);
    save().SetInt(keys::FirstPrestige, 1);
    // The key was written behind the window's back, so the page has to be told to read it again.
    // The price becomes 30 and 0 gems no longer cover it.
    Window().UpdateLineUpgradeWindow(0);
    Step();
    EXPECT_EQ(Page(0).PrestigeUpgBut->PriceText->text, "30");
    EXPECT_FALSE(ButtonOf(Page(0).PrestigeUpgBut).interactable);
}

// --- Buying trains and stations ------------------------------------------------------------------

struct BuyCase {
    // Prices depend on the line, and row t is played on line t, so moving a row to another
    // position makes its price wrong.
    const char* name;
    int trains, stations;
    bool train;  // which control is pressed
    int trainsAfter, stationsAfter;
    bool fullAfter;
    MoneyValue price;  // of what is pressed, on line t of the case's row
};

TEST_F(LineInfoCanvasTest, BuyingATrainOrAStationPaysShowsItAndClosesWhenTheLineIsFull) {
    const BuyCase cases[] = {
        {"first extra train", 1, 1, true, 2, 1, false, {1, 0}},
        {"fifth station of a line with three trains", 3, 4, false, 3, 5, false, {4871, 0}},
        {"fifth train fills the line", 4, 5, true, 5, 5, true, {52235, 0}},
        {"fifth station fills the line", 5, 4, false, 5, 5, true, {385, 1}},
    };
    int t = 0;
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(t, c.trains, c.stations, 0);
        // Three prices in the wallet leave exactly two after one purchase, which proves that the
        // price was taken once and in the right amount.
        SetBalance(c.price, 3);
        Window().ShowWindow(t);
        // These counters are not reset between rows, so each is read before the press and compared
        // by its difference afterwards.
        const float upgrades = Points(MissionType::Upgrade), full = Points(MissionType::FullLineUpgrade);
        const int unlocks = sounds_->PlayCount("UnlockSound"),
                  upgradeSounds = sounds_->PlayCount("UpgradeSound");
        const int buildings = BuildingPoints(), infinity = UpgradesCounted();

        // Presses the real button, so the path from the click through the window to the store is
        // covered, not just the purchase method.
        ui::Button& button = ButtonOf(c.train ? Page(t).MetrosUpgradeBut : Page(t).StationsUpgradeBut);
        ASSERT_TRUE(button.Click());

        EXPECT_EQ(Trains(t), c.trainsAfter);
        EXPECT_EQ(Stations(t), c.stationsAfter);
        EXPECT_EQ(save().GetString(keys::Money), Times(c.price, 2));
        EXPECT_EQ(Points(MissionType::Upgrade), upgrades + 1);
        // The full-line point comes in addition to the ordinary upgrade point, and only when this
        // purchase fills the last slot.
        EXPECT_EQ(Points(MissionType::FullLineUpgrade), full + (c.fullAfter ? 1 : 0));
        EXPECT_EQ(sounds_->PlayCount("UnlockSound"), unlocks + 1);
        EXPECT_EQ(sounds_->PlayCount("UpgradeSound"), upgradeSounds + 1);
        EXPECT_EQ(BuildingPoints(), buildings + 1);
        EXPECT_EQ(UpgradesCounted(), infinity + 1);
        // A purchase that fills the line closes the window; any other leaves it open with the page
        // refreshed.
        EXPECT_EQ(Window().IsShown(), !c.fullAfter);
        if (c.fullAfter) {
            Window().ShowWindow(t);
            EXPECT_TRUE(Shown(Page(t).PrestigeUpgContainer)) << "reopening shows the prestige offer";
            EXPECT_TRUE(Shown(Page(t).SubPrestigeUpg));
        }
        ExpectPageMatchesStore(t);
        Window().CloseCanvas();
        ++t;
    }
}

// --- Prestige ------------------------------------------------------------------------------------

struct GemPrestigeCase {
    // The level and gems before the press, with the event name and price expected from it.
    const char* name;
    int firstPrestige;
    int prestige;
    int gems;
    const char* event;
    int price;  // in gems
};

TEST_F(LineInfoCanvasTest, AGemPrestigePaysTheGemPriceAndReportsTheNewLevel) {
    // The first three levels report a name of their own and later ones share
    // prestige_unlocked_sub. The first row is free because no gem prestige has been recorded; from
    // the second on the price grows with the level, from 42 at level 1 to 180 at level 12.
    const GemPrestigeCase cases[] = {
        {"first of the game is free", 0, 0, 0, "prestige_unlocked_1", 0},
        {"second level", 1, 1, 100, "prestige_unlocked_2", 42},
        {"third level", 1, 2, 100, "prestige_unlocked_3", 55},
        {"fourth level and on", 1, 3, 200, "prestige_unlocked_sub", 68},
        {"the last level", 1, 12, 400, "prestige_unlocked_sub", 180},
    };
    for (const GemPrestigeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the events of the row before, so that the name lists below hold this prestige
        // alone.
        sink_.Clear();
        save().SetInt(keys::FirstPrestige, c.firstPrestige);
        save().SetInt(keys::Gems, c.gems);
        SetLine(3, 5, 5, c.prestige);
        // Profit carries over from row to row and falls back to 1.0 before the first, so the check
        // is for a gain of 0.02, not for a fixed total.
        const float profit = save().GetFloat(keys::OverallProfit, 1.0f);
        const float prestiges = Points(MissionType::Prestige), upgrades = Points(MissionType::Upgrade);
        Window().ShowWindow(3);

        ASSERT_TRUE(ButtonOf(Page(3).PrestigeUpgBut).Click());

        EXPECT_EQ(Gems(), c.gems - c.price);
        EXPECT_EQ(Prestige(3), c.prestige + 1);
        // A prestige takes the line back to one train and one station, in exchange for the higher
        // level.
        EXPECT_EQ(Trains(3), 1);
        EXPECT_EQ(Stations(3), 1);
        EXPECT_EQ(save().GetInt(keys::FirstPrestige), 1);
        EXPECT_FLOAT_EQ(save().GetFloat(keys::OverallProfit), profit + 0.02f);
        EXPECT_EQ(Points(MissionType::Prestige), prestiges + 1);
        EXPECT_EQ(Points(MissionType::Upgrade), upgrades + 1);
        // The income multiplier is twice the new level: going from 12 to 13 gives 26. The clamp
        // keeps it between 1 and 1000.
        EXPECT_EQ(lines_[3].trail->PrestigeMultiplaier, std::clamp(2 * (c.prestige + 1), 1, 1000));
        EXPECT_FALSE(Window().IsShown());
        // The same name goes out twice, once as a design event and once as a log event; the log
        // event alone is checked for its parameter.
        EXPECT_EQ(Names(analytics::EventKind::Design), std::vector<std::string>{c.event});
        EXPECT_EQ(Names(analytics::EventKind::Log), std::vector<std::string>{c.event});
        for (const auto& e : sink_.Events()) {
            if (e.kind != analytics::EventKind::Log) continue;
            ASSERT_EQ(e.params.size(), 1u);
            EXPECT_EQ(e.params[0].name, "1");
            EXPECT_EQ(e.params[0].value, analytics::ParamValue(int64_t{1}));
        }
        // The prestige closed the window, so it is opened again to check the page against the
        // reset counts.
        Window().ShowWindow(3);
        ExpectPageMatchesStore(3);
        Window().CloseCanvas();
    }
}

TEST_F(LineInfoCanvasTest, FirstPrestigeOfLineTwoDoublesItsIncomeAndRaisesTheOverallProfit) {
    SetLine(2, 5, 5, 0);
    // The starting bonus is already 2.0, and the stored profit multiplies it: 2.0 × 1.02 = 2.04
    // after the prestige.
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.0f);
    Window().ShowWindow(2);
    Window().PrestigeUpgradeFunc(2);

    EXPECT_EQ(Trains(2), 1);
    EXPECT_EQ(Stations(2), 1);
    EXPECT_EQ(lines_[2].trail->PrestigeMultiplaier, 2);
    EXPECT_FLOAT_EQ(save().GetFloat(keys::OverallProfit), 1.02f);
    EXPECT_FLOAT_EQ(run.OveralProfitBonus, 2.04f);
    EXPECT_EQ(GameCanvas::ProfitBadgeText(run.OveralProfitBonus), "x2.04");
    // Starts at slot 1 because slot 0 keeps its train and station.
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(lines_[2].trainObjects[i]->activeSelf()) << i;
        EXPECT_FALSE(lines_[2].stationObjects[i]->activeSelf()) << i;
    }
    EXPECT_EQ(BuildingPoints(), 1);
}

TEST_F(LineInfoCanvasTest, AVideoPrestigeGoesToTheLineItWasAskedForWhateverPageIsOpenLater) {
    // The video stays on screen until the test delivers its result, which leaves time to switch
    // pages in between.
    ads_.outcome = ads::ScriptedAds::Outcome::StayShown;
    AdsManager& ads = Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
    // A few frames let the ads manager start and get a rewarded video ready; the assertion below
    // depends on it.
    Step(3);
    ASSERT_TRUE(ads_.IsRewardedAdReady(ads.RewardedAdUnitId));
    SetLine(1, 5, 5, 0);
    SetLine(3, 5, 5, 0);
    Window().ShowWindow(1);
    sink_.Clear();

    Window().PrestigeUpgradeRV(1);
    EXPECT_EQ(Window().prestigeRvUpgTrailInd, 1);
    EXPECT_EQ(AdsManager::analiticsKey, "rv_prestige_line");
    Window().CloseCanvas();
    Window().ShowWindow(3);
    // The reward arrives first and the closing of the video second; the frames that follow let the
    // manager act on both.
    ads_.DeliverReward(ads.RewardedAdUnitId);
    ads_.DeliverHidden(ads.RewardedAdUnitId);
    Step(2);

    EXPECT_EQ(Prestige(1), 1);
    EXPECT_EQ(Trains(1), 1);
    EXPECT_EQ(Prestige(3), 0);
    EXPECT_EQ(Trains(3), 5);
    EXPECT_EQ(save().GetInt(keys::FirstPrestige), 0) << "a video prestige is not the first gem prestige";
    EXPECT_EQ(Points(MissionType::Prestige), 1);
    // Unlike a gem prestige, a video prestige reports no upgrade point and sends no
    // prestige_unlocked event.
    EXPECT_EQ(Points(MissionType::Upgrade), 0);
    for (const auto& e : sink_.Events())
        EXPECT_EQ(e.name.rfind("prestige_unlocked", 0), std::string::npos) << e.name;
    EXPECT_FALSE(Window().IsShown());
}

TEST_F(LineInfoCanvasTest, WithoutAVideoReadyTheVideoPrestigeOnlyRemembersTheLine) {
    // Set before the manager exists, so that it does not find a ready video on its first try.
    ads_.Behaviour().neverReady = true;
    Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
    Step(3);
    SetLine(4, 5, 5, 2);
    Window().ShowWindow(4);
    Window().PrestigeUpgradeRV(4);
    Step(3);
    // The line is stored when the video is asked for, not when the reward arrives, so it is set
    // even though no video plays. Level, trains and the open window stay as they were.
    EXPECT_EQ(Window().prestigeRvUpgTrailInd, 4);
    EXPECT_EQ(Prestige(4), 2);
    EXPECT_EQ(Trains(4), 5);
    EXPECT_TRUE(Window().IsShown());
}

TEST_F(LineInfoCanvasTest, ResetPrestigeIsFreeAndStopsAtTheLastLevel) {
    SetLine(0, 5, 5, 4);
    save().SetInt(keys::Gems, 7);
    Window().ResetPrestige(0);
    EXPECT_EQ(Prestige(0), 5);
    // Neither the gems nor the first-prestige mark may move, so the free gem prestige is still to
    // come.
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(save().GetInt(keys::FirstPrestige), 0);

    SetLine(0, 5, 5, 13);
    Window().ResetPrestige(0);
    // Goes through the reward path as well, so both ways in must respect the top level.
    Window().PrestigeUpgradeRvReward();  // pending line 0
    EXPECT_EQ(Prestige(0), 13) << "thirteen levels are the most a line takes";
    EXPECT_EQ(Trains(0), 5);
}

// --- Presses that must not overspend -------------------------------------------------------------

/** Presses the button twice within one frame, as two quick taps delivered together would. */
void DoublePressInOneFrame(ui::Button& button) {
    // Aims at the centre of the button's image in screen coordinates, because the events pass
    // through the interface input like real touches.
    const ui::Rect r = button.gameObject().GetComponent<ui::Image>()->ScreenRect();
    const engine::Vec2 at = r.Center();
    using Kind = engine::PointerEvent::Kind;
    engine::Input::pointerEvents = {{Kind::Down, at}, {Kind::Up, at}, {Kind::Down, at}, {Kind::Up, at}};
    Engine::Get().Step(kCanvasFrame);
    // Clears the queued events by hand; otherwise the next Step would see the same presses again.
    engine::Input::EndFrame();
}

TEST_F(LineInfoCanvasTest, TwoPressesInOneFrameBuyOnlyWhatTheBalanceCovers) {
    // The price is that of the first purchase on line t, so the order of the rows matters here
    // too.
    struct Case {
        const char* name;
        bool train;
        int copies;  // balance in prices of the next purchase
        int bought;
        MoneyValue price;  // of that purchase, on line t of the case's row
    };
    // In the last row 2 × 12753 = 25506 covers the first train but not both, because the second
    // costs more. Exactly one may be bought.
    const Case cases[] = {
        {"train, balance of exactly one price", true, 1, 1, {1, 0}},
        {"station, balance of exactly one price", false, 1, 1, {992, 0}},
        {"train, balance of two of the first price", true, 2, 1, {12753, 0}},  // the second train costs more
    };
    int t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(t, 1, 1, 0);
        SetBalance(c.price, c.copies);
        Window().ShowWindow(t);
        // A frame with the window open before the presses, so that the button is in place and
        // follows the new balance.
        Step();
        ui::Button& button = ButtonOf(c.train ? Page(t).MetrosUpgradeBut : Page(t).StationsUpgradeBut);
        const int clicks = button.clickCount();
        DoublePressInOneFrame(button);
        // A lower bound, because the second press may find the button already disabled; what
        // counts is the number bought.
        EXPECT_GE(button.clickCount(), clicks + 1) << "the first press lands";
        // The line starts with one of each, which is taken off to get the number bought.
        EXPECT_EQ((c.train ? Trains(t) : Stations(t)) - 1, c.bought);
        EXPECT_TRUE(BalanceNonNegative()) << save().GetString(keys::Money);
        ExpectPageMatchesStore(t);
        Window().CloseCanvas();
        ++t;
    }
}

TEST_F(LineInfoCanvasTest, PressesThatAreNoLongerValidChangeNothing) {
    // Each row breaks one condition and satisfies the others, so a refusal can have only the named
    // cause.
    struct Case {
        const char* name;
        int trains, stations, prestige;
        int firstPrestige, gems;
        enum class Op { Train, Station, Gems } op;
        bool cashShort;
        MoneyValue price;  // line 0's station price for a station, its train price otherwise
    };
    // The row for a line that is not full keeps firstPrestige at 0, which makes the price zero
    // gems, so the missing train is what refuses it. The fourteenth level has 5000 gems for the
    // same reason.
    const Case cases[] = {
        {"train without the cash", 2, 2, 0, 0, 0, Case::Op::Train, true, {8, 0}},
        {"station without the cash", 2, 2, 0, 0, 0, Case::Op::Station, true, {16, 0}},
        {"sixth train", 5, 3, 0, 0, 0, Case::Op::Train, false, {195, 0}},
        {"sixth station", 3, 5, 0, 0, 0, Case::Op::Station, false, {243, 0}},
        {"gem prestige without the gems", 5, 5, 2, 1, 10, Case::Op::Gems, false, {780, 0}},
        {"gem prestige of a line not full", 4, 5, 0, 0, 0, Case::Op::Gems, false, {94, 0}},
        {"fourteenth level", 5, 5, 13, 1, 5000, Case::Op::Gems, false, {1597440, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(0, c.trains, c.stations, c.prestige);
        save().SetInt(keys::FirstPrestige, c.firstPrestige);
        save().SetInt(keys::Gems, c.gems);
        // A stale page: what a payment elsewhere earlier in the frame leaves before the coin event.
        if (c.cashShort) {
            // One coin below the price, for example 7 against a train price of 8, tests the exact
            // limit.
            BigInt shortBy = ToBigInt(c.price);
            shortBy -= BigInt(1L);
            save().SetString(keys::Money, shortBy.ToString());
        } else {
            // A hundred prices rule out money as the cause of the refusal.
            SetBalance(c.price, 100);
        }
        const std::string balance = save().GetString(keys::Money);
        const int refused = Window().refusedPresses;
        const float upgrades = Points(MissionType::Upgrade);
        // Calls the window's methods directly instead of clicking, because a disabled button would
        // stop the press before the method's own checks run.
        switch (c.op) {
            case Case::Op::Train:
                Window().AddMetro(0);
                break;
            case Case::Op::Station:
                Window().AddStation(0);
                break;
            case Case::Op::Gems:
                Window().PrestigeUpgradeFunc(0);
                break;
        }
        // A refusal is counted once, and everything read below must equal its value before the
        // call.
        EXPECT_EQ(Window().refusedPresses, refused + 1);
        EXPECT_EQ(save().GetString(keys::Money), balance);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(Trains(0), c.trains);
        EXPECT_EQ(Stations(0), c.stations);
        EXPECT_EQ(Prestige(0), c.prestige);
        EXPECT_EQ(Points(MissionType::Upgrade), upgrades);
        // Compared with zero, not with an earlier reading, because no row in this test makes a
        // successful purchase.
        EXPECT_EQ(BuildingPoints(), 0);
    }
}

// --- The window and the store never disagree -----------------------------------------------------

TEST_F(LineInfoCanvasTest, AfterAnyMixOfPurchasesThePageShowsWhatTheStoreHolds) {
    // A fixed seed replays the same sequence on each run, so a failing step number can be
    // reproduced. Taking the remainder, and not a standard distribution, keeps the numbers equal
    // across library implementations.
    std::mt19937 random(20240611u);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Window().ShowWindow(0);
    int purchases = 0;
    for (int step = 0; step < 600; ++step) {
        // Read before the action: the presses below belong to the page that is open now, even if
        // case 0 then switches pages.
        const int t = Window().CurWindow;
        switch (pick(8)) {
            case 0:
                Window().ShowWindow(pick(5));
                break;
            case 1:
                // Adds one to three train prices, enough to keep purchases going while the balance
                // still runs short at times.
                AddCash(UiManager::GetMultipliedMoney(CostsData::MetrosUpgPrice(t), 1 + pick(3)));
                break;
            case 2:
                wallet_->AddGemsFunc(pick(40));
                break;
            case 3:
            case 4:
                // Click returns whether the press was accepted, which adds 1 or 0. Two of the
                // eight choices lead here, so trains are tried twice as often as stations.
                purchases += ButtonOf(Page(t).MetrosUpgradeBut).Click();
                break;
            case 5:
                purchases += ButtonOf(Page(t).StationsUpgradeBut).Click();
                break;
            case 6:
                purchases += ButtonOf(Page(t).PrestigeUpgBut).Click();
                break;
            case 7:
                // Runs a frame of its own inside the helper, and its presses are not added to
                // purchases.
                DoublePressInOneFrame(
                    ButtonOf(pick(2) ? Page(t).MetrosUpgradeBut : Page(t).StationsUpgradeBut));
                break;
        }
        // Lets the coin event refresh the buttons before the page is compared with the store.
        Step();
        ASSERT_TRUE(BalanceNonNegative()) << "step " << step << ": " << save().GetString(keys::Money);
        ASSERT_GE(Gems(), 0) << "step " << step;
        // Filling a line or a prestige closes the window, so the same page is opened again to have
        // something to compare.
        if (!Window().IsShown()) Window().ShowWindow(Window().CurWindow);
        ExpectPageMatchesStore(Window().CurWindow);
        // The page checks do not stop the test by themselves; leaving at the first bad step keeps
        // the report short and names that step.
        if (HasFailure()) FAIL() << "at step " << step;
    }
    // Guards against a sequence in which nearly every press is refused, which would pass the
    // checks above without testing much.
    EXPECT_GT(purchases, 50) << "the sequence should really buy things";
    int prestiged = 0;
    for (int t = 0; t < 5; ++t) prestiged += Prestige(t);
    EXPECT_GT(prestiged, 0) << "and prestige some lines";
}

// --- Opening a page with a tap on the map --------------------------------------------------------

TEST_F(LineInfoCanvasTest, ATapOnABadgeOpensItsLinesPageAndATapOnTheLineDoesNot) {
    // Indicators float above the lines, as the scene places them.
    for (int t = 0; t < 5; ++t) {
        GameObject& n = lines_[t].object->CreateChild("Notification");
        const engine::Vec2 top = lines_[t].trail->Path.Points()[2];
        n.SetPosition({top.x, top.y + 0.28f, 0.0f});
        lines_[t].trail->Notifications[0] = &n;
        lines_[t].Show();  // which hides the indicators: the manager shows the right one later
        // Has to follow Show, because enabling the line switches its indicators off.
        n.SetActive(true);
    }
    run.SpeedMultiplaier = 0.0f;  // trains stand still
    auto& touch = Engine::Get().CreateObject("TouchManager").AddComponent<TouchManager>();
    // Connects taps on the map to the line window by hand; BuildLineWindow made the opener but not
    // this touch manager.
    touch.lineOpener = built_.opener;
    const engine::Camera& cam = *engine::Camera::main.Get();
    struct Case {
        const char* name;
        engine::Vec2 world;
        int opens;  // -1: nothing
    };
    const engine::Vec2 indicator3 = lines_[3].trail->Notifications[0]->position().xy();
    const engine::Vec2 corner1 = lines_[1].trail->Path.Points()[0];
    const Case cases[] = {
        {"on an indicator", indicator3, 3},
        {"near an indicator", {indicator3.x + 0.3f, indicator3.y}, 3},
        {"on a line, which boosts it instead", {corner1.x + 0.3f, corner1.y + 0.1f}, -1},
        {"far from everything", {4.0f, 4.5f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window().CloseCanvas();
        Step();
        // Input arrives in screen coordinates, so the map position goes through the camera first.
        const engine::Vec2 screen = cam.WorldToScreenPoint({c.world.x, c.world.y, 0.0f});
        // A press without a release is enough to open the page.
        engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, screen}};
        Step();
        engine::Input::EndFrame();
        EXPECT_EQ(Window().IsShown(), c.opens >= 0);
        if (c.opens >= 0) {
            EXPECT_EQ(Window().CurWindow, c.opens);
        }
    }

    // With the window open, a quick tap on the dimmed city over a line closes it and opens nothing.
    Window().ShowWindow(0);
    // A frame with the window open before the tap, so that the dimmed background is there to
    // receive it.
    Step();
    const engine::Vec2 screen = cam.WorldToScreenPoint({indicator3.x, indicator3.y, 0.0f});
    engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, screen},
                                    {engine::PointerEvent::Kind::Up, screen}};
    Step();
    engine::Input::EndFrame();
    EXPECT_FALSE(Window().IsShown());

    // A hidden line cannot be tapped.
    lines_[3].object->SetActive(false);
    Step();
    EXPECT_EQ(built_.opener->IndicatorAt(indicator3), std::nullopt);
}

}  // namespace
}  // namespace quill::test
