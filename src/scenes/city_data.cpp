/** @file city_data.cpp Reading city layouts. */
#include "scenes/city_data.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/game_rules.h"
#include "platform/device/data_dir.h"

namespace quill::scenes {
namespace {

using nlohmann::json;

// Turns a city's JSON file into a CityData. LoadCityData reads the text and passes it to
// ParseCityData, which fills the structure and checks its counts. Missing required keys, wrong
// types and wrong counts throw inside the parse and are caught there, so callers get an empty
// optional and a reason in `error`. Optional keys fall back to a default.
engine::Vec2 ReadPoint(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
// The default covers only an absent key. A key that is present but holds no string throws and
// fails the whole city.
engine::Color ReadColor(const json& j, const char* key, engine::Color def = {}) {
    return j.contains(key) ? engine::Color::FromHex(j.at(key).get<std::string>().c_str()) : def;
}

// An unknown kind throws instead of becoming a rectangle, so a typo in a layout is reported. A
// shape without a kind never gets that far: the caller passes "rect".
MapShape::Kind ReadKind(const std::string& kind) {
    if (kind == "circle") return MapShape::Kind::Circle;
    if (kind == "ring") return MapShape::Kind::Ring;
    if (kind == "rounded") return MapShape::Kind::RoundedRect;
    if (kind == "rect") return MapShape::Kind::Rect;
    throw std::runtime_error("unknown shape kind \"" + kind + "\"");
}

}  // namespace

std::optional<CityData> ParseCityData(const std::string& jsonText, std::string& error) {
    try {
        const json j = json::parse(jsonText);
        CityData city;
        city.index = j.at("index").get<int>();
        city.name = j.at("name").get<std::string>();
        city.orthographicSize = j.value("orthographicSize", 5.0f);
        city.ground = ReadColor(j, "ground", {232, 228, 218, 255});
        // Without a "map" key this loops over an empty array, so a city may have no shapes at all.
        for (const auto& s : j.value("map", json::array())) {
            MapShape shape;
            shape.kind = ReadKind(s.value("kind", "rect"));
            shape.center = ReadPoint(s.at("at"));
            if (s.contains("size")) shape.size = ReadPoint(s.at("size"));
            shape.rotation = s.value("rotation", 0.0f);
            shape.corner = s.value("corner", 0.0f);
            shape.color = ReadColor(s, "color");
            city.map.push_back(shape);
        }
        for (const auto& l : j.at("lines")) {
            LineData line;
            line.color = ReadColor(l, "color");
            line.onLeftSide = l.value("onLeftSide", true);
            for (const auto& p : l.at("points")) line.points.push_back(ReadPoint(p));
            for (const auto& s : l.at("stations")) line.stations.push_back(s.get<float>());
            // Checked before the line is stored, so city.lines holds only lines with a usable loop
            // and the full set of stations.
            if (line.points.size() < 3) throw std::runtime_error("a line needs at least three points");
            if (line.stations.size() != rules::kStationsPerLine)
                throw std::runtime_error("a line needs exactly five stations");
            city.lines.push_back(std::move(line));
        }
        // The count must match exactly: four lines fail just as six do.
        if (city.lines.size() != rules::kLinesPerCity)
            throw std::runtime_error("a city needs exactly five lines");
        for (const auto& b : j.value("buildings", json::array())) {
            BuildingData building;
            building.center = ReadPoint(b.at("at"));
            if (b.contains("size")) building.size = ReadPoint(b.at("size"));
            building.color = ReadColor(b, "color", {200, 190, 175, 255});
            city.buildings.push_back(building);
        }
        return city;
    } catch (const std::exception& e) {
        // The JSON library's exceptions derive from std::exception too, so this one handler also
        // covers syntax errors and missing keys.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<CityData> LoadCityData(int w, std::string& error) {
    // The number is padded to two digits: city 3 is read from city_03.json.
    const auto path = device::DataDir() / "cities" / fmt::format("city_{:02d}.json", w);
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto city = ParseCityData(text.str(), error);
    // The parser does not know the file, so its path is put in front of the reason here.
    if (!city) error = path.string() + ": " + error;
    return city;
}

}  // namespace quill::scenes
