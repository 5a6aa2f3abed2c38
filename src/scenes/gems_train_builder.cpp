/** @file gems_train_builder.cpp Building the gem train: the train on the map, its banners, panel and reward
 * window. */
#include "scenes/gems_train_builder.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/process_values.h"
#include "platform/ui/canvas.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "services/ads_manager.h"
#include "world/gems_train.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds everything the gem train shows and wires it to one GemsTrain component: route dots, stop
// markers and the train on the map, then the banners, tour panel and reward window on canvases of
// their own. The component is created on an inactive object, the builders store their widgets in
// its fields and send button presses to its methods, and only then is the object switched on.
// Routes come from a JSON file, are checked strictly and are kept for later visits to the map.
// Lists and arrays about stops are indexed by the stop number, counted from 0.
constexpr Color kTrainGreen{47, 196, 106, 255};
constexpr Color kRouteDot{47, 196, 106, 200};
constexpr float kBannerHeight = 84.0f;
constexpr float kPanelHeight = 750.0f;
constexpr float kRowHeight = 50.0f;
constexpr float kRowsTop = 92.0f;

// Empty means not loaded yet, while an empty list inside means that loading failed. The difference
// keeps a bad file from being read and logged again at every visit to the map.
std::optional<std::vector<path::OpenPath>> cachedRoutes;
// The variable exists only so that the registration runs during static initialisation. After the
// registered reset, the next call to GameGemsTrainRoutes reads the file again.
[[maybe_unused]] const bool gemsTrainBuilderResetRegistered =
    engine::ProcessValues::Register([] { cachedRoutes.reset(); });

/** Green dots along each route, drawn before the train so it rides over them. */
void BuildRouteDots(GameObject& parent, const std::vector<path::OpenPath>& routes) {
    auto& dots = parent.CreateChild("Routes");
    // Stretched over the parent so that the centre anchor of the dots is the parent's own centre,
    // the point from which the route coordinates are counted.
    dots.AddComponent<ui::Widget>().Stretch();
    for (size_t s = 0; s < routes.size(); ++s) {
        auto& route = dots.CreateChild("Route " + std::to_string(s));
        route.AddComponent<ui::Widget>().Stretch();
        // Only the legs of the tour as it stands: one to each open city besides New York.
        route.SetActive(GemsTrain::OnTour(static_cast<int32_t>(s)));
        // Aims at a dot about every 18 units. A length of 200 gives 11 steps, so 12 dots roughly
        // 18.2 apart. The minimum of 2 keeps very short routes visible and the division below away
        // from zero.
        const int count = std::max(2, static_cast<int>(routes[s].Length() / 18.0f));
        // Runs up to and including count, which puts a dot on both ends of the route.
        for (int d = 0; d <= count; ++d) {
            const engine::Vec3 p = routes[s].PointAtFraction(static_cast<double>(d) / count);
            // A corner radius of half the size makes the square a circle; the stop markers do the
            // same with 20 on 40.
            AddImage(route, "Dot " + std::to_string(d), {0.5f, 0.5f}, {p.x, p.y}, {7.0f, 7.0f}, kRouteDot,
                     3.5f);
        }
    }
}

/** A banner across the bottom of the screen, with the gem train's picture at its left. */
ui::Image& AddBanner(GameObject& canvas, const std::string& name) {
    auto& banner = canvas.CreateChild(name).AddComponent<ui::Image>();
    PlaceAcross(banner, 0.0f, 12.0f, 12.0f, kBannerHeight);
    banner.color = palette::Ink;
    banner.cornerRadius = 26.0f;
    banner.shadowOffset = 4.0f;
    banner.shadowColor = palette::PanelShadow;
    banner.raycastTarget = true;  // a press on the banner never reaches the map under it
    AddImage(banner.gameObject(), "Picture", {0.0f, 0.5f}, {52.0f, 0.0f}, {76.0f, 38.0f}, palette::White)
        .art = "train_gem";
    return banner;
}

// Builds all three banners in the same place at the bottom edge. Nothing here picks which one is
// seen; each banner's object is stored in the GemsTrain.
void BuildBanners(GameObject& canvas, GemsTrain& train) {
    auto& needsLondon = AddBanner(canvas, "UnlockSecondCityBanner");
    // Shifted 40 to the right of the middle to make room for the picture at the left end.
    AddTermLabel(needsLondon.gameObject(), "Text", "GemsTrainNeedsLondon",
                 {.position = {40.0f, 0.0f},
                  .size = {400.0f, 60.0f},
                  .fontSize = 20.0f,
                  .color = palette::White,
                  .bold = true});
    train.UnlockSecondCityBanner = &needsLondon.gameObject();

    auto& unlock = AddBanner(canvas, "UnlockTrainBanner");
    AddTermLabel(unlock.gameObject(), "Text", "GemsTrainReady",
                 {.anchor = {0.0f, 0.5f},
                  .position = {200.0f, 0.0f},
                  .size = {200.0f, 60.0f},
                  .fontSize = 19.0f,
                  .color = palette::White,
                  .bold = true});
    auto& unlockButton = AddTermButton(unlock.gameObject(), "UnlockButton", "GemsTrainUnlock", {1.0f, 0.5f},
                                       {-90.0f, 0.0f}, {156.0f, 54.0f}, palette::CashGreen);
    unlockButton.AddListener(&train, [](GemsTrain& t) { t.UnlockTrain(); });
    train.UnlockTrainBanner = &unlock.gameObject();

    // The normal banner: a press anywhere but on the collect button opens or closes the tour panel.
    auto& standard = AddBanner(canvas, "StandardBanner");
    auto& open = standard.gameObject().AddComponent<ui::Button>();
    // One colour for all states, so that a press doesn't tint the whole banner as it would a
    // normal button.
    open.normalColor = open.pressedColor = open.disabledColor = palette::White;
    open.AddListener(&train, [](GemsTrain& t) { t.ShowHideGemsTrainInfoFunc(); });
    AddTermLabel(standard.gameObject(), "Title", "GemsTrainTitle",
                 {.anchor = {0.0f, 0.5f},
                  .position = {170.0f, 16.0f},
                  .size = {130.0f, 28.0f},
                  .fontSize = 19.0f,
                  .color = palette::White,
                  .bold = true,
                  .align = ui::TextAlign::MiddleLeft});
    auto& timer = AddTermLabel(standard.gameObject(), "NextStopTimer", "GemsTrainNextStop",
                               {.anchor = {0.0f, 0.5f},
                                .position = {170.0f, -14.0f},
                                .size = {130.0f, 28.0f},
                                .fontSize = 15.0f,
                                .color = palette::BootSubtitle,
                                .align = ui::TextAlign::MiddleLeft});
    // Gives the term's time parameter a value from the start, in the format GemsTrain itself
    // produces, so the text is complete before the first real time is set.
    timer.params = {{"time", GemsTrain::TimerText(0.0f)}};
    train.NextStopTimer = &timer;
    AddIcon(standard.gameObject(), "GemIcon", "icon_gem", {1.0f, 0.5f}, {-206.0f, 0.0f}, 30.0f);
    // Placed to fit between icon and button. Measured from the right edge, the button takes 10 to
    // 130, this label 132 to 188 and the icon 191 to 221, so a wider label or button would run
    // into its neighbour.
    auto& reward = AddLabel(standard.gameObject(), "GemsReward", "0",
                            {.anchor = {1.0f, 0.5f},
                             .position = {-160.0f, 0.0f},
                             .size = {56.0f, 40.0f},
                             .fontSize = 24.0f,
                             .color = palette::White,
                             .bold = true,
                             .align = ui::TextAlign::MiddleLeft});
    train.GemsReward = &reward;
    auto& collect = AddTermButton(standard.gameObject(), "CollectBut", "GemsTrainCollect", {1.0f, 0.5f},
                                  {-70.0f, 0.0f}, {120.0f, 54.0f}, palette::GemViolet);
    collect.disabledColor = {150, 150, 160, 255};
    collect.AddListener(&train, [](GemsTrain& t) { t.ShowRewardBanner(); });
    train.CollectBut = &collect;
    // The caption is stored apart from its button because it has its own pair of colours, set in
    // the next two lines.
    train.CollectButText = CaptionOf(collect);
    train.ActiveTextColor = palette::White;
    train.DisabledTextColor = palette::DisabledText;
    train.StandardBanner = &standard.gameObject();
}

/** The tour panel: slides up from under the bottom edge; its top rests under the map's bar. */
void BuildInfoPanel(GameObject& canvas, GemsTrain& train) {
    auto& panel = canvas.CreateChild("GemsTrainBanner").AddComponent<ui::Image>();
    panel.anchorMin = panel.anchorMax = {0.5f, 0.0f};
    // With the pivot on the top edge and the anchor at the bottom of the parent, the y position is
    // the height of the panel's top. At 0 the panel lies wholly below the edge and at 750 it is
    // fully in view, so sliding it means changing y alone.
    panel.pivot = {0.5f, 1.0f};
    panel.anchoredPosition = {0.0f, GemsTrain::kPanelHiddenY};
    panel.sizeDelta = {516.0f, kPanelHeight};
    panel.color = palette::PanelBackground;
    panel.cornerRadius = 28.0f;
    panel.shadowOffset = 6.0f;
    panel.shadowColor = palette::PanelShadow;
    // Catches presses between the panel's own buttons, which would otherwise reach the map behind
    // it.
    panel.raycastTarget = true;
    GameObject& p = panel.gameObject();
    train.GemsTrainBanner = &panel;

    AddIcon(p, "Picture", "train_gem", {0.5f, 1.0f}, {-150.0f, -44.0f}, 64.0f);
    AddTermLabel(p, "Title", "GemsTrainTourTitle",
                 {.anchor = {0.5f, 1.0f},
                  .position = {20.0f, -44.0f},
                  .size = {300.0f, 44.0f},
                  .fontSize = 28.0f,
                  .color = palette::Ink,
                  .bold = true});
    auto& close = AddMenuButton(p, "CloseButton", "", {1.0f, 1.0f}, {-40.0f, -44.0f}, {48.0f, 48.0f},
                                palette::CloseDisc);
    AddIcon(close.gameObject(), "Cross", "icon_close", {0.5f, 0.5f}, {0.0f, 0.0f}, 26.0f,
            palette::CloseCross);
    // Calls the same toggle as the standard banner, so here it closes the panel, which must be
    // open for this button to be pressed.
    close.AddListener(&train, [](GemsTrain& t) { t.ShowHideGemsTrainInfoFunc(); });

    for (int s = 0; s < GemsTrain::kStops; ++s) {
        // The middle of the row, measured down from the panel's top: -117 for stop 0, -167 for
        // stop 1. Rows are drawn 6 shorter than their step, which leaves the gap between them.
        const float y = -kRowsTop - kRowHeight * static_cast<float>(s) - kRowHeight / 2.0f;
        auto& row = AddImage(p, "Stop " + std::to_string(s), {0.5f, 1.0f}, {0.0f, y},
                             {468.0f, kRowHeight - 6.0f}, s % 2 == 0 ? palette::Card : palette::White, 14.0f);
        GameObject& r = row.gameObject();
        // Created without art; the two sprites set after the loop, one for a passed stop and one
        // for the current stop, are meant for these images.
        auto& check = AddImage(r, "Checkmark", {0.0f, 0.5f}, {30.0f, 0.0f}, {30.0f, 30.0f}, palette::White);
        train.Checkmarks[static_cast<size_t>(s)] = &check;
        // Terms count from 1 while stops count from 0, so stop 0 shows "City1". The map's cards
        // are looked up with the same shift in BuildGemsTrain.
        AddTermLabel(r, "City", "City" + std::to_string(s + 1),
                     {.anchor = {0.0f, 0.5f},
                      .position = {170.0f, 0.0f},
                      .size = {220.0f, 36.0f},
                      .fontSize = 21.0f,
                      .color = palette::Ink,
                      .bold = true,
                      .align = ui::TextAlign::MiddleLeft});
        auto& gems = AddLabel(r, "StopGems", "",
                              {.anchor = {1.0f, 0.5f},
                               .position = {-86.0f, 0.0f},
                               .size = {80.0f, 36.0f},
                               .fontSize = 22.0f,
                               .color = palette::GemViolet,
                               .bold = true,
                               .align = ui::TextAlign::MiddleRight});
        train.StopsGems[static_cast<size_t>(s)] = &gems;
        AddIcon(r, "GemIcon", "icon_gem", {1.0f, 0.5f}, {-28.0f, 0.0f}, 28.0f);
        train.Stops[static_cast<size_t>(s)] = &r;
    }
    // Each sprite carries its own size: the current stop's mark is 34 across against 30 for a
    // passed one, so it stands out in the column.
    train.Checkmark = {"stop_passed", {30.0f, 30.0f}};
    train.CurCity = {"stop_current", {34.0f, 34.0f}};

    // Lies 44 below the last row and moves with kStops. The panel's height is a fixed number,
    // though, so a change in the number of stops calls for a new kPanelHeight as well.
    const float footer = -kRowsTop - kRowHeight * GemsTrain::kStops - 44.0f;
    AddTermLabel(p, "TotalGemsLabel", "GemsTrainTotalGems",
                 {.anchor = {0.5f, 1.0f},
                  .position = {-130.0f, footer},
                  .size = {200.0f, 30.0f},
                  .fontSize = 17.0f,
                  .color = palette::MutedInk});
    // Right-aligned so that a longer number grows to the left. The text ends at -90 and the icon
    // starts at -85, which keeps the two together at any number of digits.
    auto& total = AddLabel(p, "TotalGems", "0",
                           {.anchor = {0.5f, 1.0f},
                            .position = {-150.0f, footer - 32.0f},
                            .size = {120.0f, 36.0f},
                            .fontSize = 28.0f,
                            .color = palette::GemViolet,
                            .bold = true,
                            .align = ui::TextAlign::MiddleRight});
    AddIcon(p, "TotalGemIcon", "icon_gem", {0.5f, 1.0f}, {-70.0f, footer - 32.0f}, 30.0f);
    train.TotalGems = &total;
    AddTermLabel(p, "TotalTimeLabel", "GemsTrainTourTime",
                 {.anchor = {0.5f, 1.0f},
                  .position = {130.0f, footer},
                  .size = {200.0f, 30.0f},
                  .fontSize = 17.0f,
                  .color = palette::MutedInk});
    auto& time = AddLabel(p, "TotalTime", "0:0",
                          {.anchor = {0.5f, 1.0f},
                           .position = {130.0f, footer - 32.0f},
                           .size = {200.0f, 36.0f},
                           .fontSize = 28.0f,
                           .color = palette::Ink,
                           .bold = true});
    train.TotalTime = &time;
}

/** The reward window over everything: the gems plainly, or tripled after a sponsor break. */
void BuildRewardWindow(engine::Scene& scene, GemsTrain& train) {
    auto& root = scene.CreateObject("GetGemsBanner");
    // Far above the 11 of the banner canvas, so the window covers the banners and the tour panel.
    root.AddComponent<ui::Canvas>().sortingOrder = 40;
    auto& dim = root.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = palette::NoticeDim;
    // The dimmed background takes the presses around the panel, so nothing behind the window
    // reacts while it is open.
    dim.raycastTarget = true;
    auto& panel = AddImage(root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 420.0f},
                           palette::PanelBackground, 28.0f);
    panel.shadowOffset = 6.0f;
    panel.shadowColor = palette::PanelShadow;
    GameObject& p = panel.gameObject();
    AddTermLabel(p, "Title", "GemsTrainArrived",
                 {.anchor = {0.5f, 1.0f},
                  .position = {-12.0f, -50.0f},
                  .size = {350.0f, 60.0f},
                  .fontSize = 26.0f,
                  .color = palette::Ink,
                  .bold = true});
    auto& close = AddMenuButton(p, "CloseButton", "", {1.0f, 1.0f}, {-36.0f, -36.0f}, {44.0f, 44.0f},
                                palette::CloseDisc);
    AddIcon(close.gameObject(), "Cross", "icon_close", {0.5f, 0.5f}, {0.0f, 0.0f}, 24.0f,
            palette::CloseCross);
    close.AddListener(&train, [](GemsTrain& t) { t.CloseRewardBanner(); });
    AddImage(p, "Train", {0.5f, 1.0f}, {0.0f, -130.0f}, {150.0f, 75.0f}, palette::White).art =
        "train_gem_loaded";

    // Plain: the stop's gems.
    auto& plain = AddMenuButton(p, "CollectButton", "", {0.5f, 0.0f}, {-104.0f, 130.0f}, {190.0f, 70.0f},
                                palette::CashGreen);
    // The button was made with an empty caption because it holds three parts of its own: icon and
    // number on the upper line, caption on the lower. The two buttons, 190 wide at -104 and 104,
    // leave 18 between them.
    AddIcon(plain.gameObject(), "GemIcon", "icon_gem", {0.5f, 0.5f}, {-36.0f, 12.0f}, 30.0f);
    train.BannerGemsReward = &AddLabel(plain.gameObject(), "RewardGems", "",
                                       {.position = {18.0f, 12.0f},
                                        .size = {80.0f, 34.0f},
                                        .fontSize = 26.0f,
                                        .color = palette::White,
                                        .bold = true,
                                        .align = ui::TextAlign::MiddleLeft});
    AddTermLabel(
        plain.gameObject(), "Caption", "GemsTrainCollect",
        {.position = {0.0f, -18.0f}, .size = {170.0f, 24.0f}, .fontSize = 17.0f, .color = palette::White});
    plain.AddListener(&train, [](GemsTrain& t) { t.CollectFunc(); });

    // Tripled after a sponsor break.
    auto& video = AddMenuButton(p, "CollectRvButton", "", {0.5f, 0.0f}, {104.0f, 130.0f}, {190.0f, 70.0f},
                                palette::ActionBlue);
    AddIcon(video.gameObject(), "GemIcon", "icon_gem", {0.5f, 0.5f}, {-36.0f, 12.0f}, 30.0f);
    // Starts empty like the plain amount and the multiplier; GemsTrain holds all three labels and
    // has to fill them before the window is of use.
    train.BannerGemsRvReward = &AddLabel(video.gameObject(), "RvRewardGems", "",
                                         {.position = {18.0f, 12.0f},
                                          .size = {80.0f, 34.0f},
                                          .fontSize = 26.0f,
                                          .color = palette::White,
                                          .bold = true,
                                          .align = ui::TextAlign::MiddleLeft});
    AddIcon(video.gameObject(), "VideoIcon", "icon_video", {0.5f, 0.5f}, {-30.0f, -18.0f}, 24.0f);
    train.RvMultiplier = &AddLabel(video.gameObject(), "Multiplier", "",
                                   {.position = {16.0f, -18.0f},
                                    .size = {70.0f, 24.0f},
                                    .fontSize = 19.0f,
                                    .color = palette::White,
                                    .bold = true});
    // Goes to a different method from the plain button, because here the sponsor break stands
    // between the press and the reward.
    video.AddListener(&train, [](GemsTrain& t) { t.CollectButFuncRV(); });

    AddTermLabel(p, "Hint", "GemsTrainArrivedText",
                 {.anchor = {0.5f, 0.0f},
                  .position = {0.0f, 52.0f},
                  .size = {400.0f, 30.0f},
                  .fontSize = 17.0f,
                  .color = palette::MutedInk});
    // Hidden from the start, but only after all its children are built; GemsTrain keeps the root
    // object to bring the window up.
    root.SetActive(false);
    train.GetGemsBanner = &root;
}

}  // namespace

// Returns one path for each stop, ordered by stop number whatever the order in the text: routes
// given as 2, 0, 1 come out as 0, 1, 2. A single bad entry rejects the whole document. The error
// is written only on failure, so callers should pass in an empty string.
std::optional<std::vector<path::OpenPath>> ParseGemsTrainRoutes(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; malformed text then yields a discarded value, tested
    // in the next line.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    // The order of the tests matters: indexing a const JSON object requires the key to exist, so
    // contains has to come before doc["routes"].
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("routes") || !doc["routes"].is_array()) {
        error = "expected an object with a list \"routes\"";
        return std::nullopt;
    }
    // One slot for each stop. A slot already filled reveals a duplicate, and one still empty at
    // the end reveals a missing route.
    std::vector<std::optional<path::OpenPath>> byStop(GemsTrain::kStops);
    for (const auto& route : doc["routes"]) {
        // Only numbers written as integers pass, so a stop of 3.0 is refused even though its value
        // is whole.
        if (!route.is_object() || !route.contains("stop") || !route["stop"].is_number_integer() ||
            !route.contains("points") || !route["points"].is_array()) {
            error = "each route needs a whole \"stop\" and a list of \"points\"";
            return std::nullopt;
        }
        const auto s = route["stop"].get<int64_t>();
        // The range is tested first, because a stop of -1 cast to size_t would become a huge index
        // into byStop.
        if (s < 0 || s >= GemsTrain::kStops || byStop[static_cast<size_t>(s)]) {
            error = "stop " + std::to_string(s) + " is out of range or given twice";
            return std::nullopt;
        }
        std::vector<Vec2> points;
        for (const auto& point : route["points"]) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                error = "a point of stop " + std::to_string(s) + " is not [x, y]";
                return std::nullopt;
            }
            const float x = point[0].get<float>(), y = point[1].get<float>();
            // A number such as 1e300 is valid JSON and fits a double but not a float, so
            // finiteness is tested after the conversion.
            if (!std::isfinite(x) || !std::isfinite(y)) {
                error = "a point of stop " + std::to_string(s) + " is not finite";
                return std::nullopt;
            }
            points.push_back({x, y});
        }
        // Must be tested before the points are moved into the path below, which takes them out of
        // this vector.
        if (points.size() < 2) {
            error = "the route of stop " + std::to_string(s) + " needs two points or more";
            return std::nullopt;
        }
        byStop[static_cast<size_t>(s)] = path::OpenPath(std::move(points));
    }
    std::vector<path::OpenPath> routes;
    // Guarantees that a returned list has exactly kStops entries, which lets the rest of the code
    // use the stop number as its index.
    for (size_t s = 0; s < byStop.size(); ++s) {
        if (!byStop[s]) {
            error = "no route for stop " + std::to_string(s);
            return std::nullopt;
        }
        routes.push_back(std::move(*byStop[s]));
    }
    return routes;
}

// Reads the file on the first call and answers from the cache afterwards. The reference points
// into that cache, so it must not be kept across a reset.
const std::vector<path::OpenPath>& GameGemsTrainRoutes() {
    if (cachedRoutes) return *cachedRoutes;
    const auto file = device::DataDir() / "gem_train" / "routes.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Covers only a file that can't be opened. An empty file does open and is then turned down by
    // the parser, with the parser's own message.
    std::string error = in.is_open() ? std::string() : "cannot be read";
    std::optional<std::vector<path::OpenPath>> routes;
    if (error.empty()) routes = ParseGemsTrainRoutes(text.str(), error);
    if (!routes) {
        spdlog::error("The gem train routes {} are unusable ({}); the train is shown without moving",
                      file.string(), error);
        // An empty list lets the map go on without routes: no dots are drawn, and each marker is
        // placed by its card or at the centre.
        routes.emplace();
    }
    cachedRoutes = std::move(routes);
    return *cachedRoutes;
}

// Call this after the map's cards exist, since the markers are placed by looking those up in
// mapContent. The returned component belongs to the scene.
GemsTrain& BuildGemsTrain(engine::Scene& scene, GameObject& mapContent) {
    // The tripled collect needs the video service manager, which lives across scenes; the map may
    // be the first scene of the run that wants one.
    auto& engine = engine::Engine::Get();
    // Looks for the component as well as the instance, so one that is already in the persistent
    // scene is never doubled. Without the check each visit to the map could add another, because
    // that scene outlives the map.
    if (!AdsManager::instance && !engine.persistentScene().FindComponent<AdsManager>())
        engine.persistentScene().CreateObject("AdsManager").AddComponent<AdsManager>();

    auto& object = scene.CreateObject("GemsTrain");
    object.SetActive(false);  // wakes once every widget is in place
    auto& train = object.AddComponent<GemsTrain>();

    // On the map: the routes, the stop markers on the cards and the train.
    auto& trainGO = mapContent.CreateChild("GemsTrainGO");
    trainGO.AddComponent<ui::Widget>().Stretch();
    const std::vector<path::OpenPath>& routes = GameGemsTrainRoutes();
    train.Paths = routes;
    // Under the cards where the map keeps a layer for them, else with the train.
    GameObject* routesLayer = mapContent.Find("GemsTrainRoutes");
    BuildRouteDots(routesLayer ? *routesLayer : trainGO, routes);
    for (int s = 0; s < GemsTrain::kStops; ++s) {
        // A gem badge on the top right corner of the stop's card (below the end of its route when
        // the map has no such card).
        Vec2 at{};
        GameObject* card = mapContent.Find("City " + std::to_string(s + 1));
        // A card at (100, 50) of size 120 by 80 puts the badge at (150, 80), 10 inside the corner
        // both ways. A card without a widget counts as no card, and with no route either the badge
        // stays at (0, 0).
        if (const ui::Widget* rt = card ? card->GetComponent<ui::Widget>() : nullptr)
            at = {rt->anchoredPosition.x + rt->sizeDelta.x / 2.0f - 10.0f,
                  rt->anchoredPosition.y + rt->sizeDelta.y / 2.0f - 10.0f};
        else if (static_cast<size_t>(s) < routes.size())
            at = {routes[static_cast<size_t>(s)].PointAtFraction(1.0).x,
                  routes[static_cast<size_t>(s)].PointAtFraction(1.0).y + 30.0f};
        auto& marker = AddImage(trainGO, "Marker " + std::to_string(s), {0.5f, 0.5f}, at, {40.0f, 40.0f},
                                kTrainGreen, 20.0f);
        marker.shadowOffset = 2.0f;
        AddIcon(marker.gameObject(), "Gem", "icon_gem", {0.5f, 0.5f}, {0.0f, 0.0f}, 26.0f);
        // Added for every stop, with or without a card or route, so that the position in Cities
        // stays the stop number.
        train.Cities.push_back(&marker.gameObject());
    }
    // Created after the markers, and so drawn over them when it pulls in at a stop.
    auto& trainImage = AddImage(trainGO, "Train", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 28.0f}, palette::White);
    trainImage.art = "train_gem";
    train.Train = &trainImage;
    train.TrainSprite = &trainImage;
    // Both sprites have the size of the image itself, so swapping the empty train for the loaded
    // one doesn't make it jump.
    train.EmptyTrainSprite = {"train_gem", {56.0f, 28.0f}};
    train.GemsTrainSprite = {"train_gem_loaded", {56.0f, 28.0f}};
    train.TrainGO = &trainGO;

    // Fixed on the screen, over the map and its title: the banners and the tour panel (whose top
    // rests just under the map's bar).
    auto& canvas = scene.CreateObject("GemsTrainCanvas");
    canvas.AddComponent<ui::Canvas>().sortingOrder = 11;
    GameObject& column = AddPortraitColumn(canvas, "Column");
    // The panel goes in before the banners so that they are drawn over it where the two overlap at
    // the bottom of the screen.
    BuildInfoPanel(column, train);
    BuildBanners(column, train);
    BuildRewardWindow(scene, train);

    object.SetActive(true);
    return train;
}

}  // namespace quill::scenes
