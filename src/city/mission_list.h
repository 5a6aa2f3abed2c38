/** @file mission_list.h The missions a player can be given: game data under data/missions/. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/feature_hub.h"
#include "platform/l10n/localization.h"

namespace quill {

/** One entry of the mission list. */
struct Mission {
    /** Term of the localized-text table giving the mission's text. */
    std::string missionLocalizationId;
    /** A label for whoever edits the list; the game never shows it. */
    std::string missionName;
    MissionType missionType = MissionType::PlayTime;
    /** Base gem reward; the player receives twice this. */
    int32_t reward = 0;
    float neededValue = 1.0f;
};

/** The type's name as the data spells it ("PlayTime"), and back; nothing for an unknown name. */
std::string_view MissionTypeName(MissionType type);
std::optional<MissionType> MissionTypeFromName(std::string_view name);

/**
 * Reads a mission list (`{"missions": [{"missionLocalizationId", "missionName", "missionType",
 * "reward", "neededValue"}, ...]}`). Nothing, with the reason, when the text is not such a list,
 * an entry has an unknown type, a target that is not above 0 or a negative reward, or fewer
 * than three entries remain.
 */
std::optional<std::vector<Mission>> ParseMissionList(std::string_view json, std::string& error);

/**
 * The game's mission list, read once from data/missions/missions.json. A file that cannot be
 * used is reported and three short play-time missions stand in, so the window always works.
 */
const std::vector<Mission>& GameMissions();

/** The values a mission's text can show: {target} and, for play time, {minutes}. */
l10n::Params MissionTextParams(const Mission& mission);

}  // namespace quill
