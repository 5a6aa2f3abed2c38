/** @file rate_prompt.cpp The rate prompt's buttons: rating opens the store page set in the settings. */
#include "city/rate_prompt.h"

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "platform/device/link_opener.h"
#include "platform/device/store_page.h"
#include "platform/engine/game_object.h"

namespace quill {

bool RatePrompt::GameRated() { return save::Game().player.GameRated == 1; }

bool RatePrompt::Due(int32_t newLevel) { return newLevel % 4 == 0 && save::Game().player.GameRated == 0; }

void RatePrompt::OpenIfDue(int32_t newLevel) {
    if (Due(newLevel) && RateWindow) RateWindow->SetActive(true);
}

void RatePrompt::RateBut() {
    save::Game().player.GameRated = 1;
    if (const std::string& link = device::StorePageLink(); !link.empty()) device::OpenLink(link);
    if (RateWindow) RateWindow->SetActive(false);
}

void RatePrompt::CloseRateWindow() {
    if (RateWindow) RateWindow->SetActive(false);
}

}  // namespace quill
