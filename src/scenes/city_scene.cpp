/** @file city_scene.cpp Building a city scene. */
#include "scenes/city_scene.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "city/game_canvas.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/pop_up_spacing.h"
#include "lines/trails_manager.h"
#include "lines/trails_mask.h"
#include "platform/engine/camera.h"
#include "platform/engine/trigger_area.h"
#include "platform/engine/visuals.h"
#include "scenes/bonus_widgets_builder.h"
#include "scenes/city_navigation.h"
#include "scenes/dev_shortcuts.h"
#include "scenes/hud_builder.h"
#include "scenes/line_builder.h"
#include "scenes/line_window_builder.h"
#include "scenes/missions_builder.h"
#include "scenes/offline_window_builder.h"
#include "scenes/palette.h"
#include "scenes/settings_builder.h"
#include "scenes/touch_builder.h"
#include "scenes/tutorial_builder.h"
#include "scenes/video_test_button.h"

namespace quill::scenes {
namespace {

// Turns a city's layout into a playable scene. The loader takes the layout from the data file or,
// if that fails, from a plain generated city, and passes it to the overload that does the
// building. That one sets up the camera, map, wallet, hidden buildings and lines, then the HUD and
// the windows that hang on it. Order matters: the lines read the saved track count, the line
// window needs the finished list of trails, and touch input needs the line window's opener.
engine::Sprite::Shape ShapeOf(MapShape::Kind kind) {
    switch (kind) {
        case MapShape::Kind::Circle:
            return engine::Sprite::Shape::Circle;
        case MapShape::Kind::Ring:
            return engine::Sprite::Shape::Ring;
        case MapShape::Kind::RoundedRect:
            return engine::Sprite::Shape::RoundedRect;
        case MapShape::Kind::Rect:
            return engine::Sprite::Shape::Rect;
    }
    // Reached only by a value outside the enumerators, for instance one cast from a bad number;
    // such a shape is drawn as a plain rectangle.
    return engine::Sprite::Shape::Rect;
}

void BuildMap(engine::Scene& scene, const CityData& city) {
    auto& map = scene.CreateObject("Map");
    auto& groundObject = map.CreateChild("Ground");
    auto& ground = groundObject.AddComponent<engine::Sprite>();
    ground.shape = engine::Sprite::Shape::Rect;
    ground.size = {40.0f, 40.0f};
    ground.color = city.ground;
    ground.sortingOrder = -100;
    // Shapes are layered in the order of the data, later ones over earlier ones. From -90 there is
    // room for 60 shapes before the order reaches -30, where the building shadows are.
    int order = -90;
    for (size_t i = 0; i < city.map.size(); ++i) {
        const MapShape& s = city.map[i];
        auto& o = map.CreateChild("Shape " + std::to_string(i));
        o.localPosition = {s.center.x, s.center.y, 0.0f};
        o.localRotation = s.rotation;
        auto& sprite = o.AddComponent<engine::Sprite>();
        sprite.shape = ShapeOf(s.kind);
        sprite.size = s.size;
        sprite.cornerRadius = s.corner;
        sprite.color = s.color;
        sprite.sortingOrder = order++;
    }
}

void BuildBuildings(engine::Scene& scene, const CityData& city) {
    auto& root = scene.CreateObject("Buildings");
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const BuildingData& b = city.buildings[i];
        auto& o = root.CreateChild("Building " + std::to_string(i));
        o.localPosition = {b.center.x, b.center.y, 0.0f};
        auto& shadow = o.CreateChild("Shadow");
        shadow.localPosition = {0.03f, -0.04f, 0.0f};
        auto& shade = shadow.AddComponent<engine::Sprite>();
        shade.shape = engine::Sprite::Shape::RoundedRect;
        shade.size = b.size;
        shade.cornerRadius = 0.03f;
        shade.color = palette::BuildingShadow;
        // All shadows share one layer below all bodies, so a building's shadow never darkens the
        // neighbour it falls on.
        shade.sortingOrder = -30;
        auto& body = o.AddComponent<engine::Sprite>();
        body.shape = engine::Sprite::Shape::RoundedRect;
        body.size = b.size;
        body.cornerRadius = 0.03f;
        body.color = b.color;
        body.sortingOrder = -29;
        // Each building starts hidden, shadow included, since the shadow is a child of the same
        // object.
        o.SetActive(false);
    }
    auto& buildings = root.AddComponent<Buildings>();
    auto& burstObject = scene.CreateObject("BuildPS");
    auto& burst = burstObject.AddComponent<engine::ParticleEffect>();
    burst.color = palette::BuildBurst;
    burst.count = 18;
    burst.spread = 0.5f;
    buildings.BuildPS = &burst;
}

engine::GameObject& BuildGoldenTrain(engine::GameObject& parent) {
    auto& o = parent.CreateChild("GoldenTrain");
    o.tag = "GoldenTrain";
    auto& body = o.AddComponent<engine::Sprite>();
    body.shape = engine::Sprite::Shape::RoundedRect;
    body.size = {0.34f, 0.17f};
    body.cornerRadius = 0.07f;
    body.color = palette::GoldenTrain;
    body.art = "train_gold";
    body.sortingOrder = 30;
    // A circle 0.2 across on a body of 0.34 by 0.17: the trigger covers the middle of the train
    // and leaves out its two ends.
    o.AddComponent<engine::TriggerArea>().radius = 0.1f;
    o.SetActive(false);
    return o;
}

}  // namespace

// Needs no file, so it works for any w. An index outside the known cities still gets a name: 40
// becomes "City 40" instead of reading past the end of the name list.
CityData FallbackCity(int w) {
    CityData city;
    city.index = w;
    city.name = w >= 0 && w < rules::kCities ? UiManager::cities[static_cast<size_t>(w)]
                                             : "City " + std::to_string(w);
    // Indexed by line number. A kLinesPerCity below five would not compile here, and a larger one
    // would leave the extra lines with a default colour.
    static const engine::Color colors[rules::kLinesPerCity] = {{232, 69, 60, 255},
                                                               {46, 125, 215, 255},
                                                               {244, 164, 34, 255},
                                                               {59, 170, 92, 255},
                                                               {155, 79, 200, 255}};
    for (int t = 0; t < rules::kLinesPerCity; ++t) {
        LineData line;
        line.color = colors[t];
        line.onLeftSide = t % 2 == 0;
        // Stacks the loops 1.1 apart around the middle: centres at -2.2, -1.1, 0, 1.1 and 2.2. The
        // control points reach 0.45 up and down, so neighbouring loops keep a gap of about 0.2.
        const float cy = -2.2f + 1.1f * static_cast<float>(t);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
            line.points.push_back({1.5f * std::cos(a), cy + 0.45f * std::sin(a)});
        }
        // Even fifths of the loop; 1.0 is left out because it is the same place as 0.0.
        line.stations = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
        city.lines.push_back(line);
    }
    return city;
}

void BuildCityScene(engine::Scene& scene, int w) {
    std::string error;
    auto city = LoadCityData(w, error);
    if (!city) {
        spdlog::error("City {} has no usable layout ({}); showing a plain one", w, error);
        city = FallbackCity(w);
    }
    // The requested index wins over whatever the file holds, because the wallet and the saved
    // track count are looked up by it.
    city->index = w;
    BuildCityScene(scene, *city);
}

void BuildCityScene(engine::Scene& scene, const CityData& city) {
    // The city is drawn a little smaller than its layout says, and a little lower, so that all
    // five lines and the badges over them fit between the HUD's band of running boosts on top
    // and its upgrade bar at the bottom.
    constexpr float kRoomForTheHud = 1.41f;
    constexpr float kLower = 0.055f;  // of the camera's half height
    auto& cameraObject = scene.CreateObject("Main Camera");
    // A larger half height shows more of the world and so shrinks the city. A layout size of 5
    // gives 7.05, and the camera then sits about 0.39 up, which moves the city down on the screen.
    const float halfHeight = city.orthographicSize * kRoomForTheHud;
    cameraObject.localPosition = {0.0f, kLower * halfHeight, -10.0f};
    cameraObject.AddComponent<engine::Camera>().orthographicSize = halfHeight;

    BuildMap(scene, city);

    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = city.index;

    BuildBuildings(scene, city);

    // The lines manager shows the built lines when it starts; the rest wait hidden (and unwoken).
    auto& lines = scene.CreateObject("Trails");
    auto& manager = lines.AddComponent<TrailsManager>();
    lines.AddComponent<PopUpSpacing>();  // the stations' income labels keep apart
    const int w = city.index;
    const int tracks = save::CityAt(w).Tracks;
    // Lines beyond kLinesPerCity are ignored, and a layout with fewer simply gets fewer trails.
    for (size_t t = 0; t < city.lines.size() && t < rules::kLinesPerCity; ++t) {
        Trail& trail = BuildLine(lines, static_cast<int>(t), city.lines[t]);
        trail.gameObject().SetActive(static_cast<int>(t) < tracks);
        manager.trails.push_back(&trail.gameObject());
    }
    manager.goldTrain = &BuildGoldenTrain(lines);

    auto& maskObject = scene.CreateObject("TrailsMask");
    maskObject.localScale = {0.0f, 50.0f, 1.0f};
    maskObject.AddComponent<engine::SpriteMask>();
    maskObject.AddComponent<TrailsMask>();

    // Comes before the other builders because most of them take this Hud to attach their buttons
    // to.
    Hud hud = BuildHud(scene, city);
    AddCityNavigation(scene, hud);
    AddSettingsWindow(scene, hud);
    AddVideoTestButton(hud);
    BuildMissions(scene, hud);
    BuildOfflineWindow(scene);
    const LineWindow lineWindow = BuildLineWindow(scene, manager.trails);
    AddLineDeveloperButtons(hud);  // with --dev only
    BuildBonusWidgets(scene, hud);
    AddTouchInput(scene, manager, lineWindow.opener);
    BuildTutorial(scene, manager);
}

}  // namespace quill::scenes
