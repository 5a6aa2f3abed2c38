/** @file rate_prompt.cpp The rate prompt's buttons: rating opens the store page set in the settings. */
#include "city/rate_prompt.h"

#include "city/game_canvas.h"
#include "core/save_keys.h"
#include "platform/device/link_opener.h"
#include "platform/device/store_page.h"
#include "platform/engine/game_object.h"
#include "platform/store/save_store.h"

namespace quill {

bool rate_prompt::GameRated() { return store::Active().GetInt(keys::GameRated, 0) == 1; }

bool rate_prompt::Due(int32_t newLevel) {
    return newLevel % 4 == 0 && store::Active().GetInt(keys::GameRated, 0) == 0;
}

void GameCanvas::RateBut() {
    store::Active().SetInt(keys::GameRated, 1);
    if (const std::string& link = device::StorePageLink(); !link.empty()) device::OpenLink(link);
    if (RateWindow) RateWindow->SetActive(false);
}

void GameCanvas::CloseRateWindow() {
    if (RateWindow) RateWindow->SetActive(false);
}

}  // namespace quill
