/** @file game_canvas.cpp The city HUD: its creation, money displays and the three city upgrades. */
#include "city/game_canvas.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "economy/button_setup.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/trails_manager.h"
#include "lines/trails_mask.h"
#include "platform/device/float_chars.h"
#include "platform/engine/game_object.h"
#include "platform/engine/process_values.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace quill {

namespace {

// Back to the program-start values with every other process-wide value.
[[maybe_unused]] const bool gameCanvasResetRegistered =
    engine::ProcessValues::Register([] { GameCanvas::instance.Reset(); });

/** The current city's saved upgrade levels (a city outside the game reads as a new one). */
const save::City& SavedCity() { return save::CityAt(run.worldInd); }
// May give null, so each buy function checks the pointer before it writes the new level.
save::City* EditSavedCity() { return save::EditCity(run.worldInd); }

void Hide(const UpgradeBut& but) {
    if (but.upgradeBut) but.upgradeBut->gameObject().SetActive(false);
}

// Writes only on a difference, because UpdateUpgButtons comes here with every coin change while
// the texts seldom differ.
void SetValue(const UpgradeBut& but, const std::string& text) {
    if (but.value && but.value->text != text) but.value->text = text;
}

// Unlike SetValue this compares nothing: the button gets its price at every refresh, also when the
// remembered price is unchanged.
void SetPrice(const UpgradeBut& but, MoneyValue price) {
    if (but.upgradeBut) but.upgradeBut->UpdatePrice(price);
}

/**
 * The wallet that can pay `price`, or null. The buy buttons are disabled while the balance is
 * short, but a press and a refresh can meet in one frame: a buy never takes the balance below zero.
 */
UiManager* WalletThatCovers(MoneyValue price) {
    // With no wallet in the scene nothing can be bought: null stops the buy function before it
    // charges, counts a mission point or raises a level.
    UiManager* wallet = UiManager::instance.Get();
    if (!wallet || UiManager::IsMoreThenMoney(price)) return nullptr;
    return wallet;
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------

void GameCanvas::Awake() {
    // UpdateCoins below also runs the experience bar, upgrade buttons and gems, so
    // levelUp.UpdateXP is reached once before levelUp.Create.
    instance = this;
    hub::AttachHud(this);
    UpdateCoins();
    UpdateGems();
    UpdateOverallProfit();
    UpdateButtonsForBanner();
    UpdateUpgButtons();
    levelUp.Create();
}

void GameCanvas::OnEnable() {
    // The listener lives only while the HUD is enabled: OnDisable removes the same method and
    // object, and an edit to one call must be made in the other.
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Listen<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
    bonuses.OnEnable();
    shopMultiplier.UpdateMultiplierLock();
    videoBoost.OnEnable();
}

void GameCanvas::OnDisable() {
    if (UiManager* wallet = UiManager::instance.Get())
        engine::Unlisten<&GameCanvas::UpdateCoins>(wallet->AddCoinAction, this);
    videoBoost.OnDisable();
    bonuses.OnDisable();
}

void GameCanvas::Update() {
    bonuses.Update();
    videoBoost.Update();
    shopMultiplier.Update();
}

// --- Money displays --------------------------------------------------------------------------

void GameCanvas::UpdateCoins() {
    // Every display that can change with the balance is refreshed from here, so one coin event is
    // enough for all of them.
    if (MoneyText) MoneyText->text = CostsData::GetMoneyString();
    UpdateXP();
    UpdateUpgButtons();
    UpdateGems();
}

void GameCanvas::UpdateGems() {
    if (GemsText) GemsText->text = CostsData::MoneyToString(save::Game().player.Gems);
}

// The factor is profit times shop multiplier, doubled. With profit 1.02 and no multiplier it is
// 2.04, shown as "x2.04"; with profit 1.1 and multiplier 2 it is 4.4. The run's value is written
// even when the HUD has no badge text.
void GameCanvas::UpdateOverallProfit() {
    const save::SavedGame& game = save::Game();
    const float p = game.player.OverallProfit;
    const float m = game.timers.Multiplier;
    run.OveralProfitBonus = p;
    // A multiplier of 0 stands for none; multiplying by it would wipe out the whole factor.
    if (m != 0.0f) run.OveralProfitBonus = p * m;
    // Tested on the stored values before the doubling: profit 1 without a multiplier sums to 1 and
    // hides the badge, although the factor itself becomes 2.
    const bool badge = p + m != 1.0f;
    run.OveralProfitBonus = run.OveralProfitBonus * 2.0f;
    if (OverallProfitText) {
        OverallProfitText->text = ProfitBadgeText(run.OveralProfitBonus);
        if (engine::GameObject* holder = OverallProfitText->gameObject().parent()) holder->SetActive(badge);
    }
}

std::string GameCanvas::ProfitBadgeText(float bonus) {
    // In single precision, as the factor itself is: 2.04f × 100 gives exactly 204.
    const float scaled = bonus * 100.0f;
    // Only a damaged "OverallProfit" goes beyond what 64 bits hold; it shows as the largest figure.
    constexpr float kLimit = 9.0e18f;
    // Casting a float that is out of range or not a number to an integer is undefined in C++, so
    // those cases are sorted out before the cast. A value that is not finite gives 0 and reads
    // "x0".
    const int64_t hundredths = !std::isfinite(scaled) ? 0
                               : scaled >= kLimit     ? static_cast<int64_t>(kLimit)
                               : scaled <= -kLimit    ? -static_cast<int64_t>(kLimit)
                                                      : static_cast<int64_t>(scaled);
    // The sign is taken off first because integer division would lose it: -50 / 100 is 0, yet the
    // text must be "x-0.5".
    const int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::string text = std::string(hundredths < 0 ? "x-" : "x") + std::to_string(magnitude / 100);
    const int64_t cents = magnitude % 100;
    // 204 leaves 4, which gives ".0" and then "4"; 440 leaves 40, which gives ".4" and stops; 200
    // leaves nothing and stays "x2".
    if (cents != 0) {
        text += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) text += std::to_string(cents % 10);
    }
    return text;
}

// --- The city upgrades -----------------------------------------------------------------------

std::string GameCanvas::SpeedValueText(int32_t level) {
    // Level 1 gives 1, level 2 gives 1.5 and level 23 gives 12. The level becomes a float before
    // the subtraction, so even the lowest integer cannot overflow.
    const float factor = (static_cast<float>(level) - 1.0f) * 0.5f + 1.0f;
    char digits[32];
    // The shortest text that reads back as the same float: 1.5, 12, 0.5.
    const auto end = device::FloatToChars(digits, digits + sizeof digits, factor).ptr;
    // The conversion writes no terminating zero, so the string is built from the end pointer it
    // returns.
    return std::string(digits, end) + "x";
}

void GameCanvas::UpdateUpgButtons() {
    const int32_t lp = SavedCity().IncomeMultiplier;
    const int32_t ls = SavedCity().Speed;
    const int32_t lt = SavedCity().Tracks;
    // The same formula as in SpeedValueText; the two must change together, or the button shows
    // another speed than the run uses.
    run.SpeedMultiplaier = (static_cast<float>(ls) - 1.0f) * 0.5f + 1.0f;
    // The income multiplier is the level itself: level 3 pays three times.
    run.IncomeMultiplaier = static_cast<float>(lp);

    // The balance changes every frame, the levels and prices seldom: each button's texts and price
    // (CostsData::PriceUpgPrice and the others) are made again only when what they come from changed.
    const formula::PriceFactors f = formula::PriceFactors::Stored();
    const int32_t w = run.worldInd;
    auto shown = [&](UpgradeShown& memo, int32_t level, auto valueText, auto formula) -> const UpgradeShown& {
        // The floats are compared by their bits: a value that is not a number never equals itself
        // and would force a rebuild at every call.
        const std::array<uint32_t, 4> inputs{std::bit_cast<uint32_t>(f.worldCurve),
                                             std::bit_cast<uint32_t>(f.overallProfit),
                                             static_cast<uint32_t>(w), static_cast<uint32_t>(level)};
        // The valid flag is needed because a fresh entry holds all-zero inputs, which a real set
        // of inputs could match.
        if (!memo.valid || memo.inputs != inputs)
            memo = {inputs, valueText(level), formula(f, w, level), true};
        // The reference points into upgradesShown_, so it stays good for the rest of this function
        // without copying the text.
        return memo;
    };
    const UpgradeShown& price = shown(
        upgradesShown_[0], lp, [](int32_t l) { return "$ x" + std::to_string(l); },
        &CostsData::PriceUpgPriceFor);
    const UpgradeShown& speed = shown(upgradesShown_[1], ls, &SpeedValueText, &CostsData::SpeedUpgPriceFor);
    // The "/5" repeats kLastTracksLevel by hand; change both together.
    const UpgradeShown& tracks = shown(
        upgradesShown_[2], lt, [](int32_t l) { return std::to_string(l) + "/5"; },
        &CostsData::TracksUpgPriceFor);
    SetValue(priceUpgBut, price.value);
    SetValue(speedUpgBut, speed.value);
    SetValue(tracksUpgBut, tracks.value);

    SetPrice(priceUpgBut, price.price);
    SetPrice(speedUpgBut, speed.price);
    SetPrice(tracksUpgBut, tracks.price);

    // At or above the last level, so a saved level that is too high hides its button too.
    if (lp >= kLastPriceLevel) Hide(priceUpgBut);
    if (ls >= kLastSpeedLevel) Hide(speedUpgBut);
    if (lt >= kLastTracksLevel) Hide(tracksUpgBut);
}

// The level is read once: it selects the price, and the same number plus one is saved. At level 3
// the player pays the level 3 price and the city goes to 4.
void GameCanvas::PriceUpgButFunc() {
    const int32_t level = SavedCity().IncomeMultiplier;
    // The hidden button is not the only guard: a call at the last level ends here before any
    // charge.
    if (level >= kLastPriceLevel) return;
    const MoneyValue price = CostsData::PriceUpgPrice(level);
    UiManager* wallet = WalletThatCovers(price);
    if (!wallet) return;
    wallet->RemoveCoinFunc(price);
    hub::AddMissionPoint(MissionType::UpgradePrice, 1.0f);
    // One purchase counts for three mission types; this one is shared with SpeedUpgButFunc.
    hub::AddMissionPoint(MissionType::UpgradePriceOrSpeed, 1.0f);
    hub::AddMissionPoint(MissionType::Upgrade, 1.0f);
    hub::PlaySound(SoundCue::MoneyUpSound);
    if (Buildings* buildings = Buildings::instance.Get()) buildings->AddBuildingPoint();
    if (save::City* city = EditSavedCity()) city->IncomeMultiplier = level + 1;
    // Must follow the saved level, since the refresh reads the level, multiplier and next price
    // back from the saved city.
    UpdateUpgButtons();
    InfinityLevelEvent(price);
}

// Follows the steps of PriceUpgButFunc on the city's Speed, with its own mission type, sound and
// last level.
void GameCanvas::SpeedUpgButFunc() {
    const int32_t level = SavedCity().Speed;
    if (level >= kLastSpeedLevel) return;
    const MoneyValue price = CostsData::SpeedUpgPrice(level);
    UiManager* wallet = WalletThatCovers(price);
    if (!wallet) return;
    wallet->RemoveCoinFunc(price);
    hub::AddMissionPoint(MissionType::UpgradeSpeed, 1.0f);
    hub::AddMissionPoint(MissionType::UpgradePriceOrSpeed, 1.0f);
    hub::AddMissionPoint(MissionType::Upgrade, 1.0f);
    hub::PlaySound(SoundCue::SpeedSound);
    if (Buildings* buildings = Buildings::instance.Get()) buildings->AddBuildingPoint();
    if (save::City* city = EditSavedCity()) city->Speed = level + 1;
    UpdateUpgButtons();
    InfinityLevelEvent(price);
}

void GameCanvas::TracksUpgButFunc() {
    hub::PlaySound(SoundCue::BuildSound);  // also when the press is refused: lines come one at a time
    const int32_t level = SavedCity().Tracks;
    if (level >= kLastTracksLevel) return;
    // No purchase while the mask's animation plays, so nothing is charged for a line that cannot
    // start yet.
    if (const TrailsMask* mask = TrailsMask::instance.Get(); mask && mask->animPlaying) return;
    const MoneyValue price = CostsData::TracksUpgPrice(level);
    UiManager* wallet = WalletThatCovers(price);
    if (!wallet) return;
    wallet->RemoveCoinFunc(price);
    hub::AddMissionPoint(MissionType::BuildTracks, 1.0f);
    hub::AddMissionPoint(MissionType::Upgrade, 1.0f);
    if (Buildings* buildings = Buildings::instance.Get()) buildings->AddBuildingPoint();
    // The new level is saved before AddTrail runs, so whatever reads the city from there on finds
    // the added line counted.
    if (save::City* city = EditSavedCity()) city->Tracks = level + 1;
    if (TrailsManager* lines = TrailsManager::instance.Get()) lines->AddTrail();
    UpdateUpgButtons();
    InfinityLevelEvent(price);
}

void GameCanvas::UpdateButtonsForBanner() {
    if (ButtonsWithoutBanner) ButtonsWithoutBanner->SetActive(true);
    if (BottomContainerRT) BottomContainerRT->anchoredPosition = {0.0f, kBottomContainerY};
}

// --- Scene changes and times -----------------------------------------------------------------

void GameCanvas::ChangeScene(int32_t SceneInd) { scene_flow::ChangeScene(SceneInd); }

void GameCanvas::ChangeScene(std::string_view SceneName) { scene_flow::ChangeScene(SceneName); }

std::string GameCanvas::SecondsToTimeFormat(int32_t seconds) {
    // A countdown that has run past zero shows zero rather than a minus sign in a two-digit field.
    const int32_t s = seconds < 0 ? 0 : seconds;
    // The remainder of the hour keeps minutes within 0 to 59, so each field fits two digits: 3599
    // gives "59:59" and 3600 gives "00:00".
    const int32_t minutes = s % 3600 / 60;
    const int32_t rest = s % 60;
    std::string text(5, '0');
    text[0] = static_cast<char>('0' + minutes / 10);
    text[1] = static_cast<char>('0' + minutes % 10);
    text[2] = ':';
    text[3] = static_cast<char>('0' + rest / 10);
    text[4] = static_cast<char>('0' + rest % 10);
    return text;
}

}  // namespace quill
