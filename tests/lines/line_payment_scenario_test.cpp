/** @file line_payment_scenario_test.cpp Whole lines running: every pass of a train out of a station pays
 * once, never lost, never doubled. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "city/game_canvas.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "platform/bigint/big_int.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace quill::test {
namespace {

using engine::Engine;

std::string LineKey(int t, const char* suffix) { return "World-0,Trail-" + std::to_string(t) + "," + suffix; }

/** Sets the shared factors so a line runs at exactly `speed` path units a second. */
void SetSpeed(int speed) {
    switch (speed) {
        case 1:
            run.SpeedMultiplaier = 1.0f;
            break;
        case 12:
            run.SpeedMultiplaier = 12.0f;
            break;
        case 120:  // top speed level with the largest timed speed bonus
            run.SpeedMultiplaier = 12.0f;
            run.SpeedBonus = 10.0f;
            break;
        case 360:  // ... and a tap boost on top
            run.SpeedMultiplaier = 12.0f;
            run.SpeedBonus = 10.0f;
            break;
        default:
            FAIL() << "no set-up for speed " << speed;
    }
}

/**
 * Times a train standing at `from` and moved on to `to` went through the point `exitAt` of a
 * loop `length` long: the number of whole laps of the exit point between them.
 */
int64_t Crossings(double from, double to, double exitAt, double length) {
    return static_cast<int64_t>(std::floor((to - exitAt) / length) - std::floor((from - exitAt) / length));
}

/** Where train slot i of a line stands when the lead train has gone `lead`, the way a line places it. */
double SlotDistance(const BuiltLine& line, double lead, int i) {
    return lead + static_cast<double>(line.trail->PathDist * -0.2f * static_cast<float>(i));
}

/** The experience counter as one number: group k counts 1000^k. */
std::string XpTotal(const store::SaveStore& save) {
    BigInt total;
    for (int k = keys::kXpGroups - 1; k >= 0; --k) {
        total *= BigInt(1000L);
        total += BigInt(static_cast<long>(save.GetInt(keys::Xp(k), 0)));
    }
    return total.ToString();
}

class LinePaymentTest : public LineTest {
  protected:
    void Frame(float dt) { Engine::Get().Step(dt); }
};

// speed (path units a second), frame length (seconds), trains, stations
using PaymentParams = std::tuple<int, float, int, int>;

class LinePaymentScenario : public LinePaymentTest, public ::testing::WithParamInterface<PaymentParams> {};

TEST_P(LinePaymentScenario, BalanceIsPassesTimesIncomeAndOneCoinEventPerPayingFrame) {
    const auto [speed, frame, trains, stations] = GetParam();
    save_.SetInt(LineKey(1, "TrainsCount"), trains);
    save_.SetInt(LineKey(1, "StationsCount"), stations);
    UiManager& wallet = AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    int calls = 0;
    ListenToCoins(wallet, calls);

    LineOptions options;
    options.trailInd = 1;  // pays (2, 0) a departure
    BuiltLine line = BuildLine(options);
    SetSpeed(speed);
    if (speed == 360) line.trail->tapSpeed = 3.0f;
    const MoneyValue income = line.trail->GetStationIncome();
    ASSERT_EQ(income.value, 2);
    ASSERT_EQ(income.rank, 0);

    const double length = line.trail->Path.Length();
    const double reach = line.ExitReach();
    const int frames = static_cast<int>(std::ceil(9.0 / frame));
    double lead = 0.0;  // the lead train's distance, as the line advances it
    int64_t paidBefore = 0;
    float countBefore = wallet.AddMoneyFromOtherCities;
    for (int f = 0; f < frames; ++f) {
        const int callsBefore = calls;
        Frame(frame);
        lead += static_cast<double>(frame * line.trail->curSpeed);
        ASSERT_FLOAT_EQ(line.trail->curSpeed, static_cast<float>(speed));
        ASSERT_DOUBLE_EQ(line.trail->CurPosition, lead) << "frame " << f;

        int64_t paid = 0;
        for (Station* s : line.stations) paid += s->payments;
        // The one-second payment ran: the count toward the next second went down.
        const bool otherCitiesPaid = wallet.AddMoneyFromOtherCities < countBefore;
        countBefore = wallet.AddMoneyFromOtherCities;
        const int expectedCalls = (paid > paidBefore || otherCitiesPaid) ? 1 : 0;
        ASSERT_EQ(calls - callsBefore, expectedCalls) << "frame " << f << ", payments " << paid - paidBefore;
        paidBefore = paid;
    }

    int64_t passes = 0;
    for (int j = 0; j < Trail::kSlots; ++j) {
        int64_t atStation = 0;
        if (j < stations)
            for (int i = 0; i < trains; ++i)
                atStation += Crossings(SlotDistance(line, 0.0, i), SlotDistance(line, lead, i),
                                       line.stationDistances[j] + reach, length);
        EXPECT_EQ(line.stations[j]->payments, atStation) << "station " << j;
        passes += atStation;
    }
    ASSERT_GT(passes, 0);
    EXPECT_EQ(Balance(), std::to_string(passes * income.value));
    EXPECT_EQ(XpTotal(save_), Balance()) << "every payment adds the same amount as experience";
}

std::string PaymentName(const ::testing::TestParamInfo<PaymentParams>& info) {
    const auto [speed, frame, trains, stations] = info.param;
    const std::string f = frame < 0.1f ? "60fps" : frame < 1.0f ? "halfSecond" : "threeSeconds";
    return "speed" + std::to_string(speed) + "_" + f + "_" + std::to_string(trains) + "trains_" +
           std::to_string(stations) + "stations";
}

INSTANTIATE_TEST_SUITE_P(SpeedsFramesAndCounts, LinePaymentScenario,
                         ::testing::Combine(::testing::Values(1, 12, 120, 360),
                                            ::testing::Values(1.0f / 60.0f, 0.5f, 3.0f),
                                            ::testing::Range(1, 6), ::testing::Range(1, 6)),
                         PaymentName);

TEST_F(LinePaymentTest, CrossingLinesPayOnlyTheirOwnStations) {
    save_.SetInt(LineKey(0, "TrainsCount"), 5);
    save_.SetInt(LineKey(0, "StationsCount"), 5);
    save_.SetInt(LineKey(3, "TrainsCount"), 3);
    save_.SetInt(LineKey(3, "StationsCount"), 4);
    AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    LineOptions square;
    square.trailInd = 0;  // pays 1
    LineOptions circle;
    circle.trailInd = 3;  // pays 4
    // A circle through the square's sides, so trains of each line run over the other's stations.
    circle.path = CirclePath({0.5f, 0.5f}, 0.6f, 96);
    circle.stationFractions = {0.03, 0.21, 0.47, 0.66, 0.88};
    std::vector<BuiltLine> lines = {BuildLine(square), BuildLine(circle)};
    run.SpeedMultiplaier = 12.0f;

    std::vector<double> leads(lines.size(), 0.0);
    for (int f = 0; f < 300; ++f) {
        Frame(1.0f / 60.0f);
        for (size_t n = 0; n < lines.size(); ++n)
            leads[n] += static_cast<double>(1.0f / 60.0f * lines[n].trail->curSpeed);
    }
    int64_t expected = 0;
    const int counts[][2] = {{5, 5}, {3, 4}};  // trains, stations
    for (size_t n = 0; n < lines.size(); ++n) {
        const BuiltLine& line = lines[n];
        const double length = line.trail->Path.Length();
        const int64_t income = line.trail->GetStationIncome().value;
        for (int j = 0; j < counts[n][1]; ++j) {
            int64_t atStation = 0;
            for (int i = 0; i < counts[n][0]; ++i)
                atStation += Crossings(SlotDistance(line, 0.0, i), SlotDistance(line, leads[n], i),
                                       line.stationDistances[j] + line.ExitReach(), length);
            EXPECT_EQ(line.stations[j]->payments, atStation) << "line " << n << " station " << j;
            expected += atStation * income;
        }
    }
    EXPECT_EQ(Balance(), std::to_string(expected));
}

TEST_F(LinePaymentTest, ATrainBoughtMidRunPaysFromWhereItAppears) {
    save_.SetInt(LineKey(0, "StationsCount"), 5);
    AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 12.0f;
    const double length = line.trail->Path.Length();
    const double reach = line.ExitReach();

    double lead = 0.0;
    for (int f = 0; f < 50; ++f) {
        Frame(0.1f);
        lead += static_cast<double>(0.1f * line.trail->curSpeed);
    }
    const double boughtAt = lead;
    save_.SetInt(LineKey(0, "TrainsCount"), 2);
    line.trail->UpdateTrainsCount();
    for (int f = 0; f < 50; ++f) {
        Frame(0.1f);
        lead += static_cast<double>(0.1f * line.trail->curSpeed);
    }
    int64_t passes = 0;
    for (int j = 0; j < Trail::kSlots; ++j) {
        const double exitAt = line.stationDistances[j] + reach;
        passes += Crossings(SlotDistance(line, 0.0, 0), SlotDistance(line, lead, 0), exitAt, length);
        passes += Crossings(SlotDistance(line, boughtAt, 1), SlotDistance(line, lead, 1), exitAt, length);
    }
    EXPECT_EQ(Balance(), std::to_string(passes));
}

TEST_F(LinePaymentTest, NothingPaysWhileTheGameIsPaused) {
    save_.SetInt(LineKey(0, "TrainsCount"), 5);
    save_.SetInt(LineKey(0, "StationsCount"), 5);
    AddWallet(0);
    run.IncomeMultiplaier = 1.0f;
    BuiltLine line = BuildLine();
    run.SpeedMultiplaier = 12.0f;
    engine::Time::timeScale = 0.0f;
    for (int f = 0; f < 20; ++f) Frame(3.0f);
    EXPECT_EQ(Balance(), "0");
    for (Station* s : line.stations) EXPECT_EQ(s->payments, 0);
}

}  // namespace
}  // namespace quill::test
