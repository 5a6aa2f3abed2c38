/** @file map_scene.cpp Building the world map scene. */
#include "scenes/map_scene.h"

#include <cmath>
#include <optional>
#include <string>

#include "city/missions_canvas.h"
#include "city/sounds_manager.h"
#include "core/save_keys.h"
#include "economy/button_setup.h"
#include "economy/ui_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/process_values.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_animation.h"
#include "scenes/city_data.h"
#include "scenes/city_scene.h"
#include "scenes/dev_shortcuts.h"
#include "scenes/gems_train_builder.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/missions_builder.h"
#include "world/camera_scroll.h"
#include "world/city_card.h"
#include "world/world_map.h"

namespace quill::scenes {
namespace {

/** Canvas units per world unit at the reference size (960 units over a camera 5 units high). */
constexpr float kUnitsPerWorld = 96.0f;
// The full height in canvas units: twice the half height in world units, times the scale. Cards,
// sea and banner are all placed from it, so they move together when it changes.
constexpr float kMapHeight = 2.0f * CameraScroll::kMapHalfHeight * kUnitsPerWorld;
// Tied to kUnitsPerWorld: 960 canvas units over 2 × 5 world units gives 96. Changing one without
// the other would make the drawn map and the camera scroll at different rates.
constexpr float kCameraHalfHeight = 5.0f;
/** The fixed bar over the top of the map: the way back, the title and the wallet. */
constexpr float kBarHeight = 150.0f;

// Filled by the first call of GameWorldMapLayout, which then hands out references into it; a reset
// ends the life of the layout those references point to.
std::optional<WorldMapLayout> cachedLayout;
// The variable exists only so that the registration runs during static initialisation. The hook
// empties the cache when the process values are reset, and the next call loads the cities again.
[[maybe_unused]] const bool mapSceneResetRegistered =
    engine::ProcessValues::Register([] { cachedLayout.reset(); });

// Adds a plain coloured shape placed from the middle of its parent. It never catches input, so
// drags and taps pass through the decoration.
ui::Image& AddMapImage(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                       engine::Vec2 size, engine::Color color, float corner = 0.0f) {
    auto& image = parent.CreateChild(name).AddComponent<ui::Image>();
    image.Place({0.5f, 0.5f}, position, size);
    image.color = color;
    image.cornerRadius = corner;
    image.raycastTarget = false;
    return image;
}

/** Card k's place on the map: from New York at the bottom to Beijing at the top, in a gentle zig-zag. */
engine::Vec2 CardPosition(int k) {
    // Card 0 is 170 units above the map's lower edge and each next card 170 higher, which leaves
    // 46 between cards 124 high. The sine gives x of about 76 for card 0, 128 for card 1 and -8
    // for card 2, and never more than 135 either way. The map's height does not follow from the
    // number of cities, so it must leave room for the last card.
    return {135.0f * std::sin(1.3f * static_cast<float>(k) + 0.6f), -kMapHeight / 2.0f + 170.0f + 170.0f * k};
}

void BuildGround(engine::GameObject& content) {
    // Made first so that the lands and everything after it draw on top. It is 80 wider and 40
    // taller than the map content, so no edge shows while scrolling.
    AddMapImage(content, "Sea", {0.0f, 0.0f}, {620.0f, kMapHeight + 40.0f}, palette::MapSea);
    // Land masses: a few broad rounded shapes in muted greens and sands.
    struct Land {
        engine::Vec2 at, size;
        engine::Color color;
    };
    // The positions are fixed distances from the map's middle and do not follow kMapHeight or the
    // cards, so a change of the map's height needs new values here.
    const Land lands[] = {
        {{-60.0f, -880.0f}, {520.0f, 420.0f}, palette::MapLands[0]},
        {{80.0f, -420.0f}, {500.0f, 460.0f}, palette::MapLands[1]},
        {{-40.0f, 60.0f}, {540.0f, 440.0f}, palette::MapLands[2]},
        {{60.0f, 520.0f}, {520.0f, 420.0f}, palette::MapLands[3]},
        {{-30.0f, 940.0f}, {540.0f, 420.0f}, palette::MapLands[4]},
    };
    int n = 0;
    for (const Land& l : lands)
        AddMapImage(content, "Land " + std::to_string(n++), l.at, l.size, l.color, 120.0f);
}

/** Map line k: dots from card k to card k + 1, with its trees under its first child. */
void BuildMapLine(engine::GameObject& lines, int k) {
    // The line's box is centred between the two cards, which lets dots and trees use offsets from
    // the middle.
    const engine::Vec2 a = CardPosition(k);
    const engine::Vec2 b = CardPosition(k + 1);
    const engine::Vec2 mid{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
    auto& lineObject = lines.CreateChild("MapLine " + std::to_string(k));
    auto& rect = lineObject.AddComponent<ui::Widget>();
    rect.Place({0.5f, 0.5f}, mid, {std::abs(b.x - a.x) + 20.0f, std::abs(b.y - a.y) + 20.0f});
    // Created before the dots because it has to stay the line's first child. Stretching it over
    // the line gives the trees the same middle as the dots.
    auto& trees = lineObject.CreateChild("Trees");
    trees.AddComponent<ui::Widget>().Stretch();
    // Eleven dots with f running from -0.5 to 0.5: dot 0 falls on the centre of card k, dot 5
    // halfway and dot 10 on card k + 1, 17 units apart in height. The end dots are hidden by the
    // cards, which are drawn later.
    for (int d = 0; d <= 10; ++d) {
        const float f = static_cast<float>(d) / 10.0f - 0.5f;
        AddMapImage(lineObject, "Dot " + std::to_string(d), {(b.x - a.x) * f, (b.y - a.y) * f},
                    {12.0f, 12.0f}, palette::MapRoute, 6.0f);
    }
    // Three trees at a quarter, half and three quarters of the way, 26 units to the right, left
    // and right of the route.
    for (int t = 0; t < 3; ++t) {
        const float f = -0.25f + 0.25f * static_cast<float>(t);
        const float side = t % 2 == 0 ? 26.0f : -26.0f;
        AddMapImage(trees, "Tree " + std::to_string(t), {(b.x - a.x) * f + side, (b.y - a.y) * f},
                    {20.0f, 20.0f}, palette::MapTree, 10.0f);
    }
}

// Builds one card with three overlapping containers, Opened, Closed and Buy, for the states a city
// can be in. None is chosen here: the City component gets a pointer to each, along with the
// labels, medals and price button whose content depends on the saved game.
City& BuildCard(engine::GameObject& cities, WorldMap& map, int k) {
    auto& cardObject = cities.CreateChild("City " + std::to_string(k));
    auto& back = cardObject.AddComponent<ui::Image>();
    back.Place({0.5f, 0.5f}, CardPosition(k), {224.0f, 124.0f});
    back.color = palette::MapCard;
    back.cornerRadius = 20.0f;
    back.shadowOffset = 4.0f;
    // The card's back lets input through, so dragging over a card still scrolls the map; only its
    // buttons take taps.
    back.raycastTarget = false;
    auto& card = cardObject.AddComponent<City>();
    card.ind = k;
    AddTermLabel(cardObject, "Name", "City" + std::to_string(k),
                 {.anchor = {0.5f, 1.0f},
                  .position = {0.0f, -22.0f},
                  .size = {200.0f, 32.0f},
                  .fontSize = 22.0f,
                  .color = palette::Ink,
                  .bold = true});

    auto& opened = cardObject.CreateChild("Opened");
    opened.AddComponent<ui::Widget>().Stretch();
    auto& income = AddTermLabel(opened, "Income", "ShortForSecond2(time)",
                                {.position = {0.0f, 6.0f},
                                 .size = {200.0f, 28.0f},
                                 .fontSize = 19.0f,
                                 .color = palette::EarningsGreen,
                                 .bold = true});
    // Keeps the localized label rather than the bare text, so the amount can be changed through
    // the term's parameters.
    card.income = &income;
    // One medal per line of the city, centred at x -88, -66, -44, -22 and 0. The last ends at 10
    // and the enter button starts at 19, so a sixth would not fit.
    for (int t = 0; t < 5; ++t) {
        auto& medal = AddMapImage(opened, "Medal " + std::to_string(t), {-88.0f + 22.0f * t, -34.0f},
                                  {20.0f, 20.0f}, palette::White);
        medal.gameObject().SetActive(false);
        card.prestigeMedals[static_cast<size_t>(t)] = &medal;
    }
    // Names medal_00 to medal_12 in order, so the position in the list is the medal level; the
    // zero is added below 10 to keep two digits.
    for (int p = 0; p < 13; ++p)
        card.medals.push_back("medal_" + std::string(p < 10 ? "0" : "") + std::to_string(p));
    auto& enter = AddTermButton(opened, "EnterButton", "MapEnterCity", {0.5f, 0.5f}, {62.0f, -34.0f},
                                {86.0f, 38.0f}, palette::ActionBlue);
    // The wallet is looked up when the button is tapped, not while building, and without one the
    // tap does nothing. The scene to load comes from k, captured by value.
    enter.AddListener(&card, [k](City&) {
        if (UiManager* wallet = UiManager::instance.Get()) wallet->LoadWorld(UiManager::CitySceneIndex(k));
    });
    card.openedCont = &opened;

    auto& closed = cardObject.CreateChild("Closed");
    closed.AddComponent<ui::Widget>().Stretch();
    AddMapImage(closed, "Shade", {0.0f, -16.0f}, {200.0f, 60.0f}, palette::ClosedCityShade, 14.0f);
    card.closedText = &AddTermLabel(closed, "Level", "MapCityClosed",
                                    {.position = {0.0f, -16.0f},
                                     .size = {190.0f, 30.0f},
                                     .fontSize = 18.0f,
                                     .color = palette::ClosedCityInk,
                                     .bold = true});
    card.closedCont = &closed;

    auto& buy = cardObject.CreateChild("Buy");
    buy.AddComponent<ui::Widget>().Stretch();
    auto& buyButton = AddTermButton(buy, "BuyButton", "MapUnlockCity", {0.5f, 0.5f}, {0.0f, -18.0f},
                                    {196.0f, 58.0f}, palette::ConfirmGreen);
    // Moves the caption into the upper half of the button and makes it smaller, since the price
    // takes the lower half. A button without a caption skips this.
    if (ui::Text* caption = CaptionOf(buyButton)) {
        caption->Place({0.5f, 0.5f}, {0.0f, 12.0f}, {180.0f, 24.0f});
        caption->fontSize = 17.0f;
    }
    auto& price = AddLabel(buyButton.gameObject(), "Price", "",
                           {.position = {0.0f, -12.0f},
                            .size = {180.0f, 26.0f},
                            .fontSize = 20.0f,
                            .color = palette::White,
                            .bold = true});
    card.buyPrice = &price;
    // Buying goes to the map rather than to the card, with k telling it which city is meant.
    buyButton.AddListener(&map, [k](WorldMap& m) { m.OpenNewWorld(k); });
    // Only the button, price text and colour are set; the remaining fields keep the defaults of
    // ButtonSetup.
    auto& setup = buyButton.gameObject().AddComponent<ButtonSetup>();
    setup.Button = &buyButton;
    setup.PriceText = &price;
    setup.StartButColor = palette::ConfirmGreen;
    card.buyButton = &setup;
    card.buyCont = &buy;
    return card;
}

}  // namespace

// Turns a scene index into a city index: two scenes after the first city's gives 2. The result is
// not limited, so coming from a scene that is not a city can give a value outside the city range,
// and the camera start below clamps it.
int LastCityPlayed() { return UiManager::PrevSceneIndex() - CitySceneIndex(0); }

// Loads every city's data just to count its buildings, which is why the result is kept. A city
// that fails to load keeps the default count of WorldMapLayout, and its error text is dropped.
const WorldMapLayout& GameWorldMapLayout() {
    if (cachedLayout) return *cachedLayout;
    WorldMapLayout layout;
    for (int w = 0; w < keys::kCities; ++w) {
        std::string error;
        if (auto city = LoadCityData(w, error))
            layout.buildings[static_cast<size_t>(w)] = static_cast<int>(city->buildings.size());
    }
    cachedLayout = layout;
    return *cachedLayout;
}

// Uses the counts from the game's own city data; BuildMapSceneWith takes the layout as an argument
// and so can build the map from other counts.
void BuildMapScene(engine::Scene& scene) { BuildMapSceneWith(scene, GameWorldMapLayout()); }

// The order in which the content's children are made is also the drawing order: ground, routes,
// buildings, gem train routes, cards, then arrow, banner and dust. A new layer has to be inserted
// at its proper depth.
void BuildMapSceneWith(engine::Scene& scene, const WorldMapLayout& layout) {
    // The wallet keeps the last city as the current one, so prices and other-city income stay
    // those of the city the player came from.
    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = LastCityPlayed();
    scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
    AddMissionsCounter(scene);

    // The drawn map and its cards scroll with the camera.
    auto& mapCanvas = AddScreenCanvas(scene, "MapCanvas", palette::MapSea);
    auto& content = mapCanvas.CreateChild("MapContent");
    auto& contentRT = content.AddComponent<ui::Widget>();
    // Its middle is the origin for every position on the map, CardPosition included, and the
    // camera scrolls this one widget to move them all.
    contentRT.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, kMapHeight});
    BuildGround(content);

    auto& map = content.AddComponent<WorldMap>();
    auto& lines = content.CreateChild("MapLines");
    lines.AddComponent<ui::Widget>().Stretch();
    // One route fewer than there are cities, as each joins a card to the next and the last card
    // has none after it.
    for (int k = 0; k + 1 < keys::kCities; ++k) BuildMapLine(lines, k);
    map.MapLines = &lines;

    auto& buildings = content.CreateChild("Buildings");
    buildings.AddComponent<ui::Widget>().Stretch();
    for (int w = 0; w < keys::kCities; ++w) {
        // A card right of the middle gets its buildings 190 units to its left, any other card 190
        // to its right: city 0 at about x 76 has them at about -114. Half a card (112) plus half
        // the group (60) is 172, which leaves 18 between them.
        const engine::Vec2 card = CardPosition(w);
        auto& parent = buildings.CreateChild("Buildings " + std::to_string(w));
        // Beside the card, on the side away from the map's middle.
        parent.AddComponent<ui::Widget>().Place(
            {0.5f, 0.5f}, {card.x > 0 ? card.x - 190.0f : card.x + 190.0f, card.y}, {120.0f, 110.0f});
        // Fills a grid of five columns and four rows from the lower left: building 7 is in column
        // 2, row 1, at (0, -12). After 20 buildings the rows start over, so building 20 stands
        // where building 0 does.
        for (int j = 0; j < layout.buildings[static_cast<size_t>(w)]; ++j) {
            const float x = -44.0f + 22.0f * static_cast<float>(j % 5);
            const float y = -36.0f + 24.0f * static_cast<float>(j / 5 % 4);
            // Cycles through 120, 145, 170 and 195. With the 30 added to blue the highest value is
            // 225, so the casts to a byte never wrap.
            const auto shade = static_cast<uint8_t>(120 + 25 * (j % 4));
            auto& b = AddMapImage(
                parent, "Building " + std::to_string(j), {x, y}, {18.0f, 20.0f + 4.0f * (j % 3)},
                {shade, static_cast<uint8_t>(shade - 10), static_cast<uint8_t>(shade + 30), 255}, 3.0f);
            b.shadowOffset = 2.0f;
            // Every building starts hidden; the map reaches them through the parent stored below.
            b.gameObject().SetActive(false);
        }
        map.BuildingsParent[static_cast<size_t>(w)] = &parent;
    }

    // The gem train's route dots run under the cards (the train and its stop markers go over them).
    content.CreateChild("GemsTrainRoutes").AddComponent<ui::Widget>().Stretch();

    auto& cities = content.CreateChild("Cities");
    cities.AddComponent<ui::Widget>().Stretch();
    // Cards are added in city order, so child k of Cities is city k.
    for (int k = 0; k < keys::kCities; ++k) BuildCard(cities, map, k);
    map.Cities = &cities;

    auto& arrowObject = content.CreateChild("Arrow");
    auto& arrowRT = arrowObject.AddComponent<ui::Widget>();
    // The same size as a card, so the arrow object can be moved to any card's position and its
    // marker stands just above that card's top edge.
    arrowRT.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {224.0f, 124.0f});
    AddLabel(arrowObject, "Marker", "\u25BC",
             {.anchor = {0.5f, 1.0f},
              .position = {0.0f, 22.0f},
              .size = {40.0f, 36.0f},
              .fontSize = 34.0f,
              .color = palette::MapMarker,
              .bold = true});
    map.ArrowRT = &arrowRT;
    BuildGemsTrain(scene, content);

    const float top = kMapHeight / 2.0f;
    map.ComingSoonText = &AddTermLabel(content, "ComingSoon", "MapComingSoon",
                                       {.position = {0.0f, top - 60.0f},
                                        .size = {460.0f, 40.0f},
                                        .fontSize = 26.0f,
                                        .color = palette::Ink,
                                        .bold = true})
                              .gameObject();
    // Sits in the same place as the coming-soon text, so the two are alternatives and the map
    // holds a pointer to each.
    auto& banner = AddMapImage(content, "Level260Banner", {0.0f, top - 60.0f}, {440.0f, 52.0f},
                               palette::MapBanner, 26.0f);
    auto& bannerText =
        AddTermLabel(banner.gameObject(), "Text", "MapLastCityBanner",
                     {.size = {420.0f, 40.0f}, .fontSize = 20.0f, .color = palette::White, .bold = true});
    // The level and the city name follow from the constants, while the number in the object's name
    // is fixed.
    bannerText.params = {{"level", std::to_string((keys::kCities - 1) * City::kLevelsPerCity)},
                         {"city", std::string(kCityNames[keys::kCities - 1])}};
    map.Level260Banner = &banner.gameObject();

    auto& dust = AddMapImage(content, "Dust", {0.0f, 0.0f}, {60.0f, 30.0f}, palette::MapDust, 15.0f);
    auto& dustPop = dust.gameObject().AddComponent<ui::PopAnimation>();
    dustPop.duration = 0.5f;
    dustPop.startScale = 0.5f;
    dustPop.endScale = 1.6f;
    // Hidden until it is needed; the map keeps the animation, through which it can also reach the
    // object.
    dust.gameObject().SetActive(false);
    map.DustAnim = &dustPop;

    // The camera starts over the city the player came from.
    auto& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraHalfHeight;
    auto& scroll = cameraObject.AddComponent<CameraScroll>();
    // The camera moves in world units and the map is drawn in canvas units, so the scroll needs
    // both the widget and the scale. The bar's height tells it how much of the top is covered.
    scroll.content = &contentRT;
    scroll.unitsPerWorld = kUnitsPerWorld;
    scroll.coveredTop = kBarHeight;
    // Keeps the start on an existing card even when the player did not come from a city.
    const int from = std::clamp(LastCityPlayed(), 0, keys::kCities - 1);
    // Converts the card's height from canvas to world units, so neighbouring cities are 170 / 96,
    // about 1.77, apart. x stays 0 because the map is as wide as the view.
    cameraObject.localPosition = {0.0f, CardPosition(from).y / kUnitsPerWorld,
                                  -10.0f};  // kept inside as it wakes

    // The fixed bar on top: title, the way back, the wallet.
    auto& bar = scene.CreateObject("MapBar");
    // A canvas of its own keeps the bar in place while the map scrolls, and the higher order draws
    // it over the cards.
    bar.AddComponent<ui::Canvas>().sortingOrder = 10;
    auto& barImage = bar.CreateChild("Bar").AddComponent<ui::Image>();
    // Both anchors lie on the top edge, at the left and right corners, and the pivot is at the
    // top. A width of 0 in sizeDelta therefore means the full screen width, and the height grows
    // downwards.
    barImage.anchorMin = {0.0f, 1.0f};
    barImage.anchorMax = {1.0f, 1.0f};
    barImage.pivot = {0.5f, 1.0f};
    // Tall enough to hold the title under the buttons, so no card ever scrolls under the title.
    barImage.sizeDelta = {0.0f, kBarHeight};
    barImage.color = palette::Ink;
    engine::GameObject& barColumn = AddPortraitColumn(bar, "Column");
    auto& titlePill =
        AddMapImage(barColumn, "TitlePill", {0.0f, 0.0f}, {200.0f, 44.0f}, palette::MapTitlePill, 22.0f);
    // Replaces the centred placement AddMapImage has just made with one from the top edge. The
    // pill covers 78 to 122 below the top: under the back button, which ends at 74, and inside the
    // bar's 150.
    titlePill.Place({0.5f, 1.0f}, {0.0f, -100.0f}, {200.0f, 44.0f});
    AddTermLabel(titlePill.gameObject(), "Title", "MapTitle",
                 {.size = {190.0f, 40.0f}, .fontSize = 24.0f, .color = palette::White, .bold = true});
    auto& back = AddTermButton(barColumn, "BackButton", "MapBack", {0.0f, 1.0f}, {68.0f, -48.0f},
                               {112.0f, 52.0f}, palette::Slate);
    back.AddListener(&wallet, [](UiManager& m) { m.GoToPrevScene(); });
    AddWalletCounters(barColumn);

    AddMapTestCities(barColumn, wallet);
}

}  // namespace quill::scenes
