/** @file mission_outlook.cpp What each kind of mission needs in order to move on here. */
#include "city/mission_outlook.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "city/game_canvas.h"
#include "city/level_up.h"
#include "core/game_rules.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/formula_math.h"
#include "lines/buildings.h"
#include "lines/line_info_canvas.h"
#include "platform/device/local_clock.h"

namespace quill::mission_outlook {
namespace {

/** An amount as a double: rough, but it spans every rank the game reaches (1000^49 ≈ 1e147). */
double Amount(MoneyValue m) { return static_cast<double>(m.value) * std::pow(10.0, 3.0 * m.rank); }

double AmountOfDigits(const std::string& digits) {
    if (digits.empty() || digits[0] == '-') return 0.0;
    const size_t lead = std::min<size_t>(digits.size(), 15);
    return std::stod(digits.substr(0, lead)) * std::pow(10.0, static_cast<double>(digits.size() - lead));
}

bool CityOpened(int32_t w) { return save::CityAt(w).Opened == 1; }

/** What the player has and earns here, read once for one question. */
class Here {
  public:
    Here() : game_(save::Game()), city_(save::CityAt(run.worldInd)) {}

    /** The balance covers the price now or after a few minutes of income. */
    bool InReach(MoneyValue price) const { return price.value > 0 && Amount(price) <= Reach(); }

    int32_t BuildingPoints() const { return city_.BuildinsPoint; }
    int32_t FareLevel() const { return city_.IncomeMultiplier; }
    int32_t SpeedLevel() const { return city_.Speed; }
    int32_t Tracks() const { return std::clamp(city_.Tracks, 0, rules::kLinesPerCity); }

    bool FareInReach() const {
        return FareLevel() < GameCanvas::kLastPriceLevel && InReach(CostsData::PriceUpgPrice(FareLevel()));
    }
    bool SpeedInReach() const {
        return SpeedLevel() < GameCanvas::kLastSpeedLevel && InReach(CostsData::SpeedUpgPrice(SpeedLevel()));
    }
    bool TrackInReach() const {
        return Tracks() < GameCanvas::kLastTracksLevel && InReach(CostsData::TracksUpgPrice(Tracks()));
    }
    bool Full(int32_t t) const {
        return LineInfoCanvas::TrainsOf(t) >= LineInfoCanvas::kMaxCount &&
               LineInfoCanvas::StationsOf(t) >= LineInfoCanvas::kMaxCount;
    }
    bool PrestigeLeft(int32_t t) const {
        return LineInfoCanvas::PrestigeOf(t) <= LineInfoCanvas::kLastPrestigeOffer;
    }
    /** Line t's next train or station is in reach. */
    bool LineUpgradeInReach(int32_t t) const {
        return (LineInfoCanvas::TrainsOf(t) < LineInfoCanvas::kMaxCount &&
                InReach(CostsData::MetrosUpgPrice(t))) ||
               (LineInfoCanvas::StationsOf(t) < LineInfoCanvas::kMaxCount &&
                InReach(CostsData::StationUpgPrice(t)));
    }
    /** Every train and station line t still lacks, priced as the dearer of its next two, is in reach. */
    bool FillInReach(int32_t t) const {
        const int32_t missing =
            2 * LineInfoCanvas::kMaxCount - LineInfoCanvas::TrainsOf(t) - LineInfoCanvas::StationsOf(t);
        if (missing <= 0) return false;
        const double next =
            std::max(Amount(CostsData::MetrosUpgPrice(t)), Amount(CostsData::StationUpgPrice(t)));
        return next * missing <= Reach();
    }
    bool AnyUpgradeInReach() const {
        if (FareInReach() || SpeedInReach() || TrackInReach()) return true;
        for (int32_t t = 0; t < Tracks(); ++t)
            if (LineUpgradeInReach(t)) return true;
        return false;
    }

    /** The experience still missing for the next level comes with a few minutes of income. */
    bool LevelInReach() const {
        if (game_.player.LevelUp == 1) return true;  // waiting to be claimed
        const int32_t level = game_.player.Level.value_or(1);
        const level_up::XpProgress xp = level_up::ReadXpProgress(level);
        const MoneyValue required = CostsData::RequiredXP(level);
        const double missing =
            static_cast<double>(xp.required - xp.held) * std::pow(10.0, 3.0 * required.rank);
        return missing <= SoonIncome();
    }

    /** The gems buy something now: a prestige of a full line, or a shop multiplier when none runs. */
    bool GemsBuySomething() const {
        const int32_t gems = game_.player.Gems;
        if (game_.timers.Multiplier == 0.0f && gems >= rules::kCheapestMultiplierGems) return true;
        for (int32_t t = 0; t < Tracks(); ++t)
            if (Full(t) && PrestigeLeft(t) && gems >= CostsData::PrestigeUpgPrice(t)) return true;
        return false;
    }

    /** The next city to open: its level reached, its price in reach. Nothing when none is. */
    std::optional<int32_t> NextCityInReach() const {
        int32_t highest = 0;
        for (int32_t c = 0; c < rules::kCities; ++c)
            if (CityOpened(c)) highest = c;
        const int32_t next = highest + 1;
        if (next > rules::kLastCity || game_.player.Level.value_or(1) < next * rules::kLevelsPerCity)
            return std::nullopt;
        if (!InReach(CostsData::WorldUnlockPrice(next))) return std::nullopt;
        return next;
    }

    /** The gem train is under way and reaches its stop soon (or has reached it). */
    bool GemTrainDueSoon() const {
        const save::GemTrain& train = game_.gemTrain;
        if (train.trainUnlocked != 1 || train.GemTrainCity.value_or(-1) < 0) return false;
        const float left = train.GemTrainTime;
        const auto stamped = device::ParseTimeStamp(train.TrainLastTime);
        if (!std::isfinite(left) || !stamped) return false;
        const double since = std::chrono::duration<double>(device::Clock().Now() - *stamped).count();
        // Its timer is exact, but the player sees the arrival only on the map: half the time of
        // the other kinds leaves room to go there and collect.
        return static_cast<double>(left) - std::max(since, 0.0) <= kSoonSeconds / 2.0;
    }

  private:
    /** A few minutes of income, read when first needed (most kinds never ask). */
    double SoonIncome() const {
        if (!soonIncome_) {
            // Cash and experience come in at the per-second income of every open city: the
            // stations of this one, the others' payments once a second. Bonuses and boosts only
            // add to it.
            double perSecond = 0.0;
            for (int32_t c = 0; c < rules::kCities; ++c)
                if (CityOpened(c)) perSecond += Amount(CostsData::WorldSecEarnings(c));
            soonIncome_ = perSecond * kSoonSeconds;
        }
        return *soonIncome_;
    }
    double Reach() const {
        if (!reach_) reach_ = AmountOfDigits(game_.player.Money.ToString()) + SoonIncome();
        return *reach_;
    }

    const save::SavedGame& game_;
    const save::City& city_;
    mutable std::optional<double> soonIncome_;
    mutable std::optional<double> reach_;
};

/** The steps from a level to the last one, wide enough that no damaged saved level overflows it. */
int64_t StepsTo(int32_t last, int32_t level) { return static_cast<int64_t>(last) - level; }

}  // namespace

bool CanProgressHere(const Mission& mission, float progress) {
    // What the mission still asks, in whole steps.
    // A damaged saved progress (not a number, or out of all bounds) leaves nothing or everything to do.
    const float need = mission.neededValue - progress;
    const int64_t left = need > 0.0f ? static_cast<int64_t>(std::ceil(std::min(need, 1e9f))) : 0;
    const Here here;
    switch (mission.missionType) {
        case MissionType::PlayTime:
        case MissionType::CatchGoldenTrain:
        case MissionType::Tap:
        case MissionType::Boost:
        case MissionType::WhatchAd:
            return true;
        case MissionType::UpgradePrice:
            return StepsTo(GameCanvas::kLastPriceLevel, here.FareLevel()) >= left && here.FareInReach();
        case MissionType::UpgradeSpeed:
            return StepsTo(GameCanvas::kLastSpeedLevel, here.SpeedLevel()) >= left && here.SpeedInReach();
        case MissionType::UpgradePriceOrSpeed:
            return StepsTo(GameCanvas::kLastPriceLevel, here.FareLevel()) +
                           StepsTo(GameCanvas::kLastSpeedLevel, here.SpeedLevel()) >=
                       left &&
                   (here.FareInReach() || here.SpeedInReach());
        case MissionType::BuildTracks:
            return StepsTo(GameCanvas::kLastTracksLevel, here.Tracks()) >= left && here.TrackInReach();
        case MissionType::Upgrade:
            return here.AnyUpgradeInReach();
        case MissionType::NewBuilding: {
            const Buildings* buildings = Buildings::instance.Get();
            if (!buildings) return false;
            const int32_t raised = here.BuildingPoints() / Buildings::kPointsPerBuilding;
            return StepsTo(buildings->TotalBuildings, raised) >= left && here.AnyUpgradeInReach();
        }
        case MissionType::FullLineUpgrade:
            for (int32_t t = 0; t < here.Tracks(); ++t)
                if (here.FillInReach(t)) return true;
            return false;
        case MissionType::Prestige: {
            int64_t prestigesLeft = 0;
            bool next = false;
            for (int32_t t = 0; t < here.Tracks(); ++t) {
                if (!here.PrestigeLeft(t)) continue;
                prestigesLeft +=
                    StepsTo(LineInfoCanvas::kLastPrestigeOffer + 1, LineInfoCanvas::PrestigeOf(t));
                next = next || here.Full(t) || here.FillInReach(t);
            }
            return prestigesLeft >= left && next;
        }
        case MissionType::LevelUp:
            return here.LevelInReach();
        case MissionType::SpendGems:
            return here.GemsBuySomething();
        case MissionType::CityUnlock:
            // One city at a time: the one after it opens twenty levels later.
            return left <= 1 && here.NextCityInReach().has_value();
        case MissionType::GemsTrainCollect:
            // One stop at a time: the next leg is a quarter of an hour or more.
            return left <= 1 && here.GemTrainDueSoon();
        case MissionType::GoldPrestige:
            return false;
    }
    return false;
}

}  // namespace quill::mission_outlook
