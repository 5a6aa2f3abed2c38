/** @file engine_test.cpp Lifecycle, deferred destruction, scenes, routines, handles and events. */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/time.h"

namespace quill::engine {
namespace {

// Every Probe appends "label.Callback" here, so one list shows the order of callbacks across
// objects. Tests clear it midway when only the later callbacks matter.
std::vector<std::string> journal;

// Logs each lifecycle callback under its label. A test that expects an exact journal fails on an
// extra or repeated call as well as on a missing one.
struct Probe : Component {
    std::string label;
    explicit Probe(std::string l = "p") : label(std::move(l)) {}
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

/** Reads the other probe in Awake: references set by the scene builder must already be there. */
struct Reader : Component {
    // Stays null until the scene builder sets it, so an Awake that ran too early would record
    // "null" in seen.
    Probe* other = nullptr;
    std::string seen;
    void Awake() override { seen = other ? other->label : "null"; }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset comes before the clear so that whatever callbacks it runs on leftover objects do
        // not end up in this test's journal.
        Engine::Get().Reset();
        journal.clear();
    }
    void TearDown() override { Engine::Get().Reset(); }
    Engine& engine = Engine::Get();
};

// The reader is created before the object it refers to. It can see "b" in Awake only if waking
// waits until the builder has returned.
TEST_F(EngineTest, SceneComponentsWakeAfterTheWholeSceneIsBuilt) {
    Reader* reader = nullptr;
    engine.RegisterScene(0, "A", [&](Scene& s) {
        auto& a = s.CreateObject("a");
        reader = &a.AddComponent<Reader>();
        auto& b = s.CreateObject("b");
        reader->other = &b.AddComponent<Probe>("b");
        EXPECT_TRUE(journal.empty()) << "nothing may wake while the builder runs";
    });
    engine.LoadScene(0);
    EXPECT_EQ(reader->seen, "b");
    // Reader logs nothing, so only b appears. Start is missing because it waits for the first
    // Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    // Two steps give one Start and two Updates: Start runs in the first step, before that step's
    // Update.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.Update"}));
}

TEST_F(EngineTest, AnObjectThatMovesItselfToThePersistentSceneInAwakeDoesNotDelayTheNext) {
    struct Keeper : Probe {
        using Probe::Probe;
        // The object leaves the scene while that scene's objects are being woken, so the waking
        // pass must cope with its list changing under it.
        void Awake() override {
            Probe::Awake();
            Engine::Get().DontDestroyOnLoad(gameObject());
        }
    };
    engine.RegisterScene(0, "A", [](Scene& s) {
        s.CreateObject("keeper").AddComponent<Keeper>("k");
        s.CreateObject("next").AddComponent<Probe>("n");
    });
    engine.LoadScene(0);
    // Loading runs Awake on all the new components before the first OnEnable. "n" must wake in the
    // same pass, although "k" has just left the scene ahead of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"k.Awake", "n.Awake", "k.OnEnable", "n.OnEnable"}));
    EXPECT_NE(engine.persistentScene().Find("keeper"), nullptr);
}

// A component wakes only once its object and the parents above it are active. After that, showing
// and hiding a parent reaches only children whose own flag is on.
TEST_F(EngineTest, InactiveObjectsWakeWhenFirstShownAndPropagateDownTheTree) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    // Added under a hidden parent, so neither Awake nor OnEnable runs yet. Outside a scene
    // builder, a component on an active object wakes within AddComponent.
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    child.SetActive(false);
    parent.SetActive(false);  // the child is already inactive: nothing more to say
    parent.SetActive(true);
    // Still the entry from hiding the child itself. Had showing the parent enabled the child
    // again, "c.OnEnable" would be last.
    EXPECT_EQ(journal.back(), "c.OnDisable");
    child.SetActive(true);
    // Awake is not repeated: the child has woken before, so showing it again logs OnEnable as the
    // last entry.
    EXPECT_EQ(journal.back(), "c.OnEnable");
}

// Destroy called from an Update only marks the object. It stays valid for the rest of that call
// and is gone, with its handle reading null, by the time Step returns.
TEST_F(EngineTest, DestroyHappensBetweenFramesWithDisableThenDestroy) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Probe>("o");
    Handle<GameObject> h(&o);
    struct Killer : Component {
        GameObject* target = nullptr;
        bool targetAliveAfterCall = false;
        void Update() override {
            if (!target) return;
            Engine::Get().Destroy(*target);
            targetAliveAfterCall = !target->destroyed();
            // The pointer is dropped after one use because the object it names does not survive
            // this step.
            target = nullptr;
        }
    };
    auto& killer = engine.CreateObject("k").AddComponent<Killer>();
    killer.target = &o;
    engine.Step(0.016f);
    EXPECT_TRUE(killer.targetAliveAfterCall);
    EXPECT_EQ(h.Get(), nullptr);
    // Guards the index below: size() is unsigned, so size() - 2 on a shorter journal would wrap
    // round to a huge number.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "o.OnDisable");
    EXPECT_EQ(journal.back(), "o.OnDestroy");
}

// A load asked for inside a frame waits until the frame is over, then destroys the old scene's
// objects and leaves the persistent scene alone.
TEST_F(EngineTest, SceneChangeIsDeferredAndKeepsPersistentObjects) {
    int loads = 0;
    engine.RegisterScene(0, "A", [&](Scene& s) {
        ++loads;
        s.CreateObject("a").AddComponent<Probe>("a");
    });
    engine.RegisterScene(1, "B", [&](Scene& s) { s.CreateObject("b").AddComponent<Probe>("b"); });
    // Called outside a frame, so A is active on return and the objects created next can join it.
    engine.LoadScene("A");
    GameObject& keeper = engine.CreateObject("keeper");
    keeper.AddComponent<Probe>("k");
    engine.DontDestroyOnLoad(keeper);

    struct Loader : Component {
        void Update() override {
            // Asks only once, so a later Update would not request the scene again.
            if (!asked)
                Engine::Get().LoadScene("B"), asked = true,
                                              sceneDuringFrame = Engine::Get().ActiveSceneName();
        }
        bool asked = false;
        std::string sceneDuringFrame;
    };
    // The loader lives in the scene it replaces. It must be able to finish its Update, and its
    // handle must read null once B is in place.
    auto& loader = engine.activeScene()->CreateObject("loader").AddComponent<Loader>();
    Handle<Loader> lh(&loader);
    // Drops the callbacks of the first load, so the searches below see only what the scene change
    // caused.
    journal.clear();
    engine.Step(0.016f);
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    EXPECT_EQ(lh.Get(), nullptr);
    EXPECT_EQ(engine.persistentScene().Find("keeper"), &keeper);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.OnDestroy"), journal.end());
    // The keeper must not even be disabled and enabled again during the change, since components
    // may save or drop routines in OnDisable.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "k.OnDisable"), journal.end());
    // Neither the name nor the index is registered, and LoadScene reports that by returning false.
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_FALSE(engine.LoadScene(42));
}

// sceneStarting turns true with a load and false after the first step that runs the new scene. A
// load made at the end of a step therefore keeps it true across that step's return.
TEST_F(EngineTest, ASceneIsStartingFromItsLoadUntilTheNextStepHasStartedIt) {
    engine.RegisterScene(0, "A", [&](Scene& s) { s.CreateObject("a").AddComponent<Probe>("a"); });
    engine.RegisterScene(1, "B", [&](Scene& s) { s.CreateObject("b").AddComponent<Probe>("b"); });
    struct Loader : Component {
        void Update() override {
            if (!asked) asked = Engine::Get().LoadScene("B");
        }
        bool asked = false;
    };
    // Loads are counted relative to this value, so the test does not depend on what the counter
    // held before.
    const uint64_t loadsBefore = engine.sceneLoads();
    engine.LoadScene("A");  // outside a frame: at once
    EXPECT_TRUE(engine.sceneStarting());
    engine.activeScene()->CreateObject("loader").AddComponent<Loader>();
    engine.Step(0.016f);
    EXPECT_EQ(journal.back(), "b.OnEnable") << "the load asked for in the step happened after it";
    EXPECT_TRUE(engine.sceneStarting()) << "B has not started: the window keeps the last frame";
    // Two loads: A at once, then B at the end of the step.
    EXPECT_EQ(engine.sceneLoads(), loadsBefore + 2);
    engine.Step(0.016f);
    EXPECT_FALSE(engine.sceneStarting());
    // This step ran b's Start and first Update, which is what ends the starting state.
    EXPECT_EQ(journal.back(), "b.Update");
    engine.Step(0.016f);
    EXPECT_FALSE(engine.sceneStarting());
    EXPECT_EQ(engine.sceneLoads(), loadsBefore + 2);
}

// Shutdown goes through the active scene first and the persistent one after it, disabling each
// object before destroying it. The end-of-frame callback runs once although no Step was made, so
// work left for the frame's end is still done.
TEST_F(EngineTest, ShutdownDisablesEverythingSoComponentsCanSave) {
    engine.RegisterScene(0, "A", [&](Scene& s) { s.CreateObject("a").AddComponent<Probe>("a"); });
    engine.LoadScene(0);
    GameObject& keeper = engine.CreateObject("keeper");
    keeper.AddComponent<Probe>("k");
    engine.DontDestroyOnLoad(keeper);
    int commits = 0;
    engine.AddEndOfFrame([&] { ++commits; });
    journal.clear();
    engine.Shutdown();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(commits, 1);
}

// --- Routines ---------------------------------------------------------------------------

struct Counter : Component {
    int ticks = 0;
    bool finished = false;
    // The tick comes before the wait, so n ticks need n resumes to finish. With n = 3, ticks is 1
    // at the start, 2 and 3 after the first two steps, and the third step only leaves the loop and
    // sets finished.
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            co_await NextFrame{};
        }
        finished = true;
    }
    // A member coroutine runs on through its owner's this pointer, so it must not be resumed after
    // the component is gone.
    Routine WaitThenMark(float seconds) {
        co_await WaitSeconds{seconds};
        finished = true;
    }
};

TEST_F(EngineTest, RoutineRunsAtOnceThenOncePerFrame) {
    auto& c = engine.CreateObject("c").AddComponent<Counter>();
    c.StartRoutine(c.CountFrames(3));
    EXPECT_EQ(c.ticks, 1);
    engine.Step(0.016f);
    EXPECT_EQ(c.ticks, 2);
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(c.ticks, 3);
    EXPECT_TRUE(c.finished);
    // A routine that has run to its end is no longer held by its component.
    EXPECT_FALSE(c.HasRoutines());
}

TEST_F(EngineTest, WaitSecondsCountsScaledTimeOnly) {
    auto& c = engine.CreateObject("c").AddComponent<Counter>();
    c.StartRoutine(c.WaitThenMark(1.0f));
    // timeScale is static and shared by the whole process, which is why the test sets it back to 1
    // before going on.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(c.finished) << "a paused game must not advance scaled waits";
    Time::timeScale = 1.0f;
    // 59 steps of 1/60 make about 0.983 seconds, just short of the wait.
    for (int i = 0; i < 59; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(c.finished);
    // The extra millisecond brings the sum to about 1.001, so rounding in the sixty float
    // additions cannot leave it below 1.
    engine.Step(1.0f / 60 + 0.001f);
    EXPECT_TRUE(c.finished);
}

TEST_F(EngineTest, RoutinesStopWhenTheOwnerIsDisabledOrItsSceneIsDestroyed) {
    engine.RegisterScene(0, "A", [](Scene& s) { s.CreateObject("c").AddComponent<Counter>(); });
    engine.RegisterScene(1, "B", [](Scene&) {});
    engine.LoadScene(0);
    auto* c = engine.activeScene()->FindComponent<Counter>();
    c->StartRoutine(c->CountFrames(100));
    c->gameObject().SetActive(false);
    // Showing the object again does not revive the routine. Its single tick came from
    // StartRoutine, and the step below adds none.
    c->gameObject().SetActive(true);
    engine.Step(0.016f);
    EXPECT_EQ(c->ticks, 1) << "disabling stops the routine for good";

    // Starts a second routine, so that one is still waiting when the scene is destroyed.
    c->StartRoutine(c->CountFrames(100));
    Handle<Counter> h(c);
    engine.LoadScene(1);  // outside a frame: at once
    EXPECT_EQ(h.Get(), nullptr);
    engine.Step(0.016f);  // would resume the dead routine if it were still held
    SUCCEED();
}

TEST_F(EngineTest, StopRoutineFromInsideAnotherRoutine) {
    struct Pair : Component {
        RoutineHandle victim;
        int victimTicks = 0;
        Routine Victim() {
            // Never ends by itself, so the tick count can only stand still if StopRoutine worked.
            for (;;) {
                ++victimTicks;
                co_await NextFrame{};
            }
        }
        Routine Stopper() {
            co_await NextFrame{};
            StopRoutine(victim);
        }
    };
    auto& p = engine.CreateObject("p").AddComponent<Pair>();
    p.victim = p.StartRoutine(p.Victim());
    p.StartRoutine(p.Stopper());
    engine.Step(0.016f);
    // Read after the step in which Stopper resumed, so the result does not depend on which of the
    // two routines ran first in it.
    const int ticks = p.victimTicks;
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(p.victimTicks, ticks);
    EXPECT_FALSE(p.IsRunning(p.victim));
}

// --- Handles and events -------------------------------------------------------------------

struct Listener : Component {
    // The handle is static and outlives each test's objects. It reads null once its component is
    // destroyed, where a raw pointer would dangle.
    static inline Handle<Listener> instance;
    int calls = 0;
    // The latest component to wake takes over the instance, without regard to an earlier one that
    // still lives.
    void Awake() override { instance = this; }
    void OnCoins() { ++calls; }
};

TEST_F(EngineTest, StaticInstanceAndListenersNeverReachADestroyedComponent) {
    Event coins;
    engine.RegisterScene(0, "A", [](Scene& s) { s.CreateObject("l").AddComponent<Listener>(); });
    engine.RegisterScene(1, "B", [](Scene&) {});
    engine.LoadScene(0);
    Listener* l = Listener::instance.Get();
    ASSERT_NE(l, nullptr);
    Listen<&Listener::OnCoins>(coins, l);
    coins.Invoke();
    EXPECT_EQ(l->calls, 1);
    engine.LoadScene(1);
    EXPECT_EQ(Listener::instance.Get(), nullptr);
    coins.Invoke();  // must skip the dead listener
    // The listener's entry is gone from the event too, although nothing called Unlisten.
    EXPECT_EQ(coins.Count(), 0u);
}

// Both listeners register the same method, so a removal that matched the method alone would
// silence b as well, and one that ignored the method would be too broad for an owner with several.
TEST_F(EngineTest, ListenerRemovalMatchesOwnerAndMethod) {
    Event coins;
    auto& a = engine.CreateObject("a").AddComponent<Listener>();
    auto& b = engine.CreateObject("b").AddComponent<Listener>();
    Listen<&Listener::OnCoins>(coins, &a);
    Listen<&Listener::OnCoins>(coins, &b);
    Unlisten<&Listener::OnCoins>(coins, &a);
    coins.Invoke();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
}

// Invoke works from the listeners registered when it began. A removed one is still called this
// time, and an added one waits for the next Invoke.
TEST_F(EngineTest, ChangesMadeWhileAnEventRunsApplyFromItsNextCall) {
    Event coins;
    auto& a = engine.CreateObject("a").AddComponent<Listener>();
    auto& b = engine.CreateObject("b").AddComponent<Listener>();
    auto& late = engine.CreateObject("late").AddComponent<Listener>();
    int firstCalls = 0;
    // The first listener removes b and adds late while the event runs.
    coins.Add(&firstCalls, nullptr, nullptr, [&] {
        // The changes are made on the first call only; on the second, late would be registered
        // again and the counts below would shift.
        if (++firstCalls == 1) {
            Unlisten<&Listener::OnCoins>(coins, &b);
            Listen<&Listener::OnCoins>(coins, &late);
        }
    });
    Listen<&Listener::OnCoins>(coins, &a);
    Listen<&Listener::OnCoins>(coins, &b);
    coins.Invoke();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1) << "it was registered when the call began";
    EXPECT_EQ(late.calls, 0) << "it joined during the call";
    // The lambda, a and late: the removal and the addition have both taken effect once Invoke is
    // over.
    EXPECT_EQ(coins.Count(), 3u);
    coins.Invoke();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST_F(EngineTest, NewerInstanceIsNotClearedByTheOlderOnesDestruction) {
    auto& first = engine.CreateObject("1").AddComponent<Listener>();
    auto& second = engine.CreateObject("2").AddComponent<Listener>();
    // Each component woke inside AddComponent, so the second has already replaced the first here.
    EXPECT_EQ(Listener::instance.Get(), &second);
    engine.Destroy(first.gameObject());
    // Destroy takes effect only with this step, so the check after it sees the state once the
    // older listener is really gone.
    engine.Step(0.016f);
    EXPECT_EQ(Listener::instance.Get(), &second);
}

// deltaTime is the step times timeScale, so 0.5 seconds at scale 0 gives 0 while unscaledDeltaTime
// keeps 0.5. A negative step counts as zero.
TEST_F(EngineTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
    Time::timeScale = 0.0f;
    engine.Step(0.5f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.5f);
    Time::timeScale = 1.0f;
    engine.Step(-3.0f);  // a clock that went backwards is an empty frame
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

}  // namespace
}  // namespace quill::engine
