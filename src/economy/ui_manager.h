/** @file ui_manager.h UiManager: the wallet of a scene, its coin event and the process-wide multipliers. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_rules.h"
#include "economy/money_value.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace quill {

/**
 * Present once in every scene that shows the economy. The balance, experience and gems live in
 * the saved game; the wallet changes them, and raises the coin event (at most once a frame for
 * cash and experience, at once for gems) so every display refreshes.
 */
class UiManager : public engine::Component {
  public:
    // --- Scene data and per-scene state ---
    /** The coin event: every money display listens to it. */
    engine::Event AddCoinAction;
    /** The city this scene shows (copied to the process-wide worldInd when created). */
    int32_t sceneWorldInd = 0;
    static const std::array<std::string, rules::kCities> cities;
    std::array<MoneyValue, rules::kCities> WorldsRev{};
    int32_t OpenedWorlds = 0;
    float AddMoneyFromOtherCities = 0.0f;
    bool CallCoinAction = false;

    // --- Process-wide values ---
    static inline engine::Handle<UiManager> instance;
    static inline float SpeedMultiplaier = 0.0f;
    static inline float IncomeMultiplaier = 0.0f;
    static inline float IncomeBonusRvMultiplaier = -1.0f;
    static inline int32_t worldInd = 0;

    // --- Wallet ---
    void AddCoinFunc(int32_t num, int32_t spot, bool addXP);
    void AddCoinFunc(MoneyValue m, bool addXP) { AddCoinFunc(m.value, m.rank, addXP); }
    void RemoveCoinFunc(int32_t num, int32_t spot);
    void RemoveCoinFunc(MoneyValue m) { RemoveCoinFunc(m.value, m.rank); }
    void AddXp(int32_t num, int32_t spot);
    void AddXp(MoneyValue m) { AddXp(m.value, m.rank); }
    void AddGemsFunc(int32_t AddNumber);
    void RemoveGemsFunc(int32_t RemoveNumber);

    /** True when the balance is strictly below num1 × 1000^base1 (so an equal balance can pay). */
    static bool IsMoreThenMoney(int32_t num1, int32_t base1);
    static bool IsMoreThenMoney(MoneyValue m) { return IsMoreThenMoney(m.value, m.rank); }
    static MoneyValue GetMultipliedMoney(int32_t num, int32_t spot, int32_t multiplier);
    static MoneyValue GetMultipliedMoney(MoneyValue m, int32_t multiplier) {
        return GetMultipliedMoney(m.value, m.rank, multiplier);
    }
    /** The divisor must be non-zero; a zero divisor gives (0, 0) and an error report. */
    static MoneyValue GetDividedMoney(MoneyValue Number, MoneyValue Devider);

    // --- Scene flow (bound to buttons; each store write lands before the scene changes) ---
    static constexpr std::string_view MapSceneName = "Map";
    static constexpr std::string_view ShopSceneName = "Shop";
    /** Build index of city w's scene. */
    static constexpr int32_t CitySceneIndex(int32_t w) { return w + 2; }
    void ChangeScene(int32_t SceneInd);
    void ChangeScene(std::string_view SceneName);
    /** Opens a city scene and remembers it as the city to return to. */
    void LoadWorld(int32_t SceneInd);
    void GoToWorldMap();
    void GoToPrevScene();
    /**
     * The city scene "PrevScene" names. A value that names no city (only a damaged save holds
     * one) gives city 0, so the boot and the way back always reach a city.
     */
    static int32_t PrevSceneIndex();

    /** Raises the coin event now (gems, and the wallet's own per-frame step). */
    void RaiseCoinEvent() { AddCoinAction.Invoke(); }

    // --- Lifecycle ---
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    /** The per-frame step runs late, after the frame's payments, so they show the same frame. */
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FillOtherCityIncome();
    void PayOtherCities();
};

}  // namespace quill
