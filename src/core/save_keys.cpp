/** @file save_keys.cpp Builds the composed keys of the saved game. */
#include "core/save_keys.h"

#include <array>

namespace quill::keys {
namespace {

// Builds the composed save keys from indices and field names. The names are looked up by
// enumerator value, so each table must keep the order of its enum, or values would be stored under
// another field's key.
constexpr std::array<std::string_view, 5> kCityFieldNames = {"Opened", "Tracks", "IncomeMultiplier", "Speed",
                                                             "BuildinsPoint"};
constexpr std::array<std::string_view, 3> kLineFieldNames = {"TrainsCount", "StationsCount", "Prestige"};

}  // namespace

// City 3 with Tracks gives "World-3,Tracks".
std::string City(int w, CityField field) {
    std::string key = "World-" + std::to_string(w) + ",";
    key += kCityFieldNames[static_cast<size_t>(field)];
    return key;
}

std::string Line(int w, int t, LineField field) {
    std::string key = "World-" + std::to_string(w) + ",Trail-" + std::to_string(t) + ",";
    key += kLineFieldNames[static_cast<size_t>(field)];
    return key;
}

std::string Building(int w, int j) { return "World-" + std::to_string(w) + ",Building" + std::to_string(j); }
std::string Xp(int k) { return "XP" + std::to_string(k); }
std::string LegacyMoney(int i) { return "Money" + std::to_string(i); }
std::string Mission(int i) { return "Mission" + std::to_string(i); }
std::string MissionValue(int i) { return "Mission" + std::to_string(i) + ",Value"; }

}  // namespace quill::keys
