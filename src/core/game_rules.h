/** @file game_rules.h The game's fixed counts: how many cities, lines, trains, stations and prestiges. */
#pragma once

namespace quill::rules {

/** The world's cities, indices 0 to kLastCity in the order of UiManager::cities. */
inline constexpr int kCities = 12;
inline constexpr int kLastCity = kCities - 1;

/** City w opens from level w × kLevelsPerCity on. */
inline constexpr int kLevelsPerCity = 20;

/** Lines a city can have, indices 0 to kLinesPerCity - 1. */
inline constexpr int kLinesPerCity = 5;

/** What a full line holds; a line starts with one of each. */
inline constexpr int kTrainsPerLine = 5;
inline constexpr int kStationsPerLine = 5;

/** The highest prestige level of a line; prestige is offered while the level is below it. */
inline constexpr int kPrestigeCap = 13;
inline constexpr int kLastPrestigeOffer = kPrestigeCap - 1;

/** The gem shop's cheapest income multiplier, in gems. */
inline constexpr int kCheapestMultiplierGems = 350;

/** Medal pictures, one a prestige level: "medal_00" (level 1) to "medal_12" (level kPrestigeCap). */
inline constexpr int kMedals = kPrestigeCap;

}  // namespace quill::rules
