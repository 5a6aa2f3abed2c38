/** @file button_setup.cpp Price texts and the affordable and unaffordable looks of buy buttons. */
#include "economy/button_setup.h"

#include <spdlog/spdlog.h>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

namespace quill {

namespace {
constexpr engine::Color kWhite{255, 255, 255, 255};
}  // namespace

void ButtonSetup::UpdatePrice(int32_t price) {
    if (!isGemsNeeded) spdlog::error("Use of money in gems function");
    if (changeButtonText) {
        if (ui::Text* t = PriceText.Get()) t->text = CostsData::MoneyToString(price);
    }
    if (isGemsNeeded && save::Game().player.Gems < price)
        SetDisabledLook();
    else
        SetActiveLook();
}

void ButtonSetup::UpdatePrice(MoneyValue price) {
    if (isGemsNeeded) spdlog::error("Use of gems in money function");
    if (changeButtonText) {
        if (ui::Text* t = PriceText.Get()) t->text = CostsData::MoneyToString(price);
    }
    if (!isGemsNeeded && UiManager::IsMoreThenMoney(price))
        SetDisabledLook();
    else
        SetActiveLook();
}

void ButtonSetup::UpdateWithStartPrice() { UpdatePrice(startPrice); }

void ButtonSetup::SetTextColors(engine::Color color) {
    if (ui::Text* t = ButtonNameText.Get()) t->color = color;
    if (ui::Text* t = PriceText.Get()) t->color = color;
}

void ButtonSetup::SetDisabledLook() {
    SetTextColors(DisabledTextColor);
    ui::Button* b = Button.Get();
    if (!b) {
        spdlog::error("A price button on \"{}\" has no button", gameObject().name);
        return;
    }
    // The image's own colour, not the button's state tint: the state tint is multiplied on top.
    if (ui::Image* img = b->TargetImage()) img->color = kWhite;
    b->SetInteractable(false);
}

void ButtonSetup::SetActiveLook() {
    SetTextColors(ActiveTextColor);
    ui::Button* b = Button.Get();
    if (!b) {
        spdlog::error("A price button on \"{}\" has no button", gameObject().name);
        return;
    }
    if (ui::Image* img = b->TargetImage()) img->color = StartButColor;
    b->SetInteractable(true);
}

void ButtonSetup::Subscribe() {
    UiManager* wallet = UiManager::instance.Get();
    if (!wallet || subscribedTo_) return;
    engine::Listen<&ButtonSetup::UpdateWithStartPrice>(wallet->AddCoinAction, this);
    subscribedTo_ = wallet;
}

void ButtonSetup::Unsubscribe() {
    if (UiManager* wallet = subscribedTo_.Get())
        engine::Unlisten<&ButtonSetup::UpdateWithStartPrice>(wallet->AddCoinAction, this);
    subscribedTo_.Reset();
}

void ButtonSetup::Start() {
    started_ = true;
    if (startPrice == 0) return;
    Subscribe();
    UpdatePrice(startPrice);
}

void ButtonSetup::OnEnable() {
    // A fixed-price button shown again (a window reopened) listens again and is brought up to
    // date at once: a stale usable look would let the player spend gems they do not have.
    if (!started_ || startPrice == 0) return;
    Subscribe();
    UpdatePrice(startPrice);
}

void ButtonSetup::OnDisable() {
    if (startPrice != 0) Unsubscribe();
}

}  // namespace quill
