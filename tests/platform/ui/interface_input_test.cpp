/** @file interface_input_test.cpp Hit testing order and button clicks from pointer events. */
#include "platform/ui/interface_input.h"

#include "ui_fixture.h"

namespace quill::ui {
namespace {

// Checks which widget a screen point hits and which button a pointer gesture clicks. The hit tests
// build images through Build and query HitTest directly, without a frame; the button tests queue
// pointer events and let Frame deliver them. Buttons sit on the images' objects and report to a
// Target on an object of its own, whose counters show which listener ran. Pointer positions are
// pixels from the top left, while widget offsets are canvas units with y up; at 540x960 one unit
// is one pixel.
class HitTestTest : public UiTest {};

// Screen centre of a 540x960 window.
constexpr Vec2 kCentre{270, 480};

TEST_F(HitTestTest, TopmostRaycastTargetWins) {
    Image *back = nullptr, *front = nullptr, *child = nullptr;
    Build([&](engine::GameObject& canvas) {
        back = &AddImage(canvas, "Back", {0.5f, 0.5f}, {}, {300, 300});
        front = &AddImage(canvas, "Front", {0.5f, 0.5f}, {50, 0}, {100, 100});
        child = &AddImage(back->gameObject(), "BackChild", {0.5f, 0.5f}, {-100, 0}, {50, 50});
    });
    // A later sibling draws over an earlier one (and over its children); a child over its parent.
    EXPECT_EQ(HitTest({320, 480}), front);
    // Back spans 120..420 x 330..630, Front 270..370 x 430..530 and BackChild 145..195 x 455..505,
    // so this point is in Back and its child, and the next one lies below Front, in Back alone.
    EXPECT_EQ(HitTest({170, 480}), child);
    EXPECT_EQ(HitTest({270, 600}), back);
    EXPECT_EQ(HitTest({5, 5}), nullptr);
    EXPECT_FALSE(PointerOverInterface({5, 5}));
}

TEST_F(HitTestTest, InactiveHiddenAndNonTargetWidgetsAreIgnored) {
    Image *back = nullptr, *front = nullptr;
    Text* label = nullptr;
    Build([&](engine::GameObject& canvas) {
        back = &AddImage(canvas, "Back", {0.5f, 0.5f}, {}, {300, 300});
        front = &AddImage(canvas, "Front", {0.5f, 0.5f}, {}, {100, 100});
        label = &canvas.CreateChild("Label").AddComponent<Text>();
        label->Place({0.5f, 0.5f}, {}, {100, 100});
    });
    // Label was created after Front and covers the same square, so it would win here if it took
    // hits.
    EXPECT_EQ(HitTest(kCentre), front) << "a text is not a raycast target by default";
    front->raycastTarget = false;
    EXPECT_EQ(HitTest(kCentre), back);
    front->raycastTarget = true;
    front->gameObject().SetActive(false);
    EXPECT_EQ(HitTest(kCentre), back);
    front->gameObject().SetActive(true);
    // Disabling the component while its object stays active must also take the image out; it stays
    // disabled for the checks below.
    front->SetEnabled(false);
    EXPECT_EQ(HitTest(kCentre), back);
    label->raycastTarget = true;
    EXPECT_EQ(HitTest(kCentre), label);
    back->canvas()->gameObject().SetActive(false);
    EXPECT_EQ(HitTest(kCentre), nullptr);
}

TEST_F(HitTestTest, CanvasSortingOrderBeatsCreationOrder) {
    Image *lowImg = nullptr, *highImg = nullptr, *nestedImg = nullptr;
    Build([&](engine::GameObject& first) {
        first.GetComponent<Canvas>()->sortingOrder = 5;
        highImg = &AddImage(first, "High", {0.5f, 0.5f}, {}, {100, 100});
        auto& second = first.scene()->CreateObject("Second");
        second.AddComponent<Canvas>().sortingOrder = 1;
        lowImg = &AddImage(second, "Low", {0.5f, 0.5f}, {}, {200, 200});
        // A canvas nested under the first draws in its own order, here on top of both.
        auto& nested = first.CreateChild("Nested");
        nested.AddComponent<Canvas>().sortingOrder = 9;
        nestedImg = &AddImage(nested, "Top", {0, 0}, {}, {50, 50});
        nestedImg->pivot = {0, 0};
    });
    // Low was created after High, so creation order alone would put it on top; the orders 5 and 1
    // must reverse that.
    EXPECT_EQ(HitTest(kCentre), highImg);
    // Low spans 380..580 down the screen and High 430..530, so y 400 meets Low alone.
    EXPECT_EQ(HitTest({270, 400}), lowImg);
    // Order 0 falls below Low's 1, while the nested canvas keeps its own 9.
    highImg->canvas()->sortingOrder = 0;
    EXPECT_EQ(HitTest(kCentre), lowImg);
    EXPECT_EQ(HitTest({10, 950}), nestedImg);
    std::vector<DrawItem> items;
    CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    // The list runs back to front, so its last item is the one on top.
    EXPECT_EQ(items.back().widget, nestedImg);
}

class ButtonTest : public UiTest {
  protected:
    // Sits on its own object so that a test can destroy the listener and keep the buttons. A click
    // on A adds 1 to clicks and one on B adds 7 to arg, so a click that reaches the wrong button
    // shows in the wrong field.
    struct Target : engine::Component {
        int clicks = 0;
        int arg = 0;
        void OnClick() { ++clicks; }
    };

    void BuildTwoButtons() {
        Build([&](engine::GameObject& canvas) {
            imgA = &AddImage(canvas, "A", {0.5f, 0.5f}, {-100, 0}, {100, 100});  // 120..220 x 430..530
            a = &imgA->gameObject().AddComponent<Button>();
            imgB = &AddImage(canvas, "B", {0.5f, 0.5f}, {100, 0}, {100, 100});  // 320..420
            b = &imgB->gameObject().AddComponent<Button>();
            auto& label = imgA->gameObject().CreateChild("Label").AddComponent<Text>();
            label.Stretch();
            label.raycastTarget = true;  // a label over the button passes the hit to it
            target = &canvas.scene()->CreateObject("Target").AddComponent<Target>();
            // A binds a member function and B a lambda that is handed the target, so both ways to
            // listen are covered.
            engine::Listen<&Target::OnClick>(a->onClick, target);
            b->AddListener(target, [](Target& t) { t.arg += 7; });
        });
    }

    Image *imgA = nullptr, *imgB = nullptr;
    Button *a = nullptr, *b = nullptr;
    Target* target = nullptr;
    static constexpr Vec2 kOnA{170, 480}, kOnB{370, 480}, kOff{10, 10};
};

TEST_F(ButtonTest, PressAndReleaseOverTheSameButtonClicksOnce) {
    BuildTwoButtons();
    struct Case {
        const char* name;
        std::vector<std::pair<engine::PointerEvent::Kind, Vec2>> events;
        int clicksA, argB;
    };
    using K = engine::PointerEvent::Kind;
    const Case cases[] = {
        {"tap on A", {{K::Down, kOnA}, {K::Up, kOnA}}, 1, 0},
        {"tap on B", {{K::Down, kOnB}, {K::Up, kOnB}}, 0, 7},
        {"press A, release on B", {{K::Down, kOnA}, {K::Up, kOnB}}, 0, 0},
        {"press A, release off", {{K::Down, kOnA}, {K::Move, kOff}, {K::Up, kOff}}, 0, 0},
        {"press off, release on A", {{K::Down, kOff}, {K::Up, kOnA}}, 0, 0},
        {"drag out and back in", {{K::Down, kOnA}, {K::Move, kOff}, {K::Move, kOnA}, {K::Up, kOnA}}, 1, 0},
        {"two taps", {{K::Down, kOnA}, {K::Up, kOnA}, {K::Down, kOnA}, {K::Up, kOnA}}, 2, 0},
        {"release without press", {{K::Up, kOnA}}, 0, 0},
    };
    // The cases share one scene, so the counters are cleared each time, and the last check makes
    // sure that no press leaks into the next case.
    for (const auto& c : cases) {
        target->clicks = 0;
        target->arg = 0;
        // The whole gesture is queued before one frame runs, so the events must be handled one by
        // one in order: two taps give 2 clicks.
        for (const auto& [kind, at] : c.events) engine::Input::pointerEvents.push_back({kind, at});
        Frame();
        EXPECT_EQ(target->clicks, c.clicksA) << c.name;
        EXPECT_EQ(target->arg, c.argB) << c.name;
        EXPECT_FALSE(a->isPressed()) << c.name;
    }
}

TEST_F(ButtonTest, PressAcrossFramesTintsWhileHeld) {
    BuildTwoButtons();
    Press(kOnA);
    Frame();
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(imgA->tint, a->pressedColor);
    Move(kOff);
    Frame();
    // Leaving the button drops the pressed look but not the hold, which is why coming back and
    // releasing still clicks below.
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(imgA->tint, a->normalColor);
    Move(kOnA);
    Frame();
    Release(kOnA);
    Frame();
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(a->clickCount(), 1);
    EXPECT_EQ(imgA->tint, a->normalColor);
}

TEST_F(ButtonTest, DisabledButtonDoesNotClickAndShowsItsDisabledTint) {
    BuildTwoButtons();
    a->interactable = false;
    // The field was written directly, so a frame runs before the tint is checked; after
    // SetInteractable below it is checked at once.
    Frame();
    EXPECT_EQ(imgA->tint, a->disabledColor);
    Press(kOnA);
    Release(kOnA);
    Frame();
    // A click made from code obeys the same rule as a tap and returns false when refused.
    EXPECT_FALSE(a->Click());
    EXPECT_EQ(target->clicks, 0);
    // Disabled between press and release: the release clicks nothing.
    a->SetInteractable(true);
    EXPECT_EQ(imgA->tint, a->normalColor);
    Press(kOnA);
    Frame();
    a->SetInteractable(false);
    Release(kOnA);
    Frame();
    EXPECT_EQ(target->clicks, 0);
    // A hidden button neither clicks nor passes the tap to what is under it.
    a->SetInteractable(true);
    imgA->gameObject().SetActive(false);
    EXPECT_FALSE(a->Click());
    EXPECT_EQ(HitTest(kOnA), nullptr);
}

TEST_F(ButtonTest, ABindingToADestroyedComponentDoesNothing) {
    BuildTwoButtons();
    engine::Engine::Get().Destroy(target->gameObject());
    Frame();
    Press(kOnA);
    Release(kOnA);
    Press(kOnB);
    Release(kOnB);
    Frame();  // must not touch the destroyed target
    // The buttons still count their clicks when no live listener is left to call.
    EXPECT_EQ(a->clickCount(), 1);
    EXPECT_EQ(b->clickCount(), 1);
    EXPECT_EQ(a->onClick.Count(), 0u) << "dead listeners are dropped";
}

TEST_F(ButtonTest, AButtonDestroyedWhilePressedIsForgotten) {
    BuildTwoButtons();
    Press(kOnA);
    Frame();
    engine::Engine::Get().Destroy(imgA->gameObject());
    Frame();
    Release(kOnA);
    Frame();  // the held handle is dead: no click, no crash
    EXPECT_EQ(target->clicks, 0);
}

TEST_F(ButtonTest, InstallingTheInputTwiceStillClicksOnce) {
    BuildTwoButtons();
    // SetUp has installed it already; a second handler for the same events would give 2 clicks.
    InstallInterfaceInput();
    Press(kOnA);
    Release(kOnA);
    Frame();
    EXPECT_EQ(target->clicks, 1);
}

}  // namespace
}  // namespace quill::ui
