/** @file hud_layout_test.cpp The city HUD at several window shapes and in every language: nothing covers a
 * button or its text, every text stays in its box at a legible size, and the lines' badges stay clear. */
#ifdef QUILL_WITH_RENDER
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "city/city_hud_fixture.h"
#include "city/localizer.h"
#include "city/missions_canvas.h"
#include "city/settings_canvas.h"
#include "core/dev_mode.h"
#include "lines/line_info_canvas.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/visuals.h"
#include "platform/render/text_fit.h"
#include "platform/render/text_shaper.h"

namespace quill::test {
namespace {

using engine::GameObject;
using ui::Rect;

// The tests lay text out with these installed fonts. Where the shaper cannot open them,
// `shaper.ok()` is false and a test stops at its first assertion.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct WindowSize {
    int w, h;
};
// Two portrait windows of the same 9:16 shape at different scales, then a landscape one and a
// square one.
constexpr WindowSize kSizes[] = {{540, 960}, {1080, 1920}, {900, 700}, {600, 600}};

/** The parts of the HUD that must never overlap one another: what sits directly in these. */
constexpr std::string_view kContainers[] = {"HudColumn",  "TopBar",           "ButtonRow",
                                            "LevelStrip", "DeveloperButtons", "ButtonsWithoutBanner"};
/** Hints point at the HUD from over the city; they come once and go. */
constexpr std::string_view kOverlays[] = {"LevelUpTutorial", "WorldMapTutorial"};

// Two rectangles overlap only when they share more than half a pixel on both axes. With one ending
// at x = 100 and the next starting at 99.6, the shared 0.4 does not count. A rectangle without
// width or height never overlaps anything.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;  // rounding of edges that only touch
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > kSlack &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > kSlack;
}
// Each of the four edges may stick out by up to one pixel before the inner rectangle counts as
// outside.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}
std::string Describe(const Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h);
}
// Climbs from the object to its root and puts each parent's name in front, so the path reads from
// the root down, as in "Canvas/Row/Button".
std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}
// The climb starts at the parent, so an object does not count as its own ancestor.
bool IsAncestor(const GameObject& maybe, const GameObject& of) {
    for (const GameObject* p = of.parent(); p; p = p->parent())
        if (p == &maybe) return true;
    return false;
}
template <class T>
bool Contains(const T& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Borrows the object from the live scene and keeps the rectangle as it was during the walk, so the
// list has to be taken again after the scene or its layout changes.
struct Item {
    const GameObject* object;
    Rect rect;
};
// A text as it is really drawn. `px` is the font size left after fitting and `designedPx` the size
// it was meant to have on this screen; comparing the two shows how far it shrank.
struct Label {
    const ui::Text* text;
    Rect drawn;  // where its laid-out box lands
    int px = 0, designedPx = 0;
};

class HudLayoutTest : public CityHudTest {
  protected:
    void SetUp() override {
        CityHudTest::SetUp();
        dev::SetEnabled(true);  // the developer buttons must keep clear too
    }
    void TearDown() override {
        // The developer mode is shared state outside the fixture, so it is switched off again
        // before the next test runs.
        dev::SetEnabled(false);
        CityHudTest::TearDown();
    }

    /** A city in the middle of the game with every chip, badge and countdown of the HUD showing. */
    void OpenBusyCity(WindowSize size, const std::string& language, int w = 0) {
        // The order matters: the window size and the saved values are in place before `OpenCity`
        // builds the city, and the calls on `Hud()` follow because they need an open one.
        Restart();
        engine::Screen::width = size.w;
        engine::Screen::height = size.h;
        save_.SetString("LocalizationLanguage", language);
        // Marks every city up to and including `w` as opened: for w = 2 these are cities 0, 1 and
        // 2.
        for (int c = 0; c <= w; ++c) save_.SetInt(keys::City(c, keys::CityField::Opened), 1);
        save_.SetInt(keys::City(w, keys::CityField::Tracks), 5);
        save_.SetInt("Level", 142);
        save_.SetInt("Gems", 9250);
        save_.SetFloat("OverallProfit", 1.1f);
        save_.SetFloat("Mission0,Value", 1e6f);  // one mission ready to claim: the badge shows
        for (const char* lesson : {"Tutorial-0", "Tutorial-1"}) save_.SetInt(lesson, 1);
        save_.SetInt("Tutorial-2", 2);
        // A number of 36 digits, far beyond a 64-bit integer, which is why it is passed as text.
        SetBalance("925123456789012345678901234567890123");
        OpenCity(w);
        Hud().shopMultiplier.StartShopMultiplier(2.0f);
        Hud().Add5MinsRvReward();  // five minutes: the countdown and the button that extends it
        Hud().bonuses.OfferBonusNow();
        Hud().ShowBonusWindow();  // its countdown badge
        // The offers and countdowns started above get two frames before anything is measured.
        Step(2);
    }

    // Needs an open city: both the active scene and the canvas are dereferenced without a check.
    static GameObject& HudObject() { return *engine::Engine::Get().activeScene()->Find("GameCanvas"); }

    // Walks the HUD depth first with its own stack and keeps the pictures that sit directly in one
    // of `kContainers`, plus the missions badge wherever it hangs.
    static std::vector<Item> Items() {
        std::vector<Item> items;
        std::vector<const GameObject*> stack{&HudObject()};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // Skipping here happens before the children are pushed, so a hidden object or a hint
            // drops out with everything below it.
            if (!o->activeInHierarchy() || Contains(kOverlays, o->name)) continue;
            for (const auto& child : o->children()) stack.push_back(child.get());
            const ui::Image* image = o->GetComponent<ui::Image>();
            // Only the direct parent counts. An icon inside a button is therefore no item of its
            // own, while the button is. A root has no parent, hence the check before its name is
            // read.
            const bool inContainer = o->parent() && Contains(kContainers, o->parent()->name);
            if (image && (inContainer || o->name == "MissionsBadge"))
                items.push_back({o, image->ScreenRect()});
        }
        return items;
    }

    // Works out where each visible text lands: it fits the text into its widget, then places the
    // fitted block by the widget's alignment. The widget's own rectangle would not do, since it
    // may be much larger than the words in it. By default the whole HUD is searched; the window
    // tests pass the root of one window.
    static std::vector<Label> Labels(render::TextShaper& shaper, const GameObject& root = HudObject()) {
        std::vector<Label> labels;
        std::vector<const GameObject*> stack{&root};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || Contains(kOverlays, o->name)) continue;
            for (const auto& child : o->children()) stack.push_back(child.get());
            const ui::Text* text = o->GetComponent<ui::Text>();
            // An empty or fully transparent text draws nothing, so it can neither be covered nor
            // spill over.
            if (!text || text->text.empty() || text->DisplayColor().a == 0) continue;
            const Rect r = text->ScreenRect();
            const float scaleY = text->PixelScale().y;
            // The alignment counts through a grid of three columns, row by row. A value of 5 gives
            // column 2 and row 1: right, halfway down.
            const int col = static_cast<int>(text->alignment) % 3,
                      row = static_cast<int>(text->alignment) / 3;
            const auto align = col == 0   ? render::TextShaper::Align::Left
                               : col == 2 ? render::TextShaper::Align::Right
                                          : render::TextShaper::Align::Center;
            // Only shaping the text tells its direction. The callback stores it here on each
            // attempt, so after the fit it holds the direction found by the last one.
            bool rightToLeft = false;
            auto lay = [&](int px, int wrapWidth, int& w, int& h) {
                const render::TextShaper::Layout l = shaper.Lay(text->text, px, text->bold, wrapWidth, align);
                w = l.w;
                h = l.h;
                rightToLeft = l.rightToLeft;
                return l.w > 0;
            };
            render::FittedText fitted;
            // A text that cannot be fitted has no drawn box and is left out of the list.
            if (!render::FitText(*text, r, scaleY, lay, fitted)) continue;
            // Text that runs from right to left swaps the sides: column 0 becomes 2 and 2 becomes
            // 0, while the centre stays as it is.
            const int side = rightToLeft && col != 1 ? 2 - col : col;
            const float w = static_cast<float>(fitted.w), h = static_cast<float>(fitted.h);
            // In a box at x = 10 that is 100 wide, a text 60 wide starts at 10 on the left, at 50
            // on the right and at 30 in the centre. The next line does the same for the height.
            const float x = side == 0 ? r.x : side == 2 ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
            const float y = row == 0 ? r.y : row == 2 ? r.y + r.h - h : r.y + (r.h - h) * 0.5f;
            // The designed size is the font size scaled to the screen and rounded, so 20 at a
            // scale of 1.5 becomes 30. The absolute value keeps it positive under a flipped scale.
            labels.push_back({text,
                              {x, y, w, h},
                              fitted.px,
                              static_cast<int>(std::lround(text->fontSize * std::fabs(scaleY)))});
        }
        return labels;
    }

    /** Every overlap of two parts, every text out of its box, too small or under another part. */
    std::vector<std::string> Faults(render::TextShaper& shaper) const {
        // Faults are collected as sentences, not asserted here, so one run reports all of them and
        // the caller can add the window size and language.
        std::vector<std::string> faults;
        const std::vector<Item> items = Items();
        // Starting `j` after `i` compares each pair once and never an item with itself.
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Item &a = items[i], &b = items[j];
                // A part nested in another lies on it by design, so only unrelated parts can
                // collide.
                if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
                if (Overlap(a.rect, b.rect))
                    faults.push_back(fmt::format("{} {} overlaps {} {}", PathOf(*a.object), Describe(a.rect),
                                                 PathOf(*b.object), Describe(b.rect)));
            }
        for (const Label& label : Labels(shaper)) {
            const GameObject& o = label.text->gameObject();
            const Rect box = label.text->ScreenRect();
            if (!Inside(label.drawn, box))
                faults.push_back(fmt::format("\"{}\" {} leaves its box {} ({})", label.text->text,
                                             Describe(label.drawn), Describe(box), PathOf(o)));
            // Shrunk to fit, it must still read as well as its neighbours: no less than 70 % of its size.
            if (label.px * 10 < label.designedPx * 7)
                faults.push_back(fmt::format("\"{}\" shrinks to {} px of {} ({})", label.text->text, label.px,
                                             label.designedPx, PathOf(o)));
            // A text may lie on the button that contains it but on no other item. The drawn box is
            // compared, so the empty margin of a wide text widget may reach under a neighbour.
            for (const Item& item : items)
                if (!IsAncestor(*item.object, o) && Overlap(label.drawn, item.rect))
                    faults.push_back(fmt::format("\"{}\" {} lies under {} {}", label.text->text,
                                                 Describe(label.drawn), PathOf(*item.object),
                                                 Describe(item.rect)));
        }
        return faults;
    }
};

// Opens the busy city anew for each pair of window size and language, then reports whatever
// `Faults` finds there.
TEST_F(HudLayoutTest, NothingCoversAButtonOrItsTextAtAnySizeInAnyLanguage) {
    render::TextShaper shaper(kRegular, kBold);
    ASSERT_TRUE(shaper.ok()) << "the Latin font does not open";
    for (const WindowSize size : kSizes)
        for (const std::string& language : Localizer::Languages()) {
            OpenBusyCity(size, language);
            // The shaper stands apart from the game's own language setting, so it has to be told
            // each time as well.
            shaper.SetLanguage(language);
            // A chip that failed to appear could not overlap anything, and the test would pass
            // without having checked it. This assertion ends the test instead.
            ASSERT_TRUE(Shown(Hud().videoBoost.RvMultiplierTimerGO) &&
                        Shown(Hud().videoBoost.Add15MultiplaierGO) &&
                        Shown(Hud().shopMultiplier.MultiplierGlow) && Shown(Scene().Find("MissionsBadge")))
                << "the busy city does not show every chip";
            for (const std::string& fault : Faults(shaper))
                ADD_FAILURE() << size.w << "x" << size.h << " " << language << ": " << fault;
        }
}

// Checks each window against itself: its texts against its buttons. What one window covers of
// another or of the HUD does not count here.
TEST_F(HudLayoutTest, NoTextOfAWindowLiesUnderAButtonOfItAtAnySizeInAnyLanguage) {
    render::TextShaper shaper(kRegular, kBold);
    ASSERT_TRUE(shaper.ok()) << "the Latin font does not open";
    for (const WindowSize size : kSizes)
        for (const std::string& language : Localizer::Languages()) {
            OpenBusyCity(size, language);
            shaper.SetLanguage(language);
            // All three windows are open at once. That does no harm, because each search below
            // starts at the root of a single window.
            Scene().FindComponent<LineInfoCanvas>()->ShowWindow(1);
            Scene().FindComponent<MissionsCanvas>()->ShowCanvas();
            Scene().FindComponent<SettingsCanvas>()->ShowSettingsWindow();
            Step();
            for (const char* window : {"LineInfoCanvas", "MissionsCanvas", "SettingsCanvas"}) {
                GameObject& root = *Scene().Find(window);
                std::vector<const ui::Button*> buttons;
                std::vector<const GameObject*> stack{&root};
                while (!stack.empty()) {
                    const GameObject* o = stack.back();
                    stack.pop_back();
                    // Leaving early also drops whatever hangs below a hidden object or the dim.
                    if (!o->activeInHierarchy() || o->name == "Dim")
                        continue;  // the dim takes the taps around
                    for (const auto& child : o->children()) stack.push_back(child.get());
                    if (const auto* b = o->GetComponent<ui::Button>()) buttons.push_back(b);
                }
                for (const Label& label : Labels(shaper, root))
                    for (const ui::Button* b : buttons) {
                        // The button's area is that of the widget on the same object, so every
                        // button needs one there.
                        const Rect r = b->gameObject().GetComponent<ui::Widget>()->ScreenRect();
                        // A caption inside its own button is allowed; the same caption reaching
                        // under a neighbouring button is not.
                        if (!IsAncestor(b->gameObject(), label.text->gameObject()) && Overlap(label.drawn, r))
                            ADD_FAILURE() << size.w << "x" << size.h << " " << language << ": \""
                                          << label.text->text << "\" " << Describe(label.drawn)
                                          << " lies under " << PathOf(b->gameObject()) << " " << Describe(r);
                    }
            }
        }
}

TEST_F(HudLayoutTest, TheSettingsWindowsCaptionsReadOnOneLineAtTheirSizeInAnyLanguage) {
    render::TextShaper shaper(kRegular, kBold);
    ASSERT_TRUE(shaper.ok()) << "the Latin font does not open";
    for (const WindowSize size : kSizes)
        for (const std::string& language : Localizer::Languages()) {
            OpenBusyCity(size, language);
            shaper.SetLanguage(language);
            Scene().FindComponent<SettingsCanvas>()->ShowSettingsWindow();
            Step();
            int captions = 0;
            for (const Label& label : Labels(shaper, *Scene().Find("SettingsCanvas"))) {
                const GameObject& o = label.text->gameObject();
                const std::string where = fmt::format("{}x{} {}: \"{}\" ({})", size.w, size.h, language,
                                                      label.text->text, PathOf(o));
                // A caption broken in two, or shrunk far below its neighbours, reads as a different kind of
                // text.
                EXPECT_GE(label.px * 10, label.designedPx * 7)
                    << where << " shrinks to " << label.px << " px";
                // Every text of the window had its size checked above. From here on only the
                // captions of the settings rows count, since longer texts may wrap.
                if (o.name != "Caption" || !o.parent()->name.ends_with("Row")) continue;
                ++captions;
                // Lays the same words out again at the fitted size, with a wrap width of 0 for an
                // unbroken line. If that line is 20 high and the drawn text 40, the caption has
                // wrapped.
                const int oneLine =
                    shaper
                        .Lay(label.text->text, label.px, label.text->bold, 0, render::TextShaper::Align::Left)
                        .h;
                EXPECT_LE(label.drawn.h, static_cast<float>(oneLine)) << where << " wraps";
            }
            // The checks above pick captions by name. The count makes the test fail if a renamed
            // object quietly drops out of them.
            EXPECT_EQ(captions, 6) << "four switches, the language and the saved game";
        }
}

// Compares one offer with both hints, which `Items` leaves out by name, and then with the rest of
// the HUD.
TEST_F(HudLayoutTest, ABonusOfferStaysClearOfTheHintsAndTheHud) {
    for (const WindowSize size : kSizes) {
        OpenBusyCity(size, "English");
        GameObject& offer = Hud().bonuses.BonusButs[1]->gameObject();  // the speed bonus
        // Shown directly, so the test does not depend on which bonus the city chose to offer.
        offer.SetActive(true);
        const Rect disc = Hud().bonuses.BonusButs[1]->ScreenRect();
        for (GameObject* hint : {Hud().levelUp.LevelUpTutorial, Hud().levelUp.WorldMapTutorial}) {
            hint->SetActive(true);
            const Rect bubble = hint->GetComponent<ui::Image>()->ScreenRect();
            EXPECT_FALSE(Overlap(disc, bubble)) << size.w << "x" << size.h << ": the offer " << Describe(disc)
                                                << " under " << hint->name << " " << Describe(bubble);
        }
        for (const Item& item : Items()) {
            // The offer may be in the list itself and would then overlap its own rectangle.
            if (item.object == &offer) continue;
            EXPECT_FALSE(Overlap(disc, item.rect)) << size.w << "x" << size.h << ": the offer "
                                                   << Describe(disc) << " over " << PathOf(*item.object);
        }
    }
}

// Projects each line's badges from the world to the screen and compares them with the HUD items.
// One language is enough, as only the badges' sprites are measured.
TEST_F(HudLayoutTest, TheLinesBadgesStayClearOfTheHudInEveryCity) {
    for (const WindowSize size : kSizes)
        for (int w = 0; w < keys::kCities; ++w) {
            OpenBusyCity(size, "English", w);
            const std::vector<Item> items = Items();
            const engine::Camera* camera = engine::Camera::main.Get();
            ASSERT_NE(camera, nullptr);
            for (const Trail* line : Scene().FindComponent<TrailsManager>()->trailsCs) {
                ASSERT_NE(line, nullptr);
                // Each badge is checked whether or not it is showing at the moment, since any of
                // them may appear later in play.
                for (const GameObject* badge : line->Notifications) {
                    const auto* sprite = badge->GetComponent<engine::Sprite>();
                    const engine::Vec3 at = badge->position();
                    // World y grows upwards and screen y downwards, so the top left corner takes
                    // half the width off x and adds half the height to y. A badge of size 1 by 1
                    // at (2, 3) is projected from (1.5, 3.5) and (2.5, 2.5), which leaves width
                    // and height positive.
                    const engine::Vec2 a = camera->WorldToScreenPoint(
                        {at.x - sprite->size.x * 0.5f, at.y + sprite->size.y * 0.5f, 0.0f});
                    const engine::Vec2 b = camera->WorldToScreenPoint(
                        {at.x + sprite->size.x * 0.5f, at.y - sprite->size.y * 0.5f, 0.0f});
                    const Rect r{a.x, a.y, b.x - a.x, b.y - a.y};
                    for (const Item& item : items)
                        if (Overlap(r, item.rect))
                            ADD_FAILURE() << size.w << "x" << size.h << " city " << w << ": the badge of "
                                          << PathOf(*badge) << " " << Describe(r) << " lies under "
                                          << PathOf(*item.object) << " " << Describe(item.rect);
                }
            }
        }
}

}  // namespace
}  // namespace quill::test
#endif
