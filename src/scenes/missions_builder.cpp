/** @file missions_builder.cpp The missions window: three rows over a dimmed city, and the HUD badge. */
#include "scenes/missions_builder.h"

#include <string>

#include "city/missions_canvas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_animation.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {
namespace {

/** Where the row's pictures are placed from: its centre. */
constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Builds the widgets of slot `s` and stores pointers to them in missions.challenges[s], through
// which the component reaches them later. `s` indexes the component's arrays unchecked, so it must
// be below kSlots. Widgets for different states of a mission are all built, some in the same spot.
void BuildRow(engine::GameObject& panel, MissionsCanvas& missions, int s) {
    auto& rowObject = panel.CreateChild("Mission " + std::to_string(s));
    auto& row = rowObject.AddComponent<ui::Image>();
    // Rows are 150 apart and 134 tall, which leaves 16 between them: the centres are at 130, -20
    // and -170. The last row ends at -237 in a panel that reaches down to -300, so a fourth would
    // not fit without a new layout.
    row.Place({0.5f, 0.5f}, {0.0f, 130.0f - 150.0f * static_cast<float>(s)}, {456.0f, 134.0f});
    row.color = palette::White;
    row.cornerRadius = 18.0f;
    row.shadowOffset = 3.0f;
    row.raycastTarget = false;
    ChallengeContainer& c = missions.challenges[static_cast<size_t>(s)];

    auto& incomplete = AddImage(rowObject, "IncompleteIcon", kCentre, {-196.0f, 22.0f}, {34.0f, 34.0f},
                                palette::IncompleteMark, 17.0f);
    c.incompleteIcon = &incomplete.gameObject();
    // Shares its place and size with the incomplete mark, so only one of the two should be active
    // at a time.
    auto& complete = AddImage(rowObject, "CompleteIcon", kCentre, {-196.0f, 22.0f}, {34.0f, 34.0f},
                              palette::ConfirmGreen, 17.0f);
    complete.art = "icon_station";
    c.completeIcon = &complete.gameObject();

    c.name = &AddTermLabel(rowObject, "Name", "",
                           {.position = {-40.0f, 26.0f},
                            .size = {270.0f, 56.0f},
                            .fontSize = 21.0f,
                            .color = palette::Ink,
                            .bold = true,
                            .align = ui::TextAlign::MiddleLeft});

    auto& bar = AddImage(rowObject, "SliderBack", kCentre, {-40.0f, -26.0f}, {270.0f, 28.0f},
                         palette::ProgressTrack, 14.0f);
    // The fill is as large as its track; progress shows through the horizontal fill method rather
    // than a changed width. The text is added to the bar after it and so follows it among the
    // children.
    auto& fill = AddImage(bar.gameObject(), "Fill", kCentre, {0.0f, 0.0f}, {270.0f, 28.0f},
                          palette::ProgressFill, 14.0f);
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    c.slider = &fill;
    auto& sliderText =
        AddLabel(bar.gameObject(), "SliderText", "",
                 {.size = {260.0f, 26.0f}, .fontSize = 17.0f, .color = palette::Ink, .bold = true});
    c.sliderText = &sliderText;

    AddIcon(rowObject, "GemIcon", "icon_gem", kCentre, {140.0f, 32.0f}, 30.0f, palette::GemIcon);
    c.gemsCount = &AddLabel(rowObject, "GemsCount", "",
                            {.position = {186.0f, 32.0f},
                             .size = {60.0f, 32.0f},
                             .fontSize = 22.0f,
                             .color = palette::Ink,
                             .bold = true,
                             .align = ui::TextAlign::MiddleLeft});

    // Claim and skip have the same place and size, so the two stored objects are alternatives.
    // Moving one means moving the other.
    auto& claim = AddTermButton(rowObject, "ClaimButton", "MissionClaim", {0.5f, 0.5f}, {166.0f, -24.0f},
                                {112.0f, 48.0f}, palette::ConfirmGreen);
    // The slot is captured by value because the listener runs long after BuildRow has returned.
    claim.AddListener(&missions, [s](MissionsCanvas& m) { m.ClaimMission(s); });
    c.claimBut = &claim.gameObject();
    auto& skip = AddTermButton(rowObject, "SkipButton", "MissionSkip", {0.5f, 0.5f}, {166.0f, -24.0f},
                               {112.0f, 48.0f}, palette::SkipOrange);
    // Shifted by 14 and 70 wide, the caption covers -21 to 49 from the button's centre. The video
    // icon covers -47 to -21, so the two just meet.
    PlaceCaption(skip, {14.0f, 0.0f}, {70.0f, 40.0f});
    AddIcon(skip.gameObject(), "VideoIcon", "icon_video", kCentre, {-34.0f, 0.0f}, 26.0f, palette::White);
    skip.AddListener(&missions, [s](MissionsCanvas& m) { m.SkipMission(s); });
    c.skipBut = &skip.gameObject();

    // Three sparkles around the claim button and a gem that rises from it.
    auto& sparkles = rowObject.CreateChild("Sparkles");
    const engine::Vec2 at[3] = {{126.0f, 8.0f}, {206.0f, -4.0f}, {160.0f, -52.0f}};
    for (int k = 0; k < 3; ++k) {
        auto& star = AddImage(sparkles, "Sparkle " + std::to_string(k), kCentre, at[k], {22.0f, 22.0f},
                              palette::Sparkle, 11.0f);
        auto& pop = star.gameObject().AddComponent<ui::PopAnimation>();
        // The sparkles start one after another, with delays of 0, 0.08 and 0.16.
        pop.delay = 0.08f * static_cast<float>(k);
        pop.endScale = 1.6f;
        star.gameObject().SetActive(false);
    }
    // The component gets the parent, not the three stars. They are inactive themselves, so
    // activating the parent alone does not show them.
    missions.sparcklesParent[static_cast<size_t>(s)] = &sparkles;
    auto& flyingGem =
        AddIcon(rowObject, "GemsAnimation", "icon_gem", kCentre, {166.0f, -10.0f}, 40.0f, palette::GemIcon);
    auto& gemPop = flyingGem.gameObject().AddComponent<ui::PopAnimation>();
    gemPop.duration = 0.8f;
    gemPop.startScale = 0.8f;
    gemPop.endScale = 1.2f;
    gemPop.rise = 90.0f;
    flyingGem.gameObject().SetActive(false);
    // Stored as the animation rather than the object. The gem starts inactive and is hidden until
    // something activates it.
    missions.gemsAnimations[static_cast<size_t>(s)] = &gemPop;
}

// Without a button row this returns early and leaves Notification and NotificationsCount as they
// were, so the window can exist without a badge.
void BuildBadge(const Hud& hud, MissionsCanvas& missions) {
    if (!hud.buttonRow) return;
    // The child count is read before the button is added, so the button takes the next index after
    // those already in the row.
    ui::Button& button =
        AddHudButton(*hud.buttonRow, static_cast<int>(hud.buttonRow->ChildCount()), "Missions", "");
    button.gameObject().name = "MissionsButton";
    // Replaces the plain "Missions" caption with a localized one. Renaming the button above does
    // no harm, as the caption is looked up by its own name.
    if (ui::Text* caption = CaptionOf(button)) Localize(*caption, "MissionsButton");
    button.AddListener(&missions, [](MissionsCanvas& m) { m.ShowCanvas(); });

    auto& badgeObject = button.gameObject().CreateChild("MissionsBadge");
    auto& badge = badgeObject.AddComponent<ui::Image>();
    // Centred on the button's top edge near its corner: over the button's frame, above its caption.
    PlaceCentred(badge, {1.0f, 1.0f}, {-4.0f, 0.0f}, {26.0f, 26.0f});
    badge.color = palette::NotificationBadge;
    badge.cornerRadius = 13.0f;
    badge.raycastTarget = false;
    missions.NotificationsCount =
        &AddLabel(badgeObject, "Count", "",
                  {.size = {22.0f, 22.0f}, .fontSize = 15.0f, .color = palette::White, .bold = true});
    missions.Notification = &badgeObject;
    // Hidden from the start; the component shows it through Notification.
    badgeObject.SetActive(false);
}

}  // namespace

// Only the mission list is filled in. The canvas, row and badge pointers that BuildMissions sets
// are not set here, so code in MissionsCanvas that also runs in this mode must not count on them.
MissionsCanvas& AddMissionsCounter(engine::Scene& scene) {
    // Built inactive, so it wakes with its list even when added to a running scene.
    auto& root = scene.CreateObject("MissionsCanvas");
    root.SetActive(false);
    auto& missions = root.AddComponent<MissionsCanvas>();
    missions.missions = GameMissions();
    root.SetActive(true);
    return missions;
}

// Everything is attached while the root is inactive: list, canvas, rows and badge. New widgets
// that the component needs on waking belong before the final SetActive(true).
MissionsCanvas& BuildMissions(engine::Scene& scene, const Hud& hud) {
    auto& root = scene.CreateObject("MissionsCanvas");
    root.SetActive(false);  // wakes once every widget is in place
    auto& canvas = root.AddComponent<ui::Canvas>();
    // Below the offline earnings window at 45 and the notice at 1000, so both of those cover this
    // one.
    canvas.sortingOrder = 40;
    auto& missions = root.AddComponent<MissionsCanvas>();
    missions.missions = GameMissions();
    missions.thisCanvas = &canvas;

    // The dimmed city behind the window takes the taps, so nothing under it is pressed.
    AddWindowDim(root, palette::MissionsDim);
    engine::GameObject& panelObject =
        AddWindowPanel(root, {0.0f, -10.0f}, {488.0f, 600.0f}, palette::WindowPanel, 28.0f, 6.0f)
            .gameObject();
    AddTermLabel(panelObject, "Title", "MissionsTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -42.0f},
                  .size = {300.0f, 50.0f},
                  .fontSize = 32.0f,
                  .color = palette::Ink,
                  .bold = true});
    // The empty caption leaves room for the icon, which is centred on the button.
    auto& close = AddMenuButton(panelObject, "CloseButton", "", {1.0f, 1.0f}, {-38.0f, -38.0f},
                                {52.0f, 52.0f}, palette::Slate);
    AddIcon(close.gameObject(), "Icon", "icon_close", kCentre, {0.0f, 0.0f}, 26.0f, palette::White);
    close.AddListener(&missions, [](MissionsCanvas& m) { m.CloseCanvas(); });

    // The loop follows kSlots, but the positions in BuildRow are worked out for three rows in a
    // panel 600 tall.
    for (int s = 0; s < MissionsCanvas::kSlots; ++s) BuildRow(panelObject, missions, s);
    BuildBadge(hud, missions);
    root.SetActive(true);
    return missions;
}

}  // namespace quill::scenes
