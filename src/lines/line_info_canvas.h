/** @file line_info_canvas.h LineInfoCanvas: the line window for trains, stations and prestige. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_rules.h"
#include "lines/line_upgrade_window.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace quill {

class Trail;
class UiManager;

/**
 * One page per line. The page is refreshed from the saved game after every operation and on
 * every coin event while the window is open, so it always shows what the store holds.
 *
 * A press is honoured only when it is still valid at the moment it lands: the price buttons
 * disable themselves by affordability, but a second press in the same frame, or one after a
 * payment elsewhere that the coin event has not announced yet, would otherwise pay with money
 * the player no longer has. A refused press changes nothing.
 */
class LineInfoCanvas : public engine::Component {
  public:
    static constexpr int32_t kLines = rules::kLinesPerCity;
    /** Trains and stations of a full line: the window treats both with one limit. */
    static constexpr int32_t kMaxCount = rules::kTrainsPerLine;
    static_assert(rules::kStationsPerLine == kMaxCount);
    /** Prestige is offered up to this level, so the last level reached is one above it. */
    static constexpr int32_t kLastPrestigeOffer = rules::kLastPrestigeOffer;

    // --- Scene data ---
    /** One page per line, in line order. */
    std::vector<engine::GameObject*> Windows;
    std::array<Trail*, kLines> trails{};
    std::array<LineUpgradeWindow, kLines> lineUpgradeWindow{};
    /** Medal pictures (art names): index L − 1 is the medal of prestige level L. */
    std::vector<std::string> Medals;
    /** What is shown while the window is open (the dimmed background and the panel). */
    engine::GameObject* Window = nullptr;

    // --- State ---
    /** The line whose page was opened last. */
    int32_t CurWindow = 0;
    /** The line whose prestige waits for a video reward. */
    int32_t prestigeRvUpgTrailInd = 0;

    // --- Operations bound to the window's controls ---
    void ShowWindow(int32_t windowInd);
    void CloseCanvas();
    void UpdateLineUpgradeWindow(int32_t ind);
    /** Coin-event listener: refreshes the open page. */
    void OnCoinsUpdate();
    void AddMetro(int32_t trailInd);
    void AddStation(int32_t trailInd);
    void PrestigeUpgradeFunc(int32_t trailInd);
    void PrestigeUpgradeRV(int32_t trailInd);
    void PrestigeUpgradeRvReward();
    void ResetPrestige(int32_t trailInd);

    // --- What a press may do now ---
    bool IsShown() const;
    /** Below five trains and the balance covers the next train. */
    bool CanAddMetro(int32_t trailInd) const;
    bool CanAddStation(int32_t trailInd) const;
    /** The line is full, may still be prestiged, and the gem count covers the price. */
    bool CanPrestigeWithGems(int32_t trailInd) const;
    /** The line is full and may still be prestiged (a video pays for it). */
    bool PrestigeOffered(int32_t trailInd) const;

    /** The stored counts and level of a line of the current city (defaults 1, 1, 0). */
    static int32_t TrainsOf(int32_t trailInd);
    static int32_t StationsOf(int32_t trailInd);
    static int32_t PrestigeOf(int32_t trailInd);

    /** Presses refused because they were no longer valid when they landed. */
    int32_t refusedPresses = 0;

    void Start() override;
    void OnDestroy() override;

  private:
    enum class Kind { Train, Station };
    void Buy(int32_t trailInd, Kind kind);
    bool Valid(int32_t trailInd) const { return trailInd >= 0 && trailInd < kLines; }
    /** The medal picture of prestige level `level` (1 and up); the last picture for levels past it. */
    const std::string* MedalOf(int32_t level) const;
    /** Common steps of every prestige: the points first. */
    void PrestigePoints();
    /** Common steps of every prestige: the new level, the overall profit, the reset line. */
    void ApplyPrestige(int32_t trailInd);

    engine::Handle<UiManager> listeningTo_;
};

}  // namespace quill
