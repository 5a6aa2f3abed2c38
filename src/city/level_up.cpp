/** @file level_up.cpp The experience bar, the level-up window and its claim, the level hints and the
 * upgrade counter. */
#include "city/level_up.h"

#include <algorithm>
#include <string>

#include "city/rate_prompt.h"
#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "platform/engine/game_object.h"
#include "platform/l10n/localized_text.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quill {
namespace level_up {
float XpProgress::Fraction() const {
    if (required <= 0) return 1.0f;
    return static_cast<float>(held) / static_cast<float>(required);
}

XpProgress ReadXpProgress(int32_t level) {
    const MoneyValue r = CostsData::RequiredXP(level);
    XpProgress p;
    p.required = r.value;
    p.held = save::XpGroupAt(r.rank);
    // Groups below the threshold's rank are ignored.
    int32_t counted = r.rank;
    if (r.value > 999) {
        p.held += static_cast<int64_t>(save::XpGroupAt(r.rank + 1)) * 1000;
        counted = r.rank + 1;
    }
    // Experience in a group above those counted is more than the threshold: a large payment at a
    // higher rank (the earnings of a time away, another city's income) fills the bar rather than
    // leaving it where the counted groups' remainders say.
    for (int32_t k = std::max(counted + 1, 0); k < kClearedXpGroups; ++k) {
        if (save::XpGroupAt(k) > 0) {
            p.held = std::max<int64_t>(p.held, p.required);
            break;
        }
    }
    return p;
}

void ClearXpGroups() {
    // As text, as the game always has: the groups read as 0 all the same.
    auto& store = store::Active();
    for (int32_t k = 0; k < kClearedXpGroups; ++k) store.SetString(keys::Xp(k), "0");
}

}  // namespace level_up

namespace {

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }

}  // namespace

void LevelUp::Create() {
    // The bar as the stored experience fills it; a full one is the level-up button at once.
    UpdateXP();
    save::Write(save::Game().player.LevelUp, 0);  // the next coin event sets it again while the bar is full
    xpTextValue = save::Game().player.Level.value_or(1);
    RetranslateXpText();
}

void LevelUp::RetranslateXpText() {
    if (!xpText) return;
    // Bound to its term on the caption's own object, so a change of language re-renders it too.
    engine::GameObject& caption = xpText->gameObject();
    auto* label = caption.GetComponent<l10n::LocalizedText>();
    if (!label) label = &caption.AddComponent<l10n::LocalizedText>();
    label->SetTerm(std::string(kLevelCaptionTerm), {{"level", std::to_string(xpTextValue)}});
}

void LevelUp::UpdateXP() {
    save::Player& player = save::Game().player;
    const int32_t level = player.Level.value_or(1);
    const level_up::XpProgress progress = level_up::ReadXpProgress(level);
    if (xpSlider) xpSlider->fillAmount = progress.Fraction();
    if (!progress.Full()) return;
    save::Write(player.LevelUp, 1);
    // The cue sounds once, when the bar turns into the button.
    if (Shown(xpSliderGO)) hub::PlaySound(SoundCue::LevelUpSound);
    Show(xpSliderGO, false);
    Show(xpLevelUpgBut, true);
    if (level == 1) Show(LevelUpTutorial, true);
}

void LevelUp::ShowLevelUpWindow() {
    hub::PlaySound(SoundCue::ClickSound);
    const MoneyValue bonus = CostsData::LevelUpBonus(save::Game().player.Level.value_or(1));
    if (LevelUpBonusText) LevelUpBonusText->text = CostsData::MoneyToString(bonus);
    if (GetXpBonusSub) {
        GetXpBonusSub->text = CostsData::MoneyToString(UiManager::GetMultipliedMoney(bonus, 3));
        Show(GetXpBonusSub->gameObject().parent(), true);
    }
    Show(LevelUpWindow, true);
}

void LevelUp::LevelUpButFunc(int32_t Multiplier) {
    // The claim button sits in the window, which the claim closes: a second press in the same
    // frame (or a call once it closed) must not pay twice nor skip a level.
    if (LevelUpWindow && !LevelUpWindow->activeSelf()) return;
    hub::AddMissionPoint(MissionType::LevelUp, 1.0f);
    hub::PlaySound(SoundCue::ClickSound);
    const int32_t level = save::Game().player.Level.value_or(1);
    const MoneyValue bonus = CostsData::LevelUpBonus(level);
    if (UiManager* wallet = UiManager::instance.Get()) {
        const int64_t paid = static_cast<int64_t>(bonus.value) * Multiplier;
        // Cash only: a reward, not income, so no experience.
        if (paid >= INT32_MIN && paid <= INT32_MAX)
            wallet->AddCoinFunc(static_cast<int32_t>(paid), bonus.rank, false);
        else
            wallet->AddCoinFunc(UiManager::GetMultipliedMoney(bonus, Multiplier), false);
    }
    const int32_t next = level + 1;
    save::Game().player.Level = next;
    xpTextValue = next;
    RetranslateXpText();
    UpdateXP();
    AnalyticsEvents::ReportLevelAchieved(next);
    StartEmptyLevel(next);
    ratePrompt_.OpenIfDue(next);
}

void LevelUp::SetLevelTest(int32_t level) {
    save::Game().player.Level = level;
    xpTextValue = level;
    RetranslateXpText();
    UpdateXP();
    StartEmptyLevel(level);
}

void LevelUp::StartEmptyLevel(int32_t level) {
    Show(xpSliderGO, true);
    Show(xpLevelUpgBut, false);
    Show(LevelUpWindow, false);
    level_up::ClearXpGroups();
    if (xpSlider) xpSlider->fillAmount = 0.0f;
    save::Write(save::Game().player.LevelUp, 0);
    if (Shown(LevelUpTutorial)) Show(LevelUpTutorial, false);
    // Nothing hides the world map hint again while the scene lives.
    if (level == level_up::kWorldMapHintLevel) Show(WorldMapTutorial, true);
}

void LevelUp::InfinityLevelEvent(const MoneyValue& /*Cost: not used*/) {
    save::Player& player = save::Game().player;
    if (player.InfinityLevel_EventsCount != 5) {
        ++player.InfinityLevel_EventsCount;
        return;
    }
    ++player.InfinityLevel;
    player.InfinityLevel_EventsCount = 0;
}

}  // namespace quill
