/** @file city_data.h The layout of one city read from data/cities/city_WW.json: map, lines, buildings. */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace quill::scenes {

/** One flat shape of the city map (water, a park, a block, a landmark part). */
struct MapShape {
    enum class Kind { Rect, RoundedRect, Circle, Ring };
    Kind kind = Kind::Rect;
    engine::Vec2 center;
    engine::Vec2 size{1.0f, 1.0f};
    float rotation = 0.0f;
    float corner = 0.0f;
    engine::Color color;
};

struct LineData {
    engine::Color color;
    bool onLeftSide = true;
    /** Control points of the closed loop; the line runs smoothly through them. */
    std::vector<engine::Vec2> points;
    /** Where the five stations stand, as fractions of the loop (0 to 1). */
    std::vector<float> stations;
};

struct BuildingData {
    engine::Vec2 center;
    engine::Vec2 size{0.3f, 0.3f};
    engine::Color color;
};

struct CityData {
    int index = 0;
    std::string name;
    float orthographicSize = 5.0f;
    engine::Color ground;
    std::vector<MapShape> map;
    std::vector<LineData> lines;
    std::vector<BuildingData> buildings;
};

/** Parses a city document; on failure returns nothing and says why in `error`. */
std::optional<CityData> ParseCityData(const std::string& jsonText, std::string& error);
/** Reads data/cities/city_WW.json of city w. */
std::optional<CityData> LoadCityData(int w, std::string& error);

}  // namespace quill::scenes
