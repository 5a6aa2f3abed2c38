/** @file saved_value_rules.cpp Every stored value checked once against its key's rule when the save is
 * opened. */
#include "economy/saved_value_rules.h"

#include "core/game_rules.h"
#include "core/save_keys.h"
#include "platform/store/field_table.h"

namespace quill::keys {

std::optional<std::string> ProblemWith(std::string_view key, const store::StoredValue& value) {
    if (const store::ValueRule* rule = save::RuleFor(key)) return store::ProblemWith(*rule, value);
    return std::nullopt;
}

size_t SetAsideDamagedValues(store::SaveStore& store) {
    size_t count = 0;
    const bool prestigeCapped = store.GetInt(PrestigeCorrect, 0) == 1;
    for (const auto& [key, value] : store.Snapshot()) {
        const store::ValueRule* rule = save::RuleFor(key);
        if (!rule) continue;
        // A save whose prestige cap has not run yet may hold more: the boot caps it.
        if (rule->max == rules::kPrestigeCap && key.ends_with(",Prestige") && !prestigeCapped &&
            value.type == store::StoredValue::Type::Int && value.i > rules::kPrestigeCap)
            continue;
        if (const auto problem = store::ProblemWith(*rule, value)) {
            store.SetAside(key, *problem);
            ++count;
        }
    }
    return count;
}

}  // namespace quill::keys
