/** @file save_keys.cpp Builds the composed keys of the saved game. */
#include "core/save_keys.h"

#include <array>

namespace quill::keys {
namespace {

// Indexed by the numeric value of CityField, so the order must match the enum. The spellings
// become part of stored keys: renaming one would leave the values already saved under the old key
// unread.
constexpr std::array<std::string_view, 5> kCityFieldNames = {"Opened", "Tracks", "IncomeMultiplier", "Speed",
                                                             "BuildinsPoint"};
// Follows the order of LineField in the same way.
constexpr std::array<std::string_view, 3> kLineFieldNames = {"TrainsCount", "StationsCount", "Prestige"};

// Fills the table and also serves City's out-of-range fallback, so both paths spell a key alike: w
// = 3 with Speed gives "World-3,Speed".
std::string BuildCity(int w, CityField field) {
    std::string key = "World-" + std::to_string(w) + ",";
    key += kCityFieldNames[static_cast<size_t>(field)];
    return key;
}

std::string BuildLine(int w, int t, LineField field) {
    std::string key = "World-" + std::to_string(w) + ",Trail-" + std::to_string(t) + ",";
    key += kLineFieldNames[static_cast<size_t>(field)];
    return key;
}

// Holds the composed keys for in-range indices, 12 × 5 = 60 for cities and 12 × 5 × 3 = 180 for
// lines. Nothing changes them after construction, which lets the Ref functions hand out
// references.
struct Tables {
    std::array<std::array<std::string, kCityFieldNames.size()>, kCities> city;
    std::array<std::array<std::array<std::string, kLineFieldNames.size()>, kLinesPerCity>, kCities> line;
    std::array<std::string, kXpGroups> xp;
    std::array<std::string, kMissionSlots> mission;
    std::array<std::string, kMissionSlots> missionValue;

    Tables() {
        for (int w = 0; w < kCities; ++w) {
            for (size_t f = 0; f < kCityFieldNames.size(); ++f)
                city[w][f] = BuildCity(w, static_cast<CityField>(f));
            for (int t = 0; t < kLinesPerCity; ++t)
                for (size_t f = 0; f < kLineFieldNames.size(); ++f)
                    line[w][t][f] = BuildLine(w, t, static_cast<LineField>(f));
        }
        for (int k = 0; k < kXpGroups; ++k) xp[k] = "XP" + std::to_string(k);
        for (int i = 0; i < kMissionSlots; ++i) {
            mission[i] = "Mission" + std::to_string(i);
            missionValue[i] = mission[i] + ",Value";
        }
    }
};

const Tables& GetTables() {
    // Built on the first call; the language guarantees a single initialization even if threads
    // race here.
    static const Tables tables;
    return tables;
}

bool InCity(int w) { return w >= 0 && w < kCities; }
bool InLine(int t) { return t >= 0 && t < kLinesPerCity; }

}  // namespace

std::string City(int w, CityField field) {
    return InCity(w) ? GetTables().city[w][static_cast<size_t>(field)] : BuildCity(w, field);
}

// Both indices are checked before the table is touched; w = 12, t = 0 with Prestige is built fresh
// as "World-12,Trail-0,Prestige". The result is a copy either way.
std::string Line(int w, int t, LineField field) {
    return InCity(w) && InLine(t) ? GetTables().line[w][t][static_cast<size_t>(field)]
                                  : BuildLine(w, t, field);
}

std::string Building(int w, int j) { return "World-" + std::to_string(w) + ",Building" + std::to_string(j); }
std::string Xp(int k) { return k >= 0 && k < kXpGroups ? GetTables().xp[k] : "XP" + std::to_string(k); }
std::string LegacyMoney(int i) { return "Money" + std::to_string(i); }
std::string Mission(int i) { return "Mission" + std::to_string(i); }
std::string MissionValue(int i) { return "Mission" + std::to_string(i) + ",Value"; }

// Indexes without a range check, so the caller must keep w within 0 to 11. The reference points
// into the static table and outlives the call.
const std::string& CityRef(int w, CityField field) { return GetTables().city[w][static_cast<size_t>(field)]; }
const std::string& LineRef(int w, int t, LineField field) {
    return GetTables().line[w][t][static_cast<size_t>(field)];
}
const std::string& XpRef(int k) { return GetTables().xp[k]; }
const std::string& MissionRef(int i) { return GetTables().mission[i]; }
const std::string& MissionValueRef(int i) { return GetTables().missionValue[i]; }

}  // namespace quill::keys
