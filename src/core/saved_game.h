/** @file saved_game.h The saved game as plain data: the player, each city with its lines, the timers
 * and the settings. Every field is one saved key (saved_game.cpp lists them, with their defaults and
 * ranges, in one table). */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/save_keys.h"
#include "platform/bigint/big_int.h"
#include "platform/store/field_table.h"
#include "platform/store/save_store.h"

namespace quill::save {

/** "World-<w>,Trail-<t>,<field>". */
struct Line {
    int32_t TrainsCount = 1;
    int32_t StationsCount = 1;
    int32_t Prestige = 0;
};

/** "World-<w>,<field>" and the city's lines. */
struct City {
    int32_t Opened = 0;
    int32_t Tracks = 1;
    /** The fare upgrade's level. */
    int32_t IncomeMultiplier = 1;
    int32_t Speed = 1;
    int32_t BuildinsPoint = 0;
    std::array<Line, keys::kLinesPerCity> Trail{};
};

/** Cash, gems, level and experience. */
struct Player {
    /** "Money": the balance, a decimal text in the save. */
    BigInt Money;
    int32_t Gems = 0;
    /** Absent on a new game: the HUD counts it as 1, the city card and the golden train as 0. */
    std::optional<int32_t> Level;
    int32_t LevelUp = 0;
    /** "XP<k>": experience in three-digit groups, lowest first. */
    std::array<int32_t, keys::kXpGroups> XP{};
    float OverallProfit = 1.0f;
    int32_t FirstPrestige = 0;
    float WorldCurve = 1.08f;
    int32_t InfinityLevel = 0;
    int32_t InfinityLevel_EventsCount = 0;
    int32_t GameRated = 0;
};

/** The time stamps and boosts that run on the wall clock or outlive a scene. */
struct Timers {
    /** A time stamp; "-1" until a scene with the offline earnings has closed once. */
    std::string ExitTime = "-1";
    float Multiplier = 0.0f;
    std::string MultiplierStartTime;
    float IncomeBonusRvTime = 0.0f;
};

struct GemTrain {
    int32_t trainUnlocked = 0;
    /** The stop the train runs to; absent before its first leg (most readers count that as -1). */
    std::optional<int32_t> GemTrainCity;
    float GemTrainTime = 0.0f;
    std::string TrainLastTime;
};

/** "Mission<i>" and "Mission<i>,Value". */
struct Mission {
    /** The mission's place in the catalogue; -1 until the slot is given one. */
    int32_t Index = -1;
    float Value = 0.0f;
};

/** Tutorial, settings and language. */
struct Settings {
    int32_t Tutorial0 = 0;
    int32_t Tutorial1 = 0;
    int32_t Tutorial2 = 0;
    int32_t Music = 1;
    int32_t Sounds = 1;
    int32_t Vibrations = 1;
    int32_t Notifications = 1;
    int32_t BatterySaver = 0;
    std::string LocalizationLanguage;
    std::string ArabicLocalisation = "1";
    std::string KoreanLocalisation = "1";
    std::string PortugueseLocalisation = "1";
    std::string RussianLocalisation = "1";
    std::string SpanishLocalisation = "1";
    std::string SimplChineseLocalisation = "1";
    std::string TradChineseLocalisation = "1";
};

/** What the remote tuning stores, the scene to open and the markers of the boot's conversions. */
struct Boot {
    float RemoteMoneyMult = 1.0f;
    float TrainsSpeedMult = 1.0f;
    float AdDelay = 45.0f;
    int32_t PrevScene = 2;
    int32_t PrestigeCorrect = 0;
    int32_t NewMoneySystem = 0;
    /** "Money<i>": the old form of the balance, three digits a key. */
    std::array<int32_t, keys::kLegacyMoneyGroups> LegacyMoney{};
};

struct SavedGame {
    Player player;
    std::array<City, keys::kCities> World{};
    Timers timers;
    GemTrain gemTrain;
    std::array<Mission, keys::kMissionSlots> missions{};
    Settings settings;
    Boot boot;
};

/** A store's game and the row of its balance, which every payment looks at. */
struct BoundGame {
    SavedGame game;
    store::FieldRow* balance = nullptr;
};

/** Binds a game to a store that has none yet (see Game). */
BoundGame& Bind(store::SaveStore& store);

inline BoundGame& BoundOf(store::SaveStore& store) {
    const store::FieldTable* table = store.Bound();
    return table ? *static_cast<BoundGame*>(table->data()) : Bind(store);
}

/**
 * The saved game of the active store. Every store is bound to a SavedGame when it is made (or at
 * the first call): the values it holds are in the fields, and the store reads and writes those
 * keys there. Every read of the game comes from these fields; every change is written at the end
 * of the frame (the store's commit writes the rows whose fields changed).
 */
inline SavedGame& Game() { return BoundOf(store::Active()).game; }
/** The same for a given store. */
inline SavedGame& GameOf(store::SaveStore& store) { return BoundOf(store).game; }

/**
 * Counts a field of the active game as written: a commit notices a change by itself, but a write
 * of the value the field already holds (a setting put back, a value the boot stores every start)
 * is kept only this way, so the key is in the save as its writer meant.
 */
void MarkWritten(const void* field);
void MarkWritten(store::SaveStore& store, const void* field);

/** Sets a field of the active game and counts it as written (see MarkWritten). */
template <class T, class V>
void Write(T& field, V&& value) {
    field = std::forward<V>(value);
    MarkWritten(&field);
}

/** The same for a field of store's game. */
template <class T, class V>
void Write(store::SaveStore& store, T& field, V&& value) {
    field = std::forward<V>(value);
    MarkWritten(store, &field);
}

/** City w of the active game; an index outside the twelve reads as a city never opened. */
const City& CityAt(int32_t w);
/** Line t of city w of the active game; indices outside the game read as a new line. */
const Line& LineAt(int32_t w, int32_t t);
/** The same for changing, or null for indices outside the game. */
City* EditCity(int32_t w);
Line* EditLine(int32_t w, int32_t t);

/** Experience group k of the active game; the groups beyond the fifty saved ones are keys of their own. */
int32_t XpGroupAt(int32_t k);

/**
 * The balance of store's game for changing in place (as SaveStore::EditNumber): a balance that is
 * absent or of another type starts from 0; null when it holds a text that is not a number (the
 * caller decides). It is printed anew, without leading zeros, at the next read or commit.
 */
BigInt* EditBalanceSlowly(store::SaveStore& store);
inline BigInt* EditBalance(store::SaveStore& store) {
    BoundGame& bound = BoundOf(store);
    if (bound.balance->other) return EditBalanceSlowly(store);
    bound.balance->exactValid = false;
    return &bound.game.player.Money;
}

/** The rule of a key the game saves, or null for a key it does not know. */
const store::ValueRule* RuleFor(std::string_view key);

/** The longest balance text the game accepts (see keys::kMaxBalanceDigits). */
inline constexpr size_t kMaxBalanceDigits = 1000;
/** The highest level a save may hold: levels come one claim at a time, so play stays far below. */
inline constexpr int32_t kMaxSavedLevel = 1'000'000;

}  // namespace quill::save
