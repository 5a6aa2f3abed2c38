/** @file greedy_player.cpp The greedy player's choices, in the order it makes them. */
#include "sim/greedy_player.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "city/game_canvas.h"
#include "core/game_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "economy/button_setup.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "economy/ui_manager.h"
#include "lines/line_info_canvas.h"
#include "lines/trails_manager.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/map_scene.h"
#include "sim/game_controls.h"
#include "world/city_card.h"
#include "world/gems_train.h"
#include "world/shop.h"
#include "world/world_map.h"

namespace quill::sim {
namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

/** log10 of an amount, for comparing prices across ranks. */
double Log10(MoneyValue m) {
    return m.value > 0 ? std::log10(static_cast<double>(m.value)) + 3.0 * m.rank : -1e9;
}

bool Covered(MoneyValue price) { return !UiManager::IsMoreThenMoney(price); }

int32_t Level() { return save::Game().player.Level.value_or(1); }

/** The next city to buy after the highest open one, when the player's level has reached it. */
std::optional<int32_t> NextCity(int32_t highestOpened) {
    const int32_t next = highestOpened + 1;
    if (next >= rules::kCities || Level() < next * City::kLevelsPerCity) return std::nullopt;
    return next;
}

bool CityOpened(int32_t w) { return save::CityAt(w).Opened == 1; }

/**
 * The gem train's timer as the map shows it: the time left when it was last stamped, and that
 * stamp. Nothing while the train is locked or not under way.
 */
std::optional<GemTrainClock> ReadGemTrainClock() {
    const save::GemTrain& train = save::Game().gemTrain;
    if (train.trainUnlocked != 1 || train.GemTrainCity.value_or(-1) < 0) return std::nullopt;
    const float left = train.GemTrainTime;
    const auto stamped = device::ParseTimeStamp(train.TrainLastTime);
    if (!std::isfinite(left) || !stamped) return std::nullopt;
    return GemTrainClock{left, *stamped};
}

/** Seconds until the train reaches its stop: the time left at the stamp, less the time since. */
std::optional<double> DueIn(const std::optional<GemTrainClock>& clock) {
    if (!clock) return std::nullopt;
    return static_cast<double>(clock->left) -
           std::chrono::duration<double>(device::Clock().Now() - clock->stamped).count();
}

}  // namespace

void GreedyPlayer::Act() {
    ++looks_;
    // Read once a look: only an unlock opens a city, and a look makes one press.
    highestOpened_ = WorldMap::HighestOpened();
    if (CollectOffered()) return;
    const int scene = engine::Engine::Get().ActiveSceneIndex();
    if (scene == scenes::kMapSceneIndex) {
        ++mapLooks_;
        OnMap();
        return;
    }
    mapLooks_ = 0;
    if (scene == scenes::kShopSceneIndex) {
        ++shopLooks_;
        InShop();
        return;
    }
    shopLooks_ = 0;
    boughtInShop_ = false;
    if (scene >= scene_flow::CitySceneIndex(0) && scene <= scene_flow::CitySceneIndex(rules::kLastCity))
        InCity();
}

bool GreedyPlayer::InCity() {
    GameCanvas* hud = GameCanvas::instance.Get();
    if (!hud) return false;
    // A page left open by a sponsor break's prestige is closed first, as a player would.
    if (LineInfoCanvas* lines = Controls().lines; lines && lines->IsShown()) lines->CloseCanvas();
    if (TakeGoldenTrain() || TakeBoosts()) return true;
    if (WantsTheMap()) return Count("world map opened", Press(Controls().mapButton));
    if (GemTrainWaits()) return Count("world map opened for the gem train", Press(Controls().mapButton));
    return PrestigeFullLine() || SpendGems() || BuyBestUpgrade();
}

bool GreedyPlayer::TakeGoldenTrain() {
    GameCanvas& hud = *GameCanvas::instance.Get();
    if (Shown(hud.goldenTrain.GoldenMetroWindow)) {
        if (!hud.goldenTrain.GoldenRewardPending()) return false;
        if (goldenVideoAskedAt_ < 0) Count("golden train caught", true);
        // A sponsor break first (five times the reward); when none came, the plain reward.
        if (goldenVideoAskedAt_ < 0) {
            goldenVideoAskedAt_ = looks_;
            return Count("golden train break asked", PressNamed(hud.goldenTrain.GoldenMetroWindow, "Video"));
        }
        return Count("golden train collected plain",
                     PressNamed(hud.goldenTrain.GoldenMetroWindow, "Collect"));
    }
    goldenVideoAskedAt_ = -1;
    TrailsManager* lines = TrailsManager::instance.Get();
    if (!lines || !Shown(lines->goldTrain) || !lines->goldPath) return false;
    // A finger reaches the train only where the screen shows it clear of the interface: on screen
    // and under no button, bar or window. Elsewhere the player waits for it to come out.
    if (!TapReaches(lines->goldTrain->position())) return false;
    TapWorld(lines->goldTrain->position());
    return Count("golden train tapped", true);
}

bool GreedyPlayer::TakeBoosts() {
    GameCanvas& hud = *GameCanvas::instance.Get();
    if (const int offer = hud.bonuses.OfferShown(); offer >= 0 && offer < BonusOffers::kBonusKinds) {
        if (ui::Image* button = hud.bonuses.BonusButs[static_cast<size_t>(offer)])
            if (Count("bonus taken", Press(&button->gameObject()))) return true;
    }
    if (Shown(hud.videoBoost.Add5MinsMultiplaierGO) &&
        Count("income boost break", Press(hud.videoBoost.Add5MinsMultiplaierGO)))
        return true;
    return Shown(hud.videoBoost.Add15MultiplaierGO) &&
           Count("income boost extension break", Press(hud.videoBoost.Add15MultiplaierGO));
}

bool GreedyPlayer::WantsTheMap() const {
    if (highestOpened_ > run.worldInd) return true;
    const std::optional<int32_t> next = NextCity(highestOpened_);
    return next && Covered(CostsData::WorldUnlockPrice(*next));
}

bool GreedyPlayer::GemTrainWaits() {
    if (CityOpened(1) && save::Game().gemTrain.trainUnlocked != 1) return true;  // to unlock
    // Only the map's gem train moves its timer, so a city scene reads it once.
    const engine::Scene* scene = engine::Engine::Get().activeScene();
    if (scene != gemClockScene_) {
        gemClockScene_ = scene;
        gemClock_ = ReadGemTrainClock();
    }
    const std::optional<double> dueIn = DueIn(gemClock_);
    return dueIn && *dueIn <= 0.0;
}

bool GreedyPlayer::TakeGemTrain() {
    GemsTrain* train = engine::Engine::Get().activeScene()->FindComponent<GemsTrain>();
    if (!train) return false;
    if (train->RewardBannerShown()) {
        // A sponsor break first (three times the gems); when its reward did not come, the plain collect.
        engine::GameObject* window = train->GetGemsBanner.Get();
        if (gemVideoAskedAt_ < 0) {
            gemVideoAskedAt_ = looks_;
            return Count("gem train break asked", PressNamed(window, "CollectRvButton"));
        }
        return Count("gem train collected plain", PressNamed(window, "CollectButton"));
    }
    if (gemVideoAskedAt_ >= 0) {
        gemVideoAskedAt_ = -1;
        Count("gem train collected with a break", !GemsTrain::Arrived());
    }
    // The unlock banner may show for a frame as the map opens: only a train London makes ready is unlocked.
    if (CityOpened(1) && save::Game().gemTrain.trainUnlocked != 1 && Shown(train->UnlockTrainBanner.Get()) &&
        Count("gem train unlocked", PressNamed(train->UnlockTrainBanner.Get(), "UnlockButton")))
        return true;
    return GemsTrain::Arrived() && Count("gem train reward opened", Press(train->CollectBut.Get()));
}

bool GreedyPlayer::OnMap() {
    if (TakeGemTrain()) return true;
    // A train due within a few seconds is waited for, as its timer runs out on screen; the
    // banner's collect button answers from the frame after the map opened.
    gemClockScene_ = nullptr;  // read again in the city the player goes back to
    if (const std::optional<double> dueIn = DueIn(ReadGemTrainClock());
        (dueIn && *dueIn <= kGemTrainWaitSeconds && mapLooks_ <= kGemTrainWaitLooks) ||
        (GemsTrain::Arrived() && mapLooks_ <= kMapSettleLooks))
        return false;
    engine::Scene* scene = engine::Engine::Get().activeScene();
    if (const std::optional<int32_t> next = NextCity(highestOpened_)) {
        engine::GameObject* card = scene->Find("City " + std::to_string(*next));
        City* city = card ? card->GetComponent<City>() : nullptr;
        if (city && city->state() == City::State::Buy && Count("city unlocked", Press(city->buyButton.Get())))
            return true;
        // The cards read the saved game when the map starts: a look as it opens waits for them.
        if (mapLooks_ <= kMapSettleLooks) return false;
    }
    // Into the newest open city.
    engine::GameObject* card = scene->Find("City " + std::to_string(highestOpened_));
    return Count("city entered", card && PressNamed(card, "EnterButton"));
}

bool GreedyPlayer::PrestigeFullLine() {
    LineInfoCanvas* canvas = Controls().lines;
    if (!canvas) return false;
    for (int32_t t = 0; t < LineInfoCanvas::kLines; ++t) {
        if (!canvas->PrestigeOffered(t)) continue;
        canvas->ShowWindow(t);  // what a tap on the line's indicator opens
        const LineUpgradeWindow& page = canvas->lineUpgradeWindow[static_cast<size_t>(t)];
        if (canvas->CanPrestigeWithGems(t) && Count("prestige with gems", Press(page.PrestigeUpgBut)))
            return true;
        if (Count("prestige break", PressNamed(page.SubPrestigeUpg, "PrestigeVideoBut"))) return true;
        canvas->CloseCanvas();
    }
    return false;
}

bool GreedyPlayer::SpendGems() {
    if (save::Game().timers.Multiplier != 0.0f) return false;
    if (save::Game().player.Gems < Shop::kMultiplierCosts[0]) return false;
    return Count("gem shop opened", Press(Controls().shopButton));
}

bool GreedyPlayer::InShop() {
    // The shop reads the save when it starts: the first look waits for it.
    if (shopLooks_ <= 1) return false;
    if (!boughtInShop_) {
        boughtInShop_ = true;
        const int32_t gems = save::Game().player.Gems;
        for (size_t k = Shop::kOffers; k-- > 0;) {
            if (gems < Shop::kMultiplierCosts[k]) continue;
            engine::GameObject* card = FindInScene("Multiplier " + std::to_string(k));
            if (Count("shop multiplier bought", card && PressNamed(card, "Buy"))) return true;
        }
    }
    return Count("shop left", PressNamed(nullptr, "BackButton"));
}

bool GreedyPlayer::BuyBestUpgrade() {
    GameCanvas& hud = *GameCanvas::instance.Get();
    LineInfoCanvas* canvas = Controls().lines;
    const int32_t w = run.worldInd;

    enum class Kind { Price, Speed, Tracks, Train, Station };
    struct Choice {
        Kind kind;
        int32_t line;
        double score;  // log10 of price per worth: lower is better
    };
    std::optional<Choice> best;
    auto consider = [&](Kind kind, int32_t line, MoneyValue price, float worth) {
        if (price.value <= 0 || !Covered(price)) return;
        const double score = Log10(price) - std::log10(static_cast<double>(worth));
        if (!best || score < best->score) best = Choice{kind, line, score};
    };
    const save::City& city = save::CityAt(w);
    const int32_t price = city.IncomeMultiplier;
    const int32_t speed = city.Speed;
    const int32_t tracks = city.Tracks;
    // The prices the buttons show (CostsData::PriceUpgPrice and the others), from one reading of
    // the curve and profit; a station count read as 1 where it is absent prices as the 0 the
    // station price reads (both mean the line's first station).
    const formula::PriceFactors f = formula::PriceFactors::Stored();
    if (price < GameCanvas::kLastPriceLevel)
        consider(Kind::Price, 0, CostsData::PriceUpgPriceFor(f, w, price), UpgradeWorth::kPrice);
    if (speed < GameCanvas::kLastSpeedLevel)
        consider(Kind::Speed, 0, CostsData::SpeedUpgPriceFor(f, w, speed), UpgradeWorth::kSpeed);
    if (tracks < GameCanvas::kLastTracksLevel)
        consider(Kind::Tracks, 0, CostsData::TracksUpgPriceFor(f, w, tracks), UpgradeWorth::kTracks);
    if (canvas) {
        for (int32_t t = 0; t < tracks && t < LineInfoCanvas::kLines; ++t) {
            const int32_t trains = LineInfoCanvas::TrainsOf(t);
            const int32_t stations = LineInfoCanvas::StationsOf(t);
            if (trains >= LineInfoCanvas::kMaxCount && stations >= LineInfoCanvas::kMaxCount) continue;
            const int32_t prestige = save::LineAt(w, t).Prestige;
            if (trains < LineInfoCanvas::kMaxCount)
                consider(Kind::Train, t, CostsData::MetrosUpgPriceFor(f, w, t, trains, prestige),
                         UpgradeWorth::kTrain);
            if (stations < LineInfoCanvas::kMaxCount)
                consider(Kind::Station, t, CostsData::StationUpgPriceFor(f, w, t, stations, prestige),
                         UpgradeWorth::kStation);
        }
    }
    if (!best) return false;
    switch (best->kind) {
        case Kind::Price:
            return Count("fare price bought", Press(hud.priceUpgBut.upgradeBut));
        case Kind::Speed:
            return Count("speed bought", Press(hud.speedUpgBut.upgradeBut));
        case Kind::Tracks:
            return Count("tracks bought", Press(hud.tracksUpgBut.upgradeBut));
        case Kind::Train:
        case Kind::Station: {
            canvas->ShowWindow(best->line);
            const LineUpgradeWindow& page = canvas->lineUpgradeWindow[static_cast<size_t>(best->line)];
            const bool train = best->kind == Kind::Train;
            const bool bought = train ? Count("train bought", Press(page.MetrosUpgradeBut))
                                      : Count("station bought", Press(page.StationsUpgradeBut));
            if (canvas->IsShown()) canvas->CloseCanvas();
            return bought;
        }
    }
    return false;
}

}  // namespace quill::sim
