/** @file saved_game.cpp The one table of the saved game: each field's key, type, default and range. */
#include "core/saved_game.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/game_rules.h"

namespace quill::save {
namespace {

using store::ValueRule;
using Type = store::StoredValue::Type;

// ValueRule keeps its bounds as double for both whole and float fields. A double holds every
// int32_t exactly, so the largest int passes through this constant without rounding.
constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr ValueRule kFlag{Type::Int, 0, 1};
constexpr ValueRule kCount{Type::Int, 0, kIntMax};
constexpr ValueRule kAnyInt{Type::Int};
constexpr ValueRule kFiniteFloat{Type::Float};
constexpr ValueRule kText{Type::Text};
constexpr ValueRule Ints(double min, double max) { return ValueRule{Type::Int, min, max}; }
constexpr ValueRule Floats(double min, double max) { return ValueRule{Type::Float, min, max}; }

/** A SavedGame and the rows that bind its fields to their keys. */
class SavedGameTable final : public store::FieldTable {
  public:
    BoundGame bound;
    // A shorthand for the game inside `bound`. It must stay declared after `bound`, because
    // members are initialised in declaration order. The table also holds addresses into itself, so
    // it has to stay where it was built.
    SavedGame& game = bound.game;

    // The defaults given here repeat the initialisers in saved_game.h. CityAt and LineAt answer an
    // outside index from those initialisers, so a default changed in one place must change in the
    // other too, or a new city would read differently from an unknown one.
    SavedGameTable() {
        // BoundOf casts the table's data pointer back to BoundGame, so this has to be the address
        // of `bound` itself, not of the game or the table.
        data_ = &bound;
        Player& p = game.player;
        ValueRule balance{Type::Text};
        balance.maxDigits = kMaxBalanceDigits;
        // The balance is a text row because it can outgrow any int; its limit is a number of
        // digits instead of a minimum and maximum.
        AddNumber(std::string(keys::Money), p.Money, "0", balance);
        AddInt(std::string(keys::Gems), p.Gems, 0, kCount);
        // No default is passed: an absent level stays an empty optional, because readers disagree
        // on what absence counts as.
        AddMaybeInt(std::string(keys::Level), p.Level, Ints(1, kMaxSavedLevel));
        AddInt(std::string(keys::LevelUp), p.LevelUp, 0, kFlag);
        ValueRule xp = Ints(0, 999);
        xp.zeroText = true;  // the level-up writes the text "0"
        // A group holds three decimal digits, hence the limit of 999. An experience of 1,234,567
        // is XP[0] = 567, XP[1] = 234 and XP[2] = 1.
        for (int k = 0; k < keys::kXpGroups; ++k) AddInt(keys::Xp(k), p.XP[k], 0, xp);
        // 1 + 0.02 per prestige, and there are at most 13 prestiges on each of the 60 lines.
        AddFloat(std::string(keys::OverallProfit), p.OverallProfit, 1.0f, Floats(1, 20));
        AddInt(std::string(keys::FirstPrestige), p.FirstPrestige, 0, kFlag);
        AddFloat(std::string(keys::WorldCurve), p.WorldCurve, 1.08f, Floats(0, INFINITY));
        AddInt(std::string(keys::InfinityLevel), p.InfinityLevel, 0, kCount);
        AddInt(std::string(keys::InfinityLevelEventsCount), p.InfinityLevel_EventsCount, 0, Ints(0, 5));
        AddInt(std::string(keys::GameRated), p.GameRated, 0, kFlag);

        for (int w = 0; w < keys::kCities; ++w) {
            City& c = game.World[w];
            using F = keys::CityField;
            AddInt(keys::City(w, F::Opened), c.Opened, 0, kFlag);
            AddInt(keys::City(w, F::Tracks), c.Tracks, 1, Ints(1, rules::kLinesPerCity));
            AddInt(keys::City(w, F::IncomeMultiplier), c.IncomeMultiplier, 1, Ints(1, 25));
            AddInt(keys::City(w, F::Speed), c.Speed, 1, Ints(1, 23));
            AddInt(keys::City(w, F::BuildinsPoint), c.BuildinsPoint, 0, kCount);
            // World and Trail are fixed-size arrays, so the fields bound here keep their addresses
            // for the table's whole life.
            for (int t = 0; t < keys::kLinesPerCity; ++t) {
                Line& l = c.Trail[t];
                using L = keys::LineField;
                AddInt(keys::Line(w, t, L::TrainsCount), l.TrainsCount, 1, Ints(1, rules::kTrainsPerLine));
                AddInt(keys::Line(w, t, L::StationsCount), l.StationsCount, 1,
                       Ints(1, rules::kStationsPerLine));
                AddInt(keys::Line(w, t, L::Prestige), l.Prestige, 0, Ints(0, rules::kPrestigeCap));
            }
        }

        Timers& tm = game.timers;
        AddText(std::string(keys::ExitTime), tm.ExitTime, "-1", kText);
        AddFloat(std::string(keys::Multiplier), tm.Multiplier, 0.0f, Floats(0, 3));
        AddText(std::string(keys::MultiplierStartTime), tm.MultiplierStartTime, "", kText);
        AddFloat(std::string(keys::IncomeBonusRvTime), tm.IncomeBonusRvTime, 0.0f, kFiniteFloat);

        GemTrain& g = game.gemTrain;
        AddInt(std::string(keys::TrainUnlocked), g.trainUnlocked, 0, kFlag);
        // -1 before the first leg, then stops 0 to 10.
        AddMaybeInt(std::string(keys::GemTrainCity), g.GemTrainCity, Ints(-1, keys::kCities - 2));
        AddFloat(std::string(keys::GemTrainTime), g.GemTrainTime, 0.0f, Floats(0, INFINITY));
        AddText(std::string(keys::TrainLastTime), g.TrainLastTime, "", kText);

        for (int i = 0; i < keys::kMissionSlots; ++i) {
            AddInt(keys::Mission(i), game.missions[i].Index, -1, Ints(-1, kIntMax));  // -1: not yet given
            AddFloat(keys::MissionValue(i), game.missions[i].Value, 0.0f, Floats(0, INFINITY));
        }

        Settings& s = game.settings;
        AddInt(std::string(keys::Tutorial0), s.Tutorial0, 0, kFlag);
        AddInt(std::string(keys::Tutorial1), s.Tutorial1, 0, kFlag);
        // Three states, not a flag: GoToWorldMap moves a 1 on to 2 when the player leaves for the
        // map.
        AddInt(std::string(keys::Tutorial2), s.Tutorial2, 0, Ints(0, 2));
        AddInt(std::string(keys::Music), s.Music, 1, kFlag);
        AddInt(std::string(keys::Sounds), s.Sounds, 1, kFlag);
        AddInt(std::string(keys::Vibrations), s.Vibrations, 1, kFlag);
        AddInt(std::string(keys::Notifications), s.Notifications, 1, kFlag);
        AddInt(std::string(keys::BatterySaver), s.BatterySaver, 0, kFlag);
        AddText(std::string(keys::LocalizationLanguage), s.LocalizationLanguage, "", kText);
        // These switches are texts holding "1", not ints, so they need AddText. Pairing key and
        // field lets one loop give them all the same default and rule.
        const std::pair<std::string_view, std::string*> switches[] = {
            {keys::ArabicLocalisation, &s.ArabicLocalisation},
            {keys::KoreanLocalisation, &s.KoreanLocalisation},
            {keys::PortugueseLocalisation, &s.PortugueseLocalisation},
            {keys::RussianLocalisation, &s.RussianLocalisation},
            {keys::SpanishLocalisation, &s.SpanishLocalisation},
            {keys::SimplChineseLocalisation, &s.SimplChineseLocalisation},
            {keys::TradChineseLocalisation, &s.TradChineseLocalisation},
        };
        for (const auto& [key, field] : switches) AddText(std::string(key), *field, "1", kText);

        Boot& b = game.boot;
        // As the remote tuning stores them, 0 when unreadable.
        AddFloat(std::string(keys::RemoteMoneyMult), b.RemoteMoneyMult, 1.0f, kFiniteFloat);
        AddFloat(std::string(keys::TrainsSpeedMult), b.TrainsSpeedMult, 1.0f, kFiniteFloat);
        AddFloat(std::string(keys::AdDelay), b.AdDelay, 45.0f, kFiniteFloat);
        // A city's scene is its index plus 2, so twelve cities span scenes 2 to 13, and the
        // default 2 is city 0.
        AddInt(std::string(keys::PrevScene), b.PrevScene, 2, Ints(2, keys::kCities + 1));  // the city scenes
        AddInt(std::string(keys::PrestigeCorrect), b.PrestigeCorrect, 0, kFlag);
        AddInt(std::string(keys::NewMoneySystem), b.NewMoneySystem, 0, kFlag);
        // The old cash groups: the boot's conversion copes with any number in them.
        for (int i = 0; i < keys::kLegacyMoneyGroups; ++i)
            AddInt(keys::LegacyMoney(i), b.LegacyMoney[i], 0, kAnyInt);
        Seal();
        // Looked up once all rows are added and sealed. EditBalance follows this pointer without a
        // null check, so the Money row must exist under exactly this key.
        bound.balance = Find(keys::Money);
    }
};

/** "World-<w>,Building<j>": the raised buildings, as many as a city's scene has. */
const ValueRule* BuildingRule(std::string_view key) {
    // `rest` is eaten from the front while `key` stays whole for the last check.
    // "World-3,Building12" leaves "3,Building12", gives w = 3, then leaves "12" as the building's
    // number.
    std::string_view rest = key;
    if (!rest.starts_with("World-")) return nullptr;
    rest.remove_prefix(6);
    int w = 0;
    // 0 means no city number follows the prefix; npos means nothing follows the number.
    const size_t digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) return nullptr;
    for (char ch : rest.substr(0, digits)) w = w * 10 + (ch - '0');
    // substr clips to what is left, so a key that ends early, such as "World-3,Bui", compares
    // unequal and is refused.
    if (digits > 2 || w >= keys::kCities || rest.substr(digits, 9) != ",Building") return nullptr;
    rest.remove_prefix(digits + 9);
    // One to six digits pass. The number is not compared with the buildings a city really has.
    if (rest.empty() || rest.size() > 6 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
    // "0" is a valid number but "07" is not, so a building has a single spelling.
    if (rest.size() > 1 && rest[0] == '0') return nullptr;
    // For "World-03,Building1" w is 3, and "3" differs from the "03" in the key, so it is refused.
    if (std::to_string(w) != key.substr(6, digits)) return nullptr;  // no leading zeros
    return &kFlag;
}

std::unique_ptr<store::FieldTable> MakeTable() { return std::make_unique<SavedGameTable>(); }

// Every store made from now on holds its game in a SavedGame.
[[maybe_unused]] const bool savedGameTableRegistered = (store::SetTableMaker(&MakeTable), true);

}  // namespace

BoundGame& Bind(store::SaveStore& store) {
    // The reference is taken before the move. Moving the unique_ptr hands over ownership but
    // leaves the table at its address, so `bound` stays good while the store keeps the table.
    auto table = std::make_unique<SavedGameTable>();
    BoundGame& bound = table->bound;
    store.Bind(std::move(table));
    return bound;
}

void MarkWritten(store::SaveStore& store, const void* field) {
    // Called for its side effect: it binds a game to a store that has none, so Bound() below is
    // not null. An address that belongs to no row is ignored.
    GameOf(store);
    if (store::FieldRow* row = store.Bound()->RowOf(field)) store::FieldTable::Written(*row);
}

void MarkWritten(const void* field) { MarkWritten(store::Active(), field); }

const City& CityAt(int32_t w) {
    // Static because a reference to it is returned.
    static const City kNew{};
    return w >= 0 && w < keys::kCities ? Game().World[w] : kNew;
}

const Line& LineAt(int32_t w, int32_t t) {
    static const Line kNew{};
    // Only t is checked here. A bad w makes CityAt return its new city, whose lines are new as
    // well.
    return t >= 0 && t < keys::kLinesPerCity ? CityAt(w).Trail[t] : kNew;
}

// Null instead of a shared new city, so that a write to a wrong index cannot change what CityAt
// returns for other callers.
City* EditCity(int32_t w) { return w >= 0 && w < keys::kCities ? &Game().World[w] : nullptr; }

Line* EditLine(int32_t w, int32_t t) {
    City* city = EditCity(w);
    return city && t >= 0 && t < keys::kLinesPerCity ? &city->Trail[t] : nullptr;
}

int32_t XpGroupAt(int32_t k) {
    if (k >= 0 && k < keys::kXpGroups) return Game().player.XP[k];
    // A group past the array has no field, so it is read from the store by its key and counts as 0
    // when absent.
    return store::Active().GetInt(keys::Xp(k), 0);
}

BigInt* EditBalanceSlowly(store::SaveStore& store) {
    BoundGame& bound = BoundOf(store);
    store::FieldRow& row = *bound.balance;
    // `other` is set when the save's value is not held in the number field: the key is absent, has
    // another type or is an unreadable text.
    if (row.other) {
        store::FieldTable::Notice(row);  // a balance the game changed since holds a number again
        // Notice may have cleared `other`, so it is tested again. A text that is still no number
        // is left untouched, and null lets the caller decide.
        if (row.other && row.other->type == store::StoredValue::Type::Text) return nullptr;
        if (row.other)
            store::FieldTable::Store(row, store::StoredValue{store::StoredValue::Type::Text, 0, 0.0f, "0"});
    }
    // The caller changes the number through the returned pointer, out of the row's sight, so the
    // text kept for it is dropped beforehand.
    row.exactValid = false;
    return &bound.game.player.Money;
}

const ValueRule* RuleFor(std::string_view key) {
    // A table bound to no store, built at the first call and used for its rules. Being static, it
    // keeps the returned pointers valid.
    static const SavedGameTable prototype;
    if (const store::FieldRow* row = prototype.Find(key)) return &row->rule;
    // Buildings have no field in SavedGame and so no row; their keys are recognised by their form.
    return BuildingRule(key);
}

}  // namespace quill::save
