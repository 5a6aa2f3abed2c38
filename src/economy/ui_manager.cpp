/** @file ui_manager.cpp The wallet: balance, experience and gems, the coin event, other cities' income. */
#include "economy/ui_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/analytics_services.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/return_reminders.h"
#include "economy/saved_value_rules.h"
#include "platform/device/app_window.h"
#include "platform/device/locale.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/process_values.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/notify/local_notifications.h"
#include "platform/store/save_store.h"

namespace quill {

const std::array<std::string, rules::kCities> UiManager::cities = [] {
    std::array<std::string, rules::kCities> names;
    for (size_t w = 0; w < names.size(); ++w) names[w] = std::string(kCityNames[w]);
    return names;
}();

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool uiManagerResetRegistered =
    engine::ProcessValues::Register([] { UiManager::instance.Reset(); });

namespace {

/**
 * The balance for changing in place. A balance text that is not a number (only a damaged or
 * hand-edited save holds one) is kept under its own key, and the wallet goes on from zero rather
 * than refusing every payment.
 */
BigInt& EditableBalance(store::SaveStore& store) {
    if (BigInt* b = save::EditBalance(store)) return *b;
    const std::string unreadable = store.GetString(keys::Money);
    spdlog::error(
        "The saved balance \"{}\" is not a number; it is kept under \"{}\" and the balance restarts at 0",
        unreadable.substr(0, 80), keys::MoneyUnreadable);
    store.SetString(keys::MoneyUnreadable, unreadable);
    store.SetString(keys::Money, "0");
    return *save::EditBalance(store);
}

/**
 * A balance never grows longer than the longest balance text a save may hold, so what the wallet
 * writes, the next start loads: the richest balance stays at the largest such number.
 */
void KeepWithinLimit(BigInt& balance) {
    static const BigInt kLargest = BigInt::ParseOrZero(std::string(keys::kMaxBalanceDigits, '9'));
    static const size_t kLargestWords = mpz_size(kLargest.Raw().get_mpz_t());
    // Counting the machine words first keeps the comparison off the payment path.
    if (mpz_size(balance.Raw().get_mpz_t()) >= kLargestWords && balance > kLargest) balance = kLargest;
}

/** The experience groups one AddXp reads and writes (lo to top) and the amount in three-digit groups. */
struct XpSpan {
    int32_t lo = 0;
    int32_t top = 0;
    int32_t c = 0;
    std::array<int32_t, 4> groups{};  // lowest first: what the three-digit reduction divides off
};

XpSpan SpanOf(int32_t num, int32_t spot) {
    XpSpan s;
    s.groups[0] = num % 1000;
    for (int32_t v = num; v >= 1000;) {
        v /= 1000;
        s.groups[++s.c] = v % 1000;
    }
    s.lo = spot;
    s.top = std::max(spot + 4, spot + s.c + 2);
    return s;
}

/**
 * Adds a span's amount to the groups as stored (stored[0] is group lo): each group carries into
 * the next, the top one is clamped, and a carry beyond it is lost.
 */
void AddToGroups(const XpSpan& s, int32_t* stored) {
    const int32_t n = s.top - s.lo;  // ≤ 7
    std::array<int64_t, 8> b{};
    for (int32_t i = 0; i <= n; ++i) b[i] = stored[i];
    for (int32_t j = 0; j <= s.c; ++j) b[j] += s.groups[j];
    for (int32_t i = 0; i < n; ++i) {
        int64_t& g = b[i];
        if (g >= 1000) {
            b[i + 1] += g / 1000;
            g %= 1000;
        }
        stored[i] = static_cast<int32_t>(std::clamp<int64_t>(g, INT32_MIN, INT32_MAX));
    }
    stored[n] = static_cast<int32_t>(std::clamp<int64_t>(b[n], 0, 999));
}

/**
 * True when an amount of one group (below 1000) lands on group lo without a carry and leaves every
 * other group of its span as it was: no group above 999 to carry and a top group its clamp keeps.
 * Then adding it to group lo is the whole of AddToGroups: the usual station payment.
 */
bool LandsInItsGroup(const XpSpan& s, const int32_t* stored) {
    if (s.c != 0 || stored[0] < 0 || stored[0] + s.groups[0] >= 1000) return false;
    const int32_t n = s.top - s.lo;
    for (int32_t i = 1; i < n; ++i)
        if (stored[i] >= 1000) return false;
    return stored[n] >= 0 && stored[n] <= 999;
}

/** One AddXp: every group from lo to top is read and then written. */
void AddXpTo(std::array<int32_t, keys::kXpGroups>& xp, const XpSpan& s) {
    if (s.lo >= 0 && s.top < static_cast<int32_t>(xp.size())) {
        int32_t* groups = &xp[static_cast<size_t>(s.lo)];
        if (LandsInItsGroup(s, groups))
            groups[0] += s.groups[0];
        else
            AddToGroups(s, groups);
        return;
    }
    // Ranks beyond any city's reach: the groups outside the fifty saved ones are keys of their own.
    store::SaveStore& store = store::Active();
    std::array<int32_t, 8> stored{};
    for (int32_t k = s.lo; k <= s.top; ++k) stored[k - s.lo] = store.GetInt(keys::Xp(k), 0);
    AddToGroups(s, stored.data());
    for (int32_t k = s.lo; k <= s.top; ++k) store.SetInt(keys::Xp(k), stored[k - s.lo]);
}

/** Cash into the balance of store's game (AddCoinFunc, RemoveCoinFunc). */
void PayCash(store::SaveStore& store, int32_t num, int32_t spot, bool negate) {
    BigInt& balance = EditableBalance(store);
    balance.AddScaled(num, spot, negate);
    KeepWithinLimit(balance);
}

/** Experience into the groups of store's game, unless a level-up waits (AddXp). */
void PayXp(store::SaveStore& store, int32_t num, int32_t spot) {
    save::Player& player = save::GameOf(store).player;
    if (player.LevelUp == 1) return;
    AddXpTo(player.XP, SpanOf(num, spot));
}

}  // namespace

UiManager::UiManager() = default;

UiManager::~UiManager() = default;

// --- Wallet ----------------------------------------------------------------------------------

void UiManager::AddCoinFunc(int32_t num, int32_t spot, bool /*addXP: has no effect*/) {
    PayCash(store::Active(), num, spot, false);
    CallCoinAction = true;
}

void UiManager::RemoveCoinFunc(int32_t num, int32_t spot) {
    PayCash(store::Active(), num, spot, /*negate=*/true);
    CallCoinAction = true;
}

void UiManager::AddXp(int32_t num, int32_t spot) {
    if (save::Game().player.LevelUp == 1) return;
    PayXp(store::Active(), num, spot);
    CallCoinAction = true;
}

void UiManager::AddIncome(MoneyValue income, int64_t times) {
    if (times <= 0) return;
    CallCoinAction = true;  // AddCoinFunc sets it whatever the level-up state
    store::SaveStore& store = store::Active();
    if (times == 1) {  // the usual departure
        PayCash(store, income.value, income.rank, false);
        PayXp(store, income.value, income.rank);
        return;
    }
    const int64_t maxChunk = income.value > 0 ? INT32_MAX / income.value : 1;
    for (int64_t left = times; left > 0;) {
        const int64_t chunk = std::min(left, std::max<int64_t>(1, maxChunk));
        const int32_t value = static_cast<int32_t>(income.value * chunk);
        PayCash(store, value, income.rank, false);
        PayXp(store, value, income.rank);
        left -= chunk;
    }
}

void UiManager::AddGemsFunc(int32_t AddNumber) {
    int32_t& gems = save::Game().player.Gems;
    gems = static_cast<int32_t>(static_cast<uint32_t>(gems) + static_cast<uint32_t>(AddNumber));
    RaiseCoinEvent();
}

void UiManager::RemoveGemsFunc(int32_t RemoveNumber) {
    int32_t& gems = save::Game().player.Gems;
    gems = static_cast<int32_t>(static_cast<uint32_t>(gems) - static_cast<uint32_t>(RemoveNumber));
    hub::AddMissionPoint(MissionType::SpendGems, static_cast<float>(RemoveNumber));
    RaiseCoinEvent();
}

bool UiManager::IsMoreThenMoney(int32_t num1, int32_t base1) {
    // An unreadable balance reads as zero: nothing is affordable until it is repaired.
    return save::Game().player.Money.CompareScaled(num1, base1) < 0;
}

MoneyValue UiManager::GetMultipliedMoney(int32_t num, int32_t spot, int32_t multiplier) {
    return MultipliedMoney({num, spot}, multiplier);
}

MoneyValue UiManager::GetDividedMoney(MoneyValue Number, MoneyValue Devider) {
    if (ToBigInt(Devider).Sign() == 0) spdlog::error("GetDividedMoney: division by a zero amount");
    return DividedMoney(Number, Devider);
}

// --- Scene flow ------------------------------------------------------------------------------

void UiManager::GoToWorldMap() {
    const auto* scene = gameObject().scene();
    scene_flow::GoToWorldMap(scene ? scene->buildIndex() : engine::Engine::Get().ActiveSceneIndex());
}

// --- Lifecycle -------------------------------------------------------------------------------

void UiManager::Awake() {
    engine::Time::targetFrameRate = 60;
    save::Write(save::Game().World[0].Opened, 1);
    instance = this;
    run.worldInd = sceneWorldInd;
    const auto* scene = gameObject().scene();
    const bool cityScene = !scene || (scene->name() != ShopSceneName && scene->name() != MapSceneName);
    if (engine::Camera* cam = engine::Camera::main.Get(); cam && cityScene) {
        cameraLayoutSize_ = cam->orthographicSize;
        FitCityCamera();
    }
    AnalyticsServices::StartAttribution();
    spdlog::debug("Country LCID {}", device::CurrentLcid());
}

void UiManager::FitCityCamera() {
    engine::Camera* cam = engine::Camera::main.Get();
    if (!cam) return;
    cameraFitAspect_ = engine::Screen::PlayAspect();
    cam->orthographicSize = cameraLayoutSize_ * 0.46f / cameraFitAspect_;
}

void UiManager::OnEnable() { notify::Active().Initialize(/*cancelPending=*/true); }

void UiManager::Start() { FillOtherCityIncome(); }

void UiManager::FillOtherCityIncome() {
    const save::SavedGame& game = save::Game();
    for (int32_t w = 0; w < keys::kCities; ++w) {
        if (game.World[w].Opened == 1 && w != run.worldInd) {
            WorldsRev[w] = CostsData::WorldSecEarnings(w);
            OpenedWorlds = w;
        }
    }
}

void UiManager::PayOtherCities() {
    for (int32_t i = 0; i <= OpenedWorlds && i < static_cast<int32_t>(WorldsRev.size()); ++i) {
        AddCoinFunc(WorldsRev[i], false);
        AddXp(WorldsRev[i]);
    }
}

void UiManager::LateUpdate() {
    if (cameraLayoutSize_ > 0.0f && engine::Screen::PlayAspect() != cameraFitAspect_) FitCityCamera();
    hub::AddMissionPoint(MissionType::PlayTime, engine::Time::deltaTime);
    // Every whole second played pays once, whatever the frame length: a long frame pays each second
    // it covers and keeps the part of a second left over.
    // Counted in double: a float sum of 1/60 s frames drifts by a frame's worth within minutes.
    otherCitiesClock_ += static_cast<double>(engine::Time::deltaTime);
    while (otherCitiesClock_ >= 1.0) {
        PayOtherCities();
        otherCitiesClock_ -= 1.0;
    }
    AddMoneyFromOtherCities = static_cast<float>(otherCitiesClock_);
    if (CallCoinAction) {
        // Cleared first: a change a listener makes is announced next frame, not lost.
        CallCoinAction = false;
        RaiseCoinEvent();
    }
    if (engine::Input::backPressed) device::SendToBackground();
}

void UiManager::OnDisable() { ScheduleReturnReminders(); }

}  // namespace quill
