/** @file greedy_player.h GreedyPlayer: plays every feature, always buying the best-value upgrade it can pay.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "platform/device/local_clock.h"
#include "sim/idle_player.h"

namespace quill::engine {
class Scene;
}

namespace quill::sim {

/** The gem train's timer as saved: the seconds left when it was stamped, and the stamp. */
struct GemTrainClock {
    float left = 0.0f;
    device::LocalMoment stamped;
};

/**
 * At each look, after what the idle player collects, the first of these that answers:
 * a sponsor break for the golden train's five-fold reward (the plain collect when no break comes);
 * an offered bonus; the video income boost and its extension; a tap on the golden train where a tap
 * reaches it; the move to the world map once the next city's price and level are covered, its unlock
 * and the entry into the newest city; the move to the map for the gem train (to unlock it, or once
 * its timer ran out) and its collection there; a prestige of a full line (gems when they cover it, a sponsor
 * break otherwise); the gem shop (see SpendGems); and the upgrade with the lowest price per unit of worth
 * (UpgradeWorth) among those the balance covers. A look buys one thing: a price button learns the
 * new balance from the next coin event, as it does on screen.
 */
class GreedyPlayer : public IdlePlayer {
  public:
    std::string_view Name() const override { return "greedy"; }
    void Act() override;

    /**
     * How much an upgrade is worth against its price: a new line opens a whole new income, speed and
     * fare multiply every line, a train or a station adds to one line.
     */
    struct UpgradeWorth {
        static constexpr float kTracks = 4.0f;
        static constexpr float kSpeed = 2.0f;
        static constexpr float kPrice = 2.0f;
        static constexpr float kTrain = 1.0f;
        static constexpr float kStation = 1.0f;
    };

  private:
    bool InCity();
    bool OnMap();
    /** The gem train wants the map: it can be unlocked, or it has reached its stop. */
    bool GemTrainWaits();
    /** On the map: unlocks the gem train, opens its reward window and collects (by a break if one comes). */
    bool TakeGemTrain();
    bool TakeGoldenTrain();
    bool TakeBoosts();
    bool PrestigeFullLine();
    /**
     * The gem shop's rule: whenever no multiplier runs and the gems cover one, off to the shop for
     * the biggest multiplier they cover (income for three hours beats a pack of hours of income
     * once the lines grow). Gem prestiges come first in a look, so they are never starved.
     */
    bool SpendGems();
    bool InShop();
    bool BuyBestUpgrade();
    /** The next city is covered by level and balance, or a city beyond the current one is open. */
    bool WantsTheMap() const;

    /** The golden train window for which a sponsor break was asked already. */
    int64_t goldenVideoAskedAt_ = -1;
    /** The look at which the gem train's sponsor break was asked, while its answer is awaited. */
    int64_t gemVideoAskedAt_ = -1;
    /** The gem train's timer, read once in each city scene (only the map's train moves it). */
    const engine::Scene* gemClockScene_ = nullptr;
    std::optional<GemTrainClock> gemClock_;
    static constexpr double kGemTrainWaitSeconds = 5.0;
    static constexpr int64_t kGemTrainWaitLooks = 40;
    int64_t looks_ = 0;
    /** WorldMap::HighestOpened() at the start of this look. */
    int32_t highestOpened_ = 0;
    /** Looks since the map opened; the map's cards are given this many to show their state. */
    int64_t mapLooks_ = 0;
    static constexpr int64_t kMapSettleLooks = 4;
    int64_t shopLooks_ = 0;
    bool boughtInShop_ = false;
};

}  // namespace quill::sim
