/** @file city_scene.cpp Building a city scene. */
#include "scenes/city_scene.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "economy/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/visuals.h"
#include "platform/store/save_store.h"
#include "scenes/hud_builder.h"
#include "scenes/line_builder.h"

namespace quill::scenes {
namespace {

engine::Sprite::Shape ShapeOf(MapShape::Kind kind) {
    switch (kind) {
        case MapShape::Kind::Circle: return engine::Sprite::Shape::Circle;
        case MapShape::Kind::Ring: return engine::Sprite::Shape::Ring;
        case MapShape::Kind::RoundedRect: return engine::Sprite::Shape::RoundedRect;
        case MapShape::Kind::Rect: return engine::Sprite::Shape::Rect;
    }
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

}  // namespace

CityData FallbackCity(int w) {
    CityData city;
    city.index = w;
    city.name = w >= 0 && w < 12 ? UiManager::cities[static_cast<size_t>(w)] : "City " + std::to_string(w);
    static const engine::Color colors[5] = {
        {232, 69, 60, 255}, {46, 125, 215, 255}, {244, 164, 34, 255}, {59, 170, 92, 255}, {155, 79, 200, 255}};
    for (int t = 0; t < 5; ++t) {
        LineData line;
        line.color = colors[t];
        line.onLeftSide = t % 2 == 0;
        const float cy = -2.2f + 1.1f * static_cast<float>(t);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
            line.points.push_back({1.5f * std::cos(a), cy + 0.45f * std::sin(a)});
        }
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
    city->index = w;
    BuildCityScene(scene, *city);
}

void BuildCityScene(engine::Scene& scene, const CityData& city) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.AddComponent<engine::Camera>().orthographicSize = city.orthographicSize;

    BuildMap(scene, city);

    auto& wallet = scene.CreateObject("UiManager").AddComponent<UiManager>();
    wallet.sceneWorldInd = city.index;
    scene.CreateObject("MissionsCanvas").AddComponent<MissionsCanvas>();

    // Lines beyond the city's built track count wait hidden until the track upgrade builds them.
    auto& lines = scene.CreateObject("Trails");
    const int w = city.index;
    const int tracks = w >= 0 && w < keys::kCities
                           ? store::Active().GetInt(keys::CityRef(w, keys::CityField::Tracks), 1)
                           : 1;
    for (size_t t = 0; t < city.lines.size() && t < 5; ++t) {
        Trail& trail = BuildLine(lines, static_cast<int>(t), city.lines[t]);
        trail.gameObject().SetActive(static_cast<int>(t) < tracks);
    }

    BuildHud(scene, city);
}

}  // namespace quill::scenes
