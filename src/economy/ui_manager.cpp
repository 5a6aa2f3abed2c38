/** @file ui_manager.cpp The wallet: balance, experience and gems, the coin event, other cities' income. */
#include "economy/ui_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/analytics_services.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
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
[[maybe_unused]] static const bool registeredReset =
    engine::ProcessValues::Register([] { UiManager::instance.Reset(); });

namespace {

/**
 * The balance for changing in place. A balance text that is not a number (only a damaged or
 * hand-edited save holds one) is kept under its own key, and the wallet goes on from zero rather
 * than refusing every payment.
 */
BigInt& EditableBalance(store::SaveStore& store) {
    if (BigInt* b = store.EditNumber(keys::Money, "0")) return *b;
    const std::string unreadable = store.GetString(keys::Money);
    spdlog::error(
        "The saved balance \"{}\" is not a number; it is kept under \"{}\" and the balance restarts at 0",
        unreadable.substr(0, 80), keys::MoneyUnreadable);
    store.SetString(keys::MoneyUnreadable, unreadable);
    store.SetString(keys::Money, "0");
    return *store.EditNumber(keys::Money, "0");
}

/**
 * A balance never grows longer than the longest balance text a save may hold, so what the wallet
 * writes, the next start loads: the richest balance stays at the largest such number.
 */
void KeepWithinLimit(BigInt& balance) {
    static const BigInt kLargest = BigInt::ParseOrZero(std::string(keys::kMaxBalanceDigits, '9'));
    if (balance > kLargest) balance = kLargest;
}

std::string_view XpKey(int32_t k) {
    if (k >= 0 && k < keys::kXpGroups) return keys::XpRef(k);
    static thread_local std::string outside;
    outside = keys::Xp(k);
    return outside;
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

/** One AddXp on the store: every group from lo to top is read and then written, changed or not. */
void AddXpTo(store::SaveStore& store, const XpSpan& s) {
    std::array<int32_t*, 8> slot{};
    std::array<int32_t, 8> stored{};
    for (int32_t k = s.lo; k <= s.top; ++k) {
        slot[k - s.lo] = &store.EditInt(XpKey(k), 0);
        stored[k - s.lo] = *slot[k - s.lo];
    }
    AddToGroups(s, stored.data());
    for (int32_t k = s.lo; k <= s.top; ++k) *slot[k - s.lo] = stored[k - s.lo];
}

}  // namespace

/**
 * A frame's station payments: the cash summed by rank (addition does not care about order) and
 * the experience calls in their order (the clamp of the top group does). Landing makes them as
 * the calls one by one would: the balance once, then the calls on the groups kept in memory,
 * every group written that the calls would have written, in the order they would first have.
 */
class UiManager::HeldIncome final : public store::DeferredWrites {
  public:
    static constexpr int32_t kRanks = 64;   // ranks of play stay far below
    static constexpr int32_t kWindow = 64;  // experience groups one landing keeps in memory

    HeldIncome() { xp_.reserve(256); }
    ~HeldIncome() { LandNow(); }

    /** Holds one AddCoinFunc and AddXp of the same amount; false when it cannot (the caller makes them now).
     */
    bool Hold(store::SaveStore& store, int32_t num, int32_t spot) {
        if (spot < 0 || spot >= kRanks) return false;
        if (store_ != &store || frame_ != engine::Time::frameCount) Begin(store);  // never across frames
        int64_t& bucket = coins_[static_cast<size_t>(spot)];
        if (bucket > kBucketLimit || bucket < -kBucketLimit) return false;
        bucket += num;
        xp_.push_back({num, spot});
        return true;
    }

    void LandNow() {
        if (store_) store_->Land();
    }

    void Land(store::SaveStore& store) override {
        store_ = nullptr;
        if (xp_.empty()) return;
        // Cash first, as each pair paid it first; the balance is touched even when the sum is 0.
        BigInt& balance = EditableBalance(store);
        for (int32_t r = 0; r < kRanks; ++r) {
            int64_t& bucket = coins_[static_cast<size_t>(r)];
            if (bucket == 0) continue;
            balance.AddScaledWide(bucket, r);
            bucket = 0;
        }
        KeepWithinLimit(balance);
        // The level-up flag cannot have changed since the calls: any use of the store lands them first.
        if (store.GetInt(keys::LevelUp, 0) != 1) LandXp(store);
        xp_.clear();
    }

  private:
    struct XpCall {
        int32_t num;
        int32_t spot;
    };
    static constexpr int64_t kBucketLimit = int64_t{1} << 62;
    // Below this an amount spans the same groups as one of 1 to 999 (lo to lo + 4).
    static constexpr int64_t kSameSpan = 1'000'000'000;

    void Begin(store::SaveStore& store) {
        LandNow();
        store_ = &store;
        frame_ = engine::Time::frameCount;
        store.Defer(*this);
    }

    /**
     * Groups lo to top - 1 as three-digit digits and a top group not below zero: from there,
     * several amounts on the same groups leave exactly what their sum leaves (the digits are the
     * total's, the carries into the top group add up, and its clamp at 999 is the same).
     */
    static bool Canonical(const int32_t* stored, const XpSpan& s) {
        for (int32_t i = 0; i < s.top - s.lo; ++i)
            if (stored[i] < 0 || stored[i] > 999) return false;
        return stored[s.top - s.lo] >= 0;
    }

    void LandXp(store::SaveStore& store) {
        int32_t lo = xp_.front().spot, hi = xp_.front().spot;
        for (const XpCall& x : xp_) {
            lo = std::min(lo, x.spot);
            hi = std::max(hi, x.spot + (x.num >= kSameSpan ? 5 : 4));
        }
        if (hi - lo >= kWindow) {
            for (const XpCall& x : xp_) AddXpTo(store, SpanOf(x.num, x.spot));
            return;
        }
        std::array<int32_t*, kWindow> slot{};
        std::array<int32_t, kWindow> stored{};
        for (size_t i = 0; i < xp_.size();) {
            const XpCall first = xp_[i];
            XpSpan span = SpanOf(first.num, first.spot);
            for (int32_t k = span.lo; k <= span.top; ++k) {
                const size_t at = static_cast<size_t>(k - lo);
                if (slot[at]) continue;
                slot[at] = &store.EditInt(XpKey(k), 0);
                stored[at] = *slot[at];
            }
            int32_t* groups = &stored[static_cast<size_t>(span.lo - lo)];
            ++i;
            if (first.num >= 0 && first.num < kSameSpan && Canonical(groups, span)) {
                int64_t total = first.num;
                for (; i < xp_.size() && xp_[i].spot == first.spot && xp_[i].num >= 0 &&
                       total + xp_[i].num < kSameSpan;
                     ++i)
                    total += xp_[i].num;
                span = SpanOf(static_cast<int32_t>(total), first.spot);
            }
            AddToGroups(span, groups);
        }
        for (size_t i = 0; i < slot.size(); ++i)
            if (slot[i]) *slot[i] = stored[i];
    }

    store::SaveStore* store_ = nullptr;  // set while the store holds these writes
    long long frame_ = 0;
    std::array<int64_t, kRanks> coins_{};
    std::vector<XpCall> xp_;
};

UiManager::UiManager() : held_(std::make_unique<HeldIncome>()) {}

UiManager::~UiManager() = default;

// --- Wallet ----------------------------------------------------------------------------------

void UiManager::AddCoinFunc(int32_t num, int32_t spot, bool /*addXP: has no effect*/) {
    BigInt& balance = EditableBalance(store::Active());
    balance.AddScaled(num, spot);
    KeepWithinLimit(balance);
    CallCoinAction = true;
}

void UiManager::RemoveCoinFunc(int32_t num, int32_t spot) {
    BigInt& balance = EditableBalance(store::Active());
    balance.AddScaled(num, spot, /*negate=*/true);
    KeepWithinLimit(balance);
    CallCoinAction = true;
}

void UiManager::AddXp(int32_t num, int32_t spot) {
    auto& store = store::Active();
    if (store.GetInt(keys::LevelUp, 0) == 1) return;
    AddXpTo(store, SpanOf(num, spot));
    CallCoinAction = true;
}

void UiManager::AddIncome(MoneyValue income, int64_t times) {
    if (times <= 0) return;
    auto& store = store::Active();
    // A wallet that is not running its frame step makes them at once: held writes never wait a frame.
    const bool hold = isActiveAndEnabled();
    CallCoinAction = true;  // AddCoinFunc sets it whatever the level-up state
    if (times == 1 && hold && held_->Hold(store, income.value, income.rank)) return;  // the usual departure
    const int64_t maxChunk = income.value > 0 ? INT32_MAX / income.value : 1;
    for (int64_t left = times; left > 0;) {
        const int64_t chunk = std::min(left, std::max<int64_t>(1, maxChunk));
        const int32_t value = static_cast<int32_t>(income.value * chunk);
        if (!hold || !held_->Hold(store, value, income.rank)) {
            AddCoinFunc(value, income.rank, false);
            AddXp(value, income.rank);
        }
        left -= chunk;
    }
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
    auto& store = store::Active();
    for (int32_t w = 0; w < keys::kCities; ++w) {
        if (store.GetInt(keys::CityRef(w, keys::CityField::Opened), 0) == 1 && w != run.worldInd) {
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
    held_->LandNow();  // the frame's payments, before anything of the frame step reads them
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

void UiManager::OnDisable() {
    held_->LandNow();
    ScheduleReturnReminders();
}

void UiManager::OnDestroy() { held_->LandNow(); }

}  // namespace quill
