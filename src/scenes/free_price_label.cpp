/** @file free_price_label.cpp A gem price that reads "FREE" while it costs nothing. */
#include "scenes/free_price_label.h"

namespace quill::scenes {

void FreePriceLabel::LateUpdate() {
    if (!price) return;
    const bool free = price->text == "0" || price->text == kFreeText;
    if (free) price->text = kFreeText;
    if (gemIcon && gemIcon->activeSelf() == free) gemIcon->SetActive(!free);
}

}  // namespace quill::scenes
