/** @file saved_value_rules.cpp The type and range of every saved key, checked once when the save is opened.
 */
#include "economy/saved_value_rules.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_keys.h"

namespace quill::keys {
namespace {

using Type = store::StoredValue::Type;

// Filled by position, as in {Type::Int, 1, 5}, so the order of the fields matters. Left at their
// defaults, the bounds admit every finite number and the rule checks the type alone.
struct Rule {
    Type type;
    double min = -INFINITY;  // inclusive bounds for ints and floats
    double max = INFINITY;
    bool levelUpText = false;  // the level-up reset writes the text "0" into experience groups
};

constexpr Rule kInt{Type::Int};
constexpr Rule kFloat{Type::Float};
constexpr Rule kText{Type::Text};

/** Reads the decimal index at the front of rest and removes it; nothing when there is none. */
std::optional<int> TakeIndex(std::string_view& rest) {
    int value = 0;
    // from_chars accepts a minus sign, which is why callers test for negative indexes themselves.
    // A number too large for int comes back as an error and so counts as no index.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc{} || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    return value;
}

// Leaves rest untouched when the prefix does not match, so callers can try one alternative after
// another on the same text.
bool TakePrefix(std::string_view& rest, std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
}

// The field is what remains after "World-<n>," and must match in full; anything longer gets no
// rule.
std::optional<Rule> CityRule(std::string_view field) {
    if (field == "Opened" || field == "BuildinsPoint") return kInt;
    if (field == "Tracks") return Rule{Type::Int, 1, 5};
    if (field == "IncomeMultiplier") return Rule{Type::Int, 1, 25};
    // 23 is the last level at which the divisor in CostsData::WorldSecEarningsFor stays positive:
    // 16.3 − 0.682 × 23 is 0.614, while level 24 would give −0.068.
    if (field == "Speed") return Rule{Type::Int, 1, 23};
    return std::nullopt;
}

std::optional<Rule> LineRule(std::string_view field) {
    if (field == "TrainsCount" || field == "StationsCount") return Rule{Type::Int, 1, 5};
    if (field == "Prestige") return kInt;  // above 13 is capped by the boot's migration
    return std::nullopt;
}

// Fixed names are tried first, then the indexed families. "World-3,Trail-1,Prestige" yields w = 3
// and t = 1, and leaves "Prestige" for LineRule. An empty result means that the key is unknown,
// and its value is then left alone.
std::optional<Rule> RuleFor(std::string_view key) {
    static constexpr std::pair<std::string_view, Rule> kFixed[] = {
        {Gems, kInt},
        {Level, kInt},
        {LevelUp, kInt},
        // 1 + 0.02 per prestige, and there are at most 13 prestiges on each of the 60 lines.
        {OverallProfit, Rule{Type::Float, 1, 20}},
        {FirstPrestige, kInt},
        {WorldCurve, kFloat},
        {InfinityLevel, kInt},
        {InfinityLevelEventsCount, kInt},
        {GameRated, kInt},
        {ExitTime, kText},
        {Multiplier, Rule{Type::Float, 0, 3}},
        {MultiplierStartTime, kText},
        {IncomeBonusRvTime, kFloat},
        {TrainUnlocked, kInt},
        {GemTrainCity, kInt},
        {GemTrainTime, kFloat},
        {TrainLastTime, kText},
        {Tutorial0, kInt},
        {Tutorial1, kInt},
        {Tutorial2, kInt},
        {Music, kInt},
        {Sounds, kInt},
        {Vibrations, kInt},
        {Notifications, kInt},
        {LocalizationLanguage, kText},
        {ArabicLocalisation, kText},
        {KoreanLocalisation, kText},
        {PortugueseLocalisation, kText},
        {RussianLocalisation, kText},
        {SpanishLocalisation, kText},
        {SimplChineseLocalisation, kText},
        {TradChineseLocalisation, kText},
        {RemoteMoneyMult, kFloat},
        {TrainsSpeedMult, kFloat},
        {AdDelay, kFloat},
        {PrevScene, kInt},
        {PrestigeCorrect, kInt},
        {NewMoneySystem, kInt},
    };
    for (const auto& [name, rule] : kFixed)
        if (key == name) return rule;

    std::string_view rest = key;
    if (TakePrefix(rest, "World-")) {
        const auto w = TakeIndex(rest);
        // The test for an index has to come before the range tests, which dereference it.
        if (!w || *w < 0 || *w >= kCities || !TakePrefix(rest, ",")) return std::nullopt;
        if (TakePrefix(rest, "Trail-")) {
            const auto t = TakeIndex(rest);
            if (!t || *t < 0 || *t >= kLinesPerCity || !TakePrefix(rest, ",")) return std::nullopt;
            return LineRule(rest);
        }
        // "BuildinsPoint" does not start with this prefix, so it passes on to CityRule. Building
        // numbers have no upper limit here.
        if (TakePrefix(rest, "Building")) {
            const auto j = TakeIndex(rest);
            return j && *j >= 0 && rest.empty() ? std::optional<Rule>(kInt) : std::nullopt;
        }
        return CityRule(rest);
    }
    if (TakePrefix(rest, "XP")) {
        const auto k = TakeIndex(rest);
        if (!k || *k < 0 || *k >= kXpGroups || !rest.empty()) return std::nullopt;
        // A copy, because only the experience groups may also hold the text "0".
        Rule xp = kInt;
        xp.levelUpText = true;
        return xp;
    }
    if (TakePrefix(rest, "Mission")) {
        const auto i = TakeIndex(rest);
        if (!i || *i < 0 || *i >= kMissionSlots) return std::nullopt;
        // A slot has two keys: the bare index holds a whole number, and the one ending in ",Value"
        // a float.
        if (rest.empty()) return kInt;
        if (rest == ",Value") return kFloat;
        return std::nullopt;
    }
    // Only the indexed legacy groups get a rule here. Plain "Money" has no index, and
    // SetAsideDamagedValues checks it before asking for a rule.
    if (TakePrefix(rest, "Money")) {
        const auto i = TakeIndex(rest);
        if (i && *i >= 0 && *i < kLegacyMoneyGroups && rest.empty()) return kInt;
    }
    return std::nullopt;
}

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::Text:
            return "a text";
    }
    return "?";
}

/** Why the value breaks the rule, or nothing when it keeps it. */
std::optional<std::string> Problem(const Rule& rule, const store::StoredValue& value) {
    // Types must match exactly: a whole number stored under a float key is a problem too, not
    // converted.
    if (value.type != rule.type) {
        if (rule.levelUpText && value.type == Type::Text && value.text == "0") return std::nullopt;
        return std::string("should be ") + TypeName(rule.type) + " but is " + TypeName(value.type);
    }
    double number = 0;
    if (value.type == Type::Int) number = value.i;
    if (value.type == Type::Float) {
        // Needed before the range test: NaN compares false with both bounds and would pass, and so
        // would an infinity under a rule without limits.
        if (!std::isfinite(value.f)) return std::string("is not a finite number");
        number = value.f;
    }
    // A finite number can only fail against a finite bound. The message casts both bounds to
    // int64_t, which is undefined for an infinity, so a rule with a limit on one side only would
    // need a different message. Six trains on a line reads "(1 to 5)".
    if (value.type != Type::Text && (number < rule.min || number > rule.max))
        return "is outside what play can reach (" + std::to_string(static_cast<int64_t>(rule.min)) + " to " +
               std::to_string(static_cast<int64_t>(rule.max)) + ")";
    return std::nullopt;
}

}  // namespace

// Returns how many values were set aside. Each gets its reason in words, phrased to follow the
// name of the key.
size_t SetAsideDamagedValues(store::SaveStore& store) {
    size_t count = 0;
    for (const auto& [key, value] : store.Snapshot()) {
        std::optional<std::string> problem;
        if (key == Money) {
            // A text that is not a number is the wallet's to keep aside when it first pays.
            if (value.type != Type::Text)
                problem = std::string("should be a text but is ") + TypeName(value.type);
            else if (value.text.size() > kMaxBalanceDigits + 1)
                problem =
                    "is " + std::to_string(value.text.size()) + " characters long, more than any balance";
        } else if (const auto rule = RuleFor(key)) {
            problem = Problem(*rule, value);
        }
        // Reached without a problem both by values that keep their rule and by keys that have
        // none.
        if (!problem) continue;
        store.SetAside(key, *problem);
        ++count;
    }
    return count;
}

}  // namespace quill::keys
