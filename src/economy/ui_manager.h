/** @file ui_manager.h UiManager: the wallet of a scene, its coin event and the process-wide multipliers. */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_rules.h"
#include "core/run_state.h"
#include "core/scene_flow.h"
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
    /** The city names (kCityNames) as texts. */
    static const std::array<std::string, rules::kCities> cities;
    std::array<MoneyValue, rules::kCities> WorldsRev{};
    int32_t OpenedWorlds = 0;
    float AddMoneyFromOtherCities = 0.0f;
    bool CallCoinAction = false;

    // --- Process-wide values ---
    static inline engine::Handle<UiManager> instance;
    // The current city and the multipliers are the run's (run.worldInd, run.IncomeMultiplaier, ...).

    // --- Wallet ---
    void AddCoinFunc(int32_t num, int32_t spot, bool addXP);
    void AddCoinFunc(MoneyValue m, bool addXP) { AddCoinFunc(m.value, m.rank, addXP); }
    void RemoveCoinFunc(int32_t num, int32_t spot);
    void RemoveCoinFunc(MoneyValue m) { RemoveCoinFunc(m.value, m.rank); }
    void AddXp(int32_t num, int32_t spot);
    void AddXp(MoneyValue m) { AddXp(m.value, m.rank); }
    /**
     * Pays `times` departures of a station's income: as much cash and experience as AddCoinFunc
     * and then AddXp for each departure, in chunks as large as an int32 holds.
     */
    void AddIncome(MoneyValue income, int64_t times);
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

    // --- Scene flow (bound to buttons; the moves themselves are in core/scene_flow) ---
    static constexpr std::string_view MapSceneName = scene_flow::MapSceneName;
    static constexpr std::string_view ShopSceneName = scene_flow::ShopSceneName;
    static constexpr int32_t CitySceneIndex(int32_t w) { return scene_flow::CitySceneIndex(w); }
    void ChangeScene(int32_t SceneInd) { scene_flow::ChangeScene(SceneInd); }
    void ChangeScene(std::string_view SceneName) { scene_flow::ChangeScene(SceneName); }
    void LoadWorld(int32_t SceneInd) { scene_flow::LoadWorld(SceneInd); }
    void GoToWorldMap();
    void GoToPrevScene() { scene_flow::GoToPrevScene(); }
    static int32_t PrevSceneIndex() { return scene_flow::PrevSceneIndex(); }

    /** Raises the coin event now (gems, and the wallet's own per-frame step). */
    void RaiseCoinEvent() { AddCoinAction.Invoke(); }

    // --- Lifecycle ---
    UiManager();
    ~UiManager() override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    /** The per-frame step runs late, after the frame's payments, so they show the same frame. */
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void FillOtherCityIncome();
    void PayOtherCities();
    /** Fits the city camera to the width of the play area; again whenever the window changes shape. */
    void FitCityCamera();
    /** The city camera's size as the scene built it (0 outside a city), and the aspect it was fitted to. */
    float cameraLayoutSize_ = 0.0f;
    float cameraFitAspect_ = 0.0f;
    /** The part of a second played toward the next payment of the other cities (AddMoneyFromOtherCities). */
    double otherCitiesClock_ = 0.0;
};

}  // namespace quill
