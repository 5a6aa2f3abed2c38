/** @file saved_value_rules.cpp The type and range of every saved key, checked once when the save is opened.
 */
#include "economy/saved_value_rules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_rules.h"
#include "core/save_keys.h"

namespace quill::keys {
namespace {

using Type = store::StoredValue::Type;

struct Rule {
    Type type;
    double min = -INFINITY;  // inclusive bounds for ints and floats
    double max = INFINITY;
    bool levelUpText = false;  // the level-up reset writes the text "0" into experience groups
};

constexpr Rule kInt{Type::Int};
constexpr Rule kText{Type::Text};

/** Reads the decimal index at the front of rest and removes it; nothing when there is none. */
std::optional<int> TakeIndex(std::string_view& rest) {
    int value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc{} || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    return value;
}

bool TakePrefix(std::string_view& rest, std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
}

constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr Rule kFlag{Type::Int, 0, 1};
constexpr Rule kCount{Type::Int, 0, kIntMax};
constexpr Rule kFiniteFloat{Type::Float};

std::optional<Rule> CityRule(std::string_view field) {
    if (field == "Opened") return kFlag;
    if (field == "BuildinsPoint") return kCount;
    if (field == "Tracks") return Rule{Type::Int, 1, 5};
    if (field == "IncomeMultiplier") return Rule{Type::Int, 1, 25};
    if (field == "Speed") return Rule{Type::Int, 1, 23};
    return std::nullopt;
}

std::optional<Rule> LineRule(std::string_view field) {
    if (field == "TrainsCount" || field == "StationsCount") return Rule{Type::Int, 1, 5};
    if (field == "Prestige") return Rule{Type::Int, 0, rules::kPrestigeCap};
    return std::nullopt;
}

std::optional<Rule> RuleFor(std::string_view key) {
    static constexpr std::pair<std::string_view, Rule> kFixed[] = {
        {Gems, kCount},
        {Level, Rule{Type::Int, 1, kMaxSavedLevel}},
        {LevelUp, kFlag},
        // 1 + 0.02 per prestige, and there are at most 13 prestiges on each of the 60 lines.
        {OverallProfit, Rule{Type::Float, 1, 20}},
        {FirstPrestige, kFlag},
        {WorldCurve, Rule{Type::Float, 0, INFINITY}},
        {InfinityLevel, kCount},
        {InfinityLevelEventsCount, Rule{Type::Int, 0, 5}},
        {GameRated, kFlag},
        {ExitTime, kText},
        {Multiplier, Rule{Type::Float, 0, 3}},
        {MultiplierStartTime, kText},
        {IncomeBonusRvTime, kFiniteFloat},
        {TrainUnlocked, kFlag},
        {GemTrainCity, Rule{Type::Int, -1, kCities - 2}},  // -1 before the first leg, then stops 0 to 10
        {GemTrainTime, Rule{Type::Float, 0, INFINITY}},
        {TrainLastTime, kText},
        {Tutorial0, kFlag},
        {Tutorial1, kFlag},
        {Tutorial2, Rule{Type::Int, 0, 2}},
        {Music, kFlag},
        {Sounds, kFlag},
        {Vibrations, kFlag},
        {Notifications, kFlag},
        {LocalizationLanguage, kText},
        {ArabicLocalisation, kText},
        {KoreanLocalisation, kText},
        {PortugueseLocalisation, kText},
        {RussianLocalisation, kText},
        {SpanishLocalisation, kText},
        {SimplChineseLocalisation, kText},
        {TradChineseLocalisation, kText},
        {RemoteMoneyMult, kFiniteFloat},  // as the remote tuning stores it, 0 when unreadable
        {TrainsSpeedMult, kFiniteFloat},
        {AdDelay, kFiniteFloat},
        {PrevScene, Rule{Type::Int, 2, kCities + 1}},  // the city scenes' build indexes
        {PrestigeCorrect, kFlag},
        {NewMoneySystem, kFlag},
        {BatterySaver, kFlag},
    };
    for (const auto& [name, rule] : kFixed)
        if (key == name) return rule;

    std::string_view rest = key;
    if (TakePrefix(rest, "World-")) {
        const auto w = TakeIndex(rest);
        if (!w || *w < 0 || *w >= kCities || !TakePrefix(rest, ",")) return std::nullopt;
        if (TakePrefix(rest, "Trail-")) {
            const auto t = TakeIndex(rest);
            if (!t || *t < 0 || *t >= kLinesPerCity || !TakePrefix(rest, ",")) return std::nullopt;
            return LineRule(rest);
        }
        if (TakePrefix(rest, "Building")) {
            const auto j = TakeIndex(rest);
            return j && *j >= 0 && rest.empty() ? std::optional<Rule>(kFlag) : std::nullopt;
        }
        return CityRule(rest);
    }
    if (TakePrefix(rest, "XP")) {
        const auto k = TakeIndex(rest);
        if (!k || *k < 0 || *k >= kXpGroups || !rest.empty()) return std::nullopt;
        Rule xp{Type::Int, 0, 999};
        xp.levelUpText = true;
        return xp;
    }
    if (TakePrefix(rest, "Mission")) {
        const auto i = TakeIndex(rest);
        if (!i || *i < 0 || *i >= kMissionSlots) return std::nullopt;
        if (rest.empty()) return Rule{Type::Int, -1, kIntMax};  // -1: not yet assigned
        if (rest == ",Value") return Rule{Type::Float, 0, INFINITY};
        return std::nullopt;
    }
    if (TakePrefix(rest, "Money")) {
        // The old cash groups: the boot's conversion copes with any number in them.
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
    if (value.type != rule.type) {
        if (rule.levelUpText && value.type == Type::Text && value.text == "0") return std::nullopt;
        return std::string("should be ") + TypeName(rule.type) + " but is " + TypeName(value.type);
    }
    double number = 0;
    if (value.type == Type::Int) number = value.i;
    if (value.type == Type::Float) {
        if (!std::isfinite(value.f)) return std::string("is not a finite number");
        number = value.f;
    }
    if (value.type != Type::Text && (number < rule.min || number > rule.max)) {
        auto bound = [](double b) { return std::to_string(static_cast<int64_t>(b)); };
        return "is outside what play can reach (" +
               (std::isinf(rule.max)
                    ? "at least " + bound(rule.min)
                    : (std::isinf(rule.min) ? "at most " : bound(rule.min) + " to ") + bound(rule.max)) +
               ")";
    }
    return std::nullopt;
}

std::optional<std::string> BalanceProblem(const store::StoredValue& value) {
    if (value.type != Type::Text) return std::string("should be a text but is ") + TypeName(value.type);
    if (value.text.empty() || value.text.size() > kMaxBalanceDigits)
        return "is " + std::to_string(value.text.size()) + " characters long, not a balance of 1 to " +
               std::to_string(kMaxBalanceDigits) + " digits";
    if (value.text.find_first_not_of("0123456789") != std::string::npos)
        return std::string("is not a balance (digits only, never below zero)");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ProblemWith(std::string_view key, const store::StoredValue& value) {
    if (key == Money) return BalanceProblem(value);
    if (const auto rule = RuleFor(key)) return Problem(*rule, value);
    return std::nullopt;
}

size_t SetAsideDamagedValues(store::SaveStore& store) {
    size_t count = 0;
    const bool prestigeCapped = store.GetInt(PrestigeCorrect, 0) == 1;
    for (const auto& [key, value] : store.Snapshot()) {
        std::optional<std::string> problem;
        if (key == Money) {
            problem = BalanceProblem(value);
        } else if (const auto rule = RuleFor(key)) {
            // A save whose prestige cap has not run yet may hold more: the boot caps it.
            if (rule->max == rules::kPrestigeCap && key.ends_with(",Prestige") && !prestigeCapped &&
                value.type == Type::Int && value.i > rules::kPrestigeCap)
                continue;
            problem = Problem(*rule, value);
        }
        if (!problem) continue;
        store.SetAside(key, *problem);
        ++count;
    }
    return count;
}

}  // namespace quill::keys
