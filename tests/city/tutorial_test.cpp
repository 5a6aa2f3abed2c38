/** @file tutorial_test.cpp The pointing hand's three lessons, and that each comes once in a player's life. */
#include "city/tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "lines/line_fixture.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace quill::test {
namespace {

using engine::Engine;
using engine::GameObject;

// These cases drive the tutorial with plain objects standing in for the train and the
// notification, placed at different spots so that At() can tell which one the hand points to.
// Progress is kept in two places: State starts at 0 on each visit, while the Tutorial0 to
// Tutorial2 keys in the store last for the player's life.
class TutorialTest : public LineTest {
  protected:
    void SetUp() override {
        LineTest::SetUp();
        AddWallet(0);
        train_ = &Engine::Get().CreateObject("Train 0");
        train_->localPosition = {1.0f, -2.0f, 0.0f};
        notification_ = &Engine::Get().CreateObject("Notification 0");
        notification_->localPosition = {-0.5f, 1.5f, 0.0f};
    }
    /** A tutorial as a city scene creates it: the hand first, the targets set before it wakes. */
    Tutorial& Enter() {
        GameObject& root = Engine::Get().CreateObject("Tutorial");
        // Kept inactive until the pointer child and both targets are in place, since the tutorial
        // wakes with SetActive(true).
        root.SetActive(false);
        root.CreateChild("Pointer");
        Tutorial& t = root.AddComponent<Tutorial>();
        t.Train = train_;
        t.Notification = notification_;
        root.SetActive(true);
        return t;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(1.0f / 60.0f);
    }
    // Writes a 1 followed by 30 zeros, far above a first upgrade's price. Money is stored as text,
    // so its size is not bound by an integer type.
    void Afford() { save_.SetString(keys::Money, "1" + std::string(30, '0')); }
    void FillLineZero() {
        save_.SetInt(keys::Line(0, 0, keys::LineField::TrainsCount), 5);
        save_.SetInt(keys::Line(0, 0, keys::LineField::StationsCount), 5);
    }
    static bool At(const Tutorial& t, const GameObject* target) {
        // Exact equality is intended: the hand takes over the target's position as it is, so no
        // tolerance is needed.
        return t.gameObject().position() == target->position();
    }

    GameObject* train_ = nullptr;
    GameObject* notification_ = nullptr;
};

// State counts the lessons: 0 waits for a tap, 1 for a line window, 2 for a tap again, and 3 is
// the end. The first key is written when the tap comes, but the other two when their hint appears,
// so leaving the city after seeing a hint already counts as having learned it.
TEST_F(TutorialTest, ANewPlayerIsTaughtTapUpgradeAndPrestigeInThatOrder) {
    Tutorial& t = Enter();
    EXPECT_FALSE(t.PointerShown()) << "hidden until the first frame";
    Step();
    EXPECT_TRUE(t.PointerShown());
    EXPECT_TRUE(At(t, train_));
    train_->localPosition = {2.0f, 0.5f, 0.0f};
    Step();
    EXPECT_TRUE(At(t, train_)) << "the hand follows the train";

    hub::TutorialNextState(Tutorial::kLineTapped);
    EXPECT_EQ(t.State, 1);
    EXPECT_FALSE(t.PointerShown());
    EXPECT_EQ(save_.GetInt(keys::Tutorial0), 1);
    Step(10);
    EXPECT_FALSE(t.PointerShown()) << "nothing is affordable yet";
    EXPECT_EQ(save_.GetInt(keys::Tutorial1), 0);

    Afford();
    Step();
    EXPECT_TRUE(t.PointerShown());
    EXPECT_TRUE(At(t, notification_));
    EXPECT_EQ(save_.GetInt(keys::Tutorial1), 1);

    hub::TutorialNextState(Tutorial::kLineWindowOpened);
    EXPECT_EQ(t.State, 2);
    EXPECT_FALSE(t.PointerShown());
    Step(10);
    EXPECT_FALSE(t.PointerShown()) << "line 0 is not full yet";

    FillLineZero();
    // The train is moved as well, to show that the hand no longer follows it in this state.
    train_->localPosition = {3.0f, 3.0f, 0.0f};
    Step();
    EXPECT_TRUE(t.PointerShown());
    EXPECT_TRUE(At(t, notification_));
    EXPECT_EQ(save_.GetInt(keys::Tutorial2), 1);

    hub::TutorialNextState(Tutorial::kLineTapped);
    EXPECT_EQ(t.State, 3);
    EXPECT_FALSE(t.gameObject().activeSelf()) << "the tutorial is over";
}

TEST_F(TutorialTest, OpeningALineWindowBeforeTheFirstTapChangesNothing) {
    Tutorial& t = Enter();
    Step();
    // State 0 is left by a tap, so opening a window is ignored here and the hand comes back on the
    // next frame.
    hub::TutorialNextState(Tutorial::kLineWindowOpened);
    EXPECT_EQ(t.State, 0);
    Step();
    EXPECT_TRUE(t.PointerShown());
    EXPECT_TRUE(t.gameObject().activeSelf());
}

TEST_F(TutorialTest, APlayerWhoPrestigedLineZeroNeverSeesThePrestigeHint) {
    save_.SetInt(keys::Tutorial0, 1);
    save_.SetInt(keys::Tutorial1, 1);
    save_.SetInt(keys::Line(0, 0, keys::LineField::Prestige), 1);
    FillLineZero();
    Tutorial& t = Enter();
    // Even with the earlier lessons stored, a visit starts at state 0. These two events bring it
    // to state 2, where the prestige hint would be due.
    hub::TutorialNextState(Tutorial::kLineTapped);
    hub::TutorialNextState(Tutorial::kLineWindowOpened);
    ASSERT_EQ(t.State, 2);
    save_.SetInt(keys::Line(0, 0, keys::LineField::TrainsCount), 2);  // prestige resets the line
    Step();
    // The key is marked although no hint was shown: a line that already has a prestige settles the
    // lesson without the hand.
    EXPECT_EQ(save_.GetInt(keys::Tutorial2), 1);
    EXPECT_FALSE(t.PointerShown());
}

/** Each lesson once in the player's life: what a later visit to a city shows for each saved progress. */
TEST_F(TutorialTest, ALessonLearnedIsNeverShownAgain) {
    struct Case {
        const char* name;
        int tapped, upgradeHint, prestigeHint;
        bool firstTapHidesTheTutorial;  // the first tap of the visit ends the tutorial object
    };
    // The value of the last key decides what the first tap does. At 1 the tap ends the tutorial,
    // while at 2 the tutorial object stays active, though the hand stays hidden in both.
    const Case cases[] = {
        {"tapped once, then left before affording an upgrade", 1, 0, 0, false},
        {"the upgrade hint was shown", 1, 1, 0, false},
        {"every hint was shown", 1, 1, 1, true},
        {"every hint was shown, then the world map", 1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_.SetInt(keys::Tutorial0, c.tapped);
        save_.SetInt(keys::Tutorial1, c.upgradeHint);
        save_.SetInt(keys::Tutorial2, c.prestigeHint);
        // With no money the first row's outstanding upgrade hint cannot appear, so the hand must
        // stay hidden after the tap as well.
        save_.SetString(keys::Money, "0");
        Tutorial& t = Enter();
        Step(5);
        EXPECT_FALSE(t.PointerShown());
        hub::TutorialNextState(Tutorial::kLineTapped);
        EXPECT_EQ(!t.gameObject().activeSelf(), c.firstTapHidesTheTutorial);
        Step(5);
        EXPECT_FALSE(t.PointerShown());
        EXPECT_EQ(save_.GetInt(keys::Tutorial2), c.prestigeHint);
        // Removed before the next row enters, so that hub events reach one tutorial at a time.
        Engine::Get().Destroy(t.gameObject());
        Step();
    }
}

TEST_F(TutorialTest, AnOpenedWindowEndsTheTutorialOnceThePrestigeHintWasShown) {
    save_.SetInt(keys::Tutorial0, 1);
    save_.SetInt(keys::Tutorial1, 1);
    save_.SetInt(keys::Tutorial2, 1);
    Tutorial& t = Enter();
    hub::TutorialNextState(Tutorial::kLineWindowOpened);  // still state 0: only the flag matters
    EXPECT_EQ(t.State, 3);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

// --- In a city scene -----------------------------------------------------------------------------

TEST_F(TutorialTest, TheCityScenePointsAtLineZerosTrainAndATapOnTheLineMovesOn) {
    OpenCity(CityZero());
    Step(2);
    Tutorial* t = Tutorial::instance.Get();
    ASSERT_NE(t, nullptr);
    Trail* line = Engine::Get().activeScene()->FindComponent<TrailsManager>()->trailsCs[0];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(t->Train, line->TrainsTr[0]);
    EXPECT_EQ(t->Notification, line->Notifications[0]);
    EXPECT_TRUE(t->PointerShown());
    EXPECT_TRUE(At(*t, line->TrainsTr[0]));

    // The tap goes through the line and not through the hub call used above, so this covers the
    // line's own report to the tutorial.
    line->AddTapSpeed(false);
    EXPECT_EQ(t->State, 1);
    EXPECT_FALSE(t->PointerShown());
}

}  // namespace
}  // namespace quill::test
