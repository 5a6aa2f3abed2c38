/** @file money_balance_text.cpp CostsData::GetMoneyString, the short text of the stored cash balance. */
#include "economy/costs_data.h"
#include "platform/store/save_store.h"

namespace quill {

// The balance's text as the save holds it: a text that is not a number is shown as it is.
std::string CostsData::GetMoneyString() { return MoneyStringOf(store::Active().GetString("Money", "0")); }

}  // namespace quill
