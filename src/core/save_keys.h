/** @file save_keys.h Every key of the saved game, and the one place that builds the composed ones. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_rules.h"

namespace quill::keys {

inline constexpr int kCities = rules::kCities;
inline constexpr int kLinesPerCity = rules::kLinesPerCity;
inline constexpr int kXpGroups = 50;
inline constexpr int kLegacyMoneyGroups = 50;
inline constexpr int kMissionSlots = 3;

// Cash, gems, level and experience.
inline constexpr std::string_view Money = "Money";
/** Where a balance text that is not a number is kept when the wallet has to go on from zero. */
inline constexpr std::string_view MoneyUnreadable = "Money,Unreadable";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view LevelUp = "LevelUp";
inline constexpr std::string_view OverallProfit = "OverallProfit";
inline constexpr std::string_view FirstPrestige = "FirstPrestige";
inline constexpr std::string_view WorldCurve = "WorldCurve";
inline constexpr std::string_view InfinityLevel = "InfinityLevel";
inline constexpr std::string_view InfinityLevelEventsCount = "InfinityLevel_EventsCount";
inline constexpr std::string_view GameRated = "GameRated";

// Timers and boosts.
inline constexpr std::string_view ExitTime = "ExitTime";
inline constexpr std::string_view Multiplier = "Multiplier";
inline constexpr std::string_view MultiplierStartTime = "MultiplierStartTime";
inline constexpr std::string_view IncomeBonusRvTime = "IncomeBonusRvTime";

// Gem train.
inline constexpr std::string_view TrainUnlocked = "trainUnlocked";
inline constexpr std::string_view GemTrainCity = "GemTrainCity";
inline constexpr std::string_view GemTrainTime = "GemTrainTime";
inline constexpr std::string_view TrainLastTime = "TrainLastTime";

// Tutorial, settings and language.
/** 1 once the player has tapped a line, the tutorial's first lesson. */
inline constexpr std::string_view Tutorial0 = "Tutorial-0";
inline constexpr std::string_view Tutorial1 = "Tutorial-1";
inline constexpr std::string_view Tutorial2 = "Tutorial-2";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sounds = "Sounds";
inline constexpr std::string_view Vibrations = "Vibrations";
inline constexpr std::string_view Notifications = "Notifications";
/** 1 holds the window to 30 frames a second, for playing on battery. */
inline constexpr std::string_view BatterySaver = "BatterySaver";
inline constexpr std::string_view LocalizationLanguage = "LocalizationLanguage";
inline constexpr std::string_view ArabicLocalisation = "ArabicLocalisation";
inline constexpr std::string_view KoreanLocalisation = "KoreanLocalisation";
inline constexpr std::string_view PortugueseLocalisation = "PortugueseLocalisation";
inline constexpr std::string_view RussianLocalisation = "RussianLocalisation";
inline constexpr std::string_view SpanishLocalisation = "SpanishLocalisation";
inline constexpr std::string_view SimplChineseLocalisation = "SimplChineseLocalisation";
inline constexpr std::string_view TradChineseLocalisation = "TradChineseLocalisation";

// Remote tuning, scene and boot.
inline constexpr std::string_view RemoteMoneyMult = "RemoteMoneyMult";
inline constexpr std::string_view TrainsSpeedMult = "TrainsSpeedMult";
inline constexpr std::string_view AdDelay = "AdDelay";
inline constexpr std::string_view PrevScene = "PrevScene";
inline constexpr std::string_view PrestigeCorrect = "PrestigeCorrect";
inline constexpr std::string_view NewMoneySystem = "NewMoneySystem";

/** Fields of "World-<w>,<field>". */
enum class CityField : uint8_t { Opened, Tracks, IncomeMultiplier, Speed, BuildinsPoint };
/** Fields of "World-<w>,Trail-<t>,<field>". */
enum class LineField : uint8_t { TrainsCount, StationsCount, Prestige };

// Composed keys. The saved game's table builds them once; indices outside the schemes' ranges are
// built all the same (they are never stored by the game, but a reader must not crash on them).
std::string City(int w, CityField field);
std::string Line(int w, int t, LineField field);
std::string Building(int w, int j);
std::string Xp(int k);
std::string LegacyMoney(int i);
std::string Mission(int i);
std::string MissionValue(int i);

}  // namespace quill::keys
