/** @file mission_list.cpp Reading the mission list. */
#include "city/mission_list.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/data_dir.h"
#include "platform/engine/process_values.h"

namespace quill {
namespace {

// Supplies the missions from a JSON file, read at the first request and then kept. GameMissions
// loads the text and ParseMissionList checks it, accepting the whole list or nothing; a failure
// puts built-in missions in its place. This table ties the type names in the data to MissionType
// by position, so its order must follow the enumerators. MissionTextParams turns a mission's
// target into the values its text shows.
constexpr std::array<std::string_view, kMissionTypeCount> kTypeNames = {
    "PlayTime",
    "UpgradeSpeed",
    "UpgradePrice",
    "BuildTracks",
    "CatchGoldenTrain",
    "Tap",
    "Prestige",
    "LevelUp",
    "Boost",
    "Upgrade",
    "NewBuilding",
    "FullLineUpgrade",
    "SpendGems",
    "GoldPrestige",
    "CityUnlock",
    "UpgradePriceOrSpeed",
    "WhatchAd",
    "GemsTrainCollect",
};

// Empty until GameMissions fills it. The reset below empties it again, which ends the references
// GameMissions has handed out.
std::optional<std::vector<Mission>> cached;

[[maybe_unused]] const bool missionListResetRegistered =
    engine::ProcessValues::Register([] { cached.reset(); });

std::vector<Mission> StandInMissions() {
    std::vector<Mission> list;
    // Play-time targets are in seconds: 3 minutes become 180. Three entries are also the least
    // that ParseMissionList accepts.
    for (float minutes : {3.0f, 10.0f, 30.0f})
        list.push_back({"MissionPlayTime", "stand-in", MissionType::PlayTime, 5, minutes * 60.0f});
    return list;
}

/** A number as plain decimal text: 300, 25.5. */
std::string Plain(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::string_view MissionTypeName(MissionType type) {
    const auto i = static_cast<size_t>(type);
    // A value outside the table gives an empty name instead of reading past the end.
    return i < kTypeNames.size() ? kTypeNames[i] : std::string_view();
}

std::optional<MissionType> MissionTypeFromName(std::string_view name) {
    // The match is exact, including case, and the position found is the enumerator's value.
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<MissionType>(i);
    return std::nullopt;
}

std::optional<std::vector<Mission>> ParseMissionList(std::string_view json, std::string& error) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next test.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || !doc.contains("missions") || !doc["missions"].is_array()) {
        error = "not a mission list";
        return std::nullopt;
    }
    std::vector<Mission> list;
    for (size_t k = 0; k < doc["missions"].size(); ++k) {
        const nlohmann::json& m = doc["missions"][k];
        const std::string where = "mission " + std::to_string(k);
        // Each contains() comes before its lookup, because operator[] on a const object must not
        // be given a missing key. The reward has to be written as an integer, so 5.0 is refused,
        // while the target may be a fraction.
        if (!m.is_object() || !m.contains("missionLocalizationId") ||
            !m["missionLocalizationId"].is_string() || !m.contains("missionType") ||
            !m["missionType"].is_string() || !m.contains("reward") || !m["reward"].is_number_integer() ||
            !m.contains("neededValue") || !m["neededValue"].is_number()) {
            error = where + " lacks a text, a type, a reward or a target";
            return std::nullopt;
        }
        Mission mission;
        mission.missionLocalizationId = m["missionLocalizationId"].get<std::string>();
        // The label is optional: if it is absent or not a string, it stays empty and the entry
        // still counts.
        if (m.contains("missionName") && m["missionName"].is_string())
            mission.missionName = m["missionName"].get<std::string>();
        const auto type = MissionTypeFromName(m["missionType"].get<std::string>());
        if (!type) {
            error = where + " has the unknown type " + m["missionType"].get<std::string>();
            return std::nullopt;
        }
        mission.missionType = *type;
        // Read as 64 bits so that 3000000000 reaches the range check intact; narrowing first could
        // turn it into another number.
        const int64_t reward = m["reward"].get<int64_t>();
        if (reward < 0 || reward > 1'000'000) {
            error = where + " has a reward out of range";
            return std::nullopt;
        }
        mission.reward = static_cast<int32_t>(reward);
        mission.neededValue = m["neededValue"].get<float>();
        // The finiteness test catches an infinite target, which the comparison with 0 would let
        // through.
        if (!std::isfinite(mission.neededValue) || mission.neededValue <= 0.0f) {
            error = where + " needs a target above 0";
            return std::nullopt;
        }
        list.push_back(std::move(mission));
    }
    // No entry is skipped above, since a bad one rejects the whole list, so this counts the array
    // as written.
    if (list.size() < 3) {
        error = "a mission list needs at least three missions";
        return std::nullopt;
    }
    return list;
}

const std::vector<Mission>& GameMissions() {
    if (cached) return *cached;
    const auto path = device::DataDir() / "missions" / "missions.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A non-empty error also skips the parse, so an unopened file is reported as such and not as a
    // malformed list.
    std::string error = in.is_open() ? std::string() : "cannot be read";
    std::optional<std::vector<Mission>> list;
    if (error.empty()) list = ParseMissionList(text.str(), error);
    if (!list) {
        spdlog::error("The mission list {} is unusable ({}); three play-time missions stand in",
                      path.string(), error);
        list = StandInMissions();
    }
    cached = std::move(list);
    return *cached;
}

l10n::Params MissionTextParams(const Mission& mission) {
    l10n::Params params{{"target", Plain(mission.neededValue)}};
    // A play-time target of 90 gives "90" as target and "1.5" as minutes.
    if (mission.missionType == MissionType::PlayTime)
        params.push_back({"minutes", Plain(mission.neededValue / 60.0f)});
    return params;
}

}  // namespace quill
