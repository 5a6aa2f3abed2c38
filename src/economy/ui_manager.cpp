/** @file ui_manager.cpp The wallet: balance, experience and gems, the coin event, other cities' income. */
#include "economy/ui_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "economy/costs_data.h"
#include "economy/return_reminders.h"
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
#include "services/analytics_services.h"

namespace quill {

const std::array<std::string, rules::kCities> UiManager::cities = [] {
    std::array<std::string, rules::kCities> names;
    for (size_t w = 0; w < names.size(); ++w) names[w] = std::string(kCityNames[w]);
    return names;
}();

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool registeredReset =
    engine::ProcessValues::Register([] { UiManager::instance.Reset(); });

namespace {

/**
 * The balance for changing in place. A balance text that is not a number (only a damaged or
 * hand-edited save holds one) is kept under its own key, and the wallet goes on from zero rather
 * than refusing every payment.
 */
BigInt& EditableBalance() {
    auto& store = store::Active();
    if (BigInt* b = store.EditNumber(keys::Money, "0")) return *b;
    const std::string unreadable = store.GetString(keys::Money);
    spdlog::error(
        "The saved balance \"{}\" is not a number; it is kept under \"{}\" and the balance restarts at 0",
        unreadable.substr(0, 80), keys::MoneyUnreadable);
    store.SetString(keys::MoneyUnreadable, unreadable);
    store.SetString(keys::Money, "0");
    return *store.EditNumber(keys::Money, "0");
}

}  // namespace

// --- Wallet ----------------------------------------------------------------------------------

void UiManager::AddCoinFunc(int32_t num, int32_t spot, bool /*addXP: has no effect*/) {
    EditableBalance().AddScaled(num, spot);
    CallCoinAction = true;
}

void UiManager::RemoveCoinFunc(int32_t num, int32_t spot) {
    EditableBalance().AddScaled(num, spot, /*negate=*/true);
    CallCoinAction = true;
}

void UiManager::AddXp(int32_t num, int32_t spot) {
    auto& store = store::Active();
    if (store.GetInt(keys::LevelUp, 0) == 1) return;

    // The amount in three-digit groups, lowest first (what the three-digit reduction divides off).
    std::array<int32_t, 4> groups{};
    int32_t c = 0;
    groups[0] = num % 1000;
    for (int32_t v = num; v >= 1000;) {
        v /= 1000;
        groups[++c] = v % 1000;
    }
    const int32_t lo = spot;
    const int32_t hi = spot + c;
    const int32_t top = std::max(lo + 4, hi + 2);

    auto key = [](int32_t k) -> std::string_view {
        if (k >= 0 && k < keys::kXpGroups) return keys::XpRef(k);
        static thread_local std::string outside;
        outside = keys::Xp(k);
        return outside;
    };
    // Every group from lo to top is read and then written, changed or not: one look-up each.
    std::array<int32_t*, 12> slot{};  // top − lo ≤ 7
    std::array<int64_t, 12> b{};
    for (int32_t k = lo; k <= top; ++k) {
        slot[k - lo] = &store.EditInt(key(k), 0);
        b[k - lo] = *slot[k - lo];
    }
    for (int32_t j = 0; j <= c; ++j) b[j] += groups[j];
    for (int32_t k = lo; k < top; ++k) {
        int64_t& g = b[k - lo];
        if (g >= 1000) {
            b[k - lo + 1] += g / 1000;
            g %= 1000;
        }
        *slot[k - lo] = static_cast<int32_t>(std::clamp<int64_t>(g, INT32_MIN, INT32_MAX));
    }
    *slot[top - lo] = static_cast<int32_t>(std::clamp<int64_t>(b[top - lo], 0, 999));
    CallCoinAction = true;
}

void UiManager::AddGemsFunc(int32_t AddNumber) {
    auto& store = store::Active();
    store.SetInt(keys::Gems, static_cast<int32_t>(static_cast<uint32_t>(store.GetInt(keys::Gems, 0)) +
                                                  static_cast<uint32_t>(AddNumber)));
    RaiseCoinEvent();
}

void UiManager::RemoveGemsFunc(int32_t RemoveNumber) {
    auto& store = store::Active();
    store.SetInt(keys::Gems, static_cast<int32_t>(static_cast<uint32_t>(store.GetInt(keys::Gems, 0)) -
                                                  static_cast<uint32_t>(RemoveNumber)));
    hub::AddMissionPoint(MissionType::SpendGems, static_cast<float>(RemoveNumber));
    RaiseCoinEvent();
}

bool UiManager::IsMoreThenMoney(int32_t num1, int32_t base1) {
    // An unreadable balance reads as zero: nothing is affordable until it is repaired.
    return store::Active().ReadNumber(keys::Money, "0").CompareScaled(num1, base1) < 0;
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
    store::Active().SetInt(keys::CityRef(0, keys::CityField::Opened), 1);
    instance = this;
    worldInd = sceneWorldInd;
    const auto* scene = gameObject().scene();
    const bool cityScene = !scene || (scene->name() != ShopSceneName && scene->name() != MapSceneName);
    if (engine::Camera* cam = engine::Camera::main.Get(); cam && cityScene)
        cam->orthographicSize = cam->orthographicSize * 0.46f / engine::Screen::Aspect();
    AnalyticsServices::StartAttribution();
    spdlog::debug("Country LCID {}", device::CurrentLcid());
}

void UiManager::OnEnable() { notify::Active().Initialize(/*cancelPending=*/true); }

void UiManager::Start() { FillOtherCityIncome(); }

void UiManager::FillOtherCityIncome() {
    auto& store = store::Active();
    for (int32_t w = 0; w < keys::kCities; ++w) {
        if (store.GetInt(keys::CityRef(w, keys::CityField::Opened), 0) == 1 && w != worldInd) {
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

void UiManager::OnDestroy() {}

}  // namespace quill
