/** @file city_payment_scenario_test.cpp A minute of the real city 0 headless: every payment matches the
 * geometry of its line. */
#include <gtest/gtest.h>

#include <cmath>

#include "core/save_keys.h"
#include "lines/line_fixture.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/trigger_area.h"

namespace quill::test {
namespace {

/** How many times a train sweeping from `from` to `to` along a loop of `length` passed `exitAt`. */
int64_t Passes(double from, double to, double exitAt, double length) {
    // Counts the points exitAt + k * length in the interval after `from` up to and including `to`.
    // With length 10, exitAt 3 and a sweep from 0 to 25, floor(2.2) - floor(-0.3) = 2 + 1 = 3, for
    // 3, 13 and 23. Truncating would turn -0.3 into 0 and lose the first pass.
    return static_cast<int64_t>(std::floor((to - exitAt) / length) - std::floor((from - exitAt) / length));
}

class CityPaymentScenarioTest : public LineTest {};

TEST_F(CityPaymentScenarioTest, AMinuteOfCityZeroPaysExactlyTheStationsTheTrainsPassed) {
    struct Case {
        int tracks;
        int trains;
        int stations;
        float frame;
    };
    // The last two cases use long frames, in which a train covers a lot of track in one step;
    // payments must not depend on frame length.
    const Case cases[] = {
        {1, 1, 1, 1.0f / 60}, {2, 3, 4, 1.0f / 60}, {5, 5, 5, 1.0f / 60}, {3, 2, 5, 0.5f}, {5, 5, 5, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tracks << " lines, " << c.trains << " trains, " << c.stations
                                          << " stations, frames of " << c.frame << " s");
        engine::Engine::Get().Reset();
        save_.DeleteAll();
        save_.SetInt(keys::City(0, keys::CityField::Tracks), c.tracks);
        // Lines beyond c.tracks get trains and stations too, so their zero payments below come
        // from being hidden and not from being empty.
        for (int t = 0; t < 5; ++t) {
            save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), c.trains);
            save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), c.stations);
        }
        OpenCity(CityZero());
        auto* manager = engine::Engine::Get().activeScene()->FindComponent<TrailsManager>();
        ASSERT_NE(manager, nullptr);

        // Rounded, because 1/60 as a float is slightly too large: 60 divided by it is just under
        // 3600 and would truncate to 3599.
        const int frames = static_cast<int>(std::lround(60.0 / c.frame));
        for (int f = 0; f < frames; ++f) engine::Engine::Get().Step(c.frame);

        int64_t expectedBalance = 0;
        int64_t expectedPayments = 0;
        int64_t payments = 0;
        for (int t = 0; t < 5; ++t) {
            Trail* line = manager->trailsCs[static_cast<size_t>(t)];
            ASSERT_NE(line, nullptr);
            const bool shown = t < c.tracks;
            ASSERT_EQ(line->gameObject().activeSelf(), shown);
            const double length = line->Path.Length();
            const MoneyValue income = line->GetStationIncome();
            // The expected balance multiplies income.value alone, which is right only while the
            // rank is 0.
            ASSERT_EQ(income.rank, 0);
            for (int s = 0; s < Trail::kSlots; ++s) {
                auto* station = line->Stations[static_cast<size_t>(s)]->GetComponent<Station>();
                // Added before the skip below, so a payment at a hidden station would also upset
                // the total.
                payments += station->payments;
                if (!shown || s >= c.stations) {
                    EXPECT_EQ(station->payments, 0);
                    continue;
                }
                const auto* stationArea =
                    line->Stations[static_cast<size_t>(s)]->GetComponent<engine::TriggerArea>();
                int64_t passes = 0;
                for (int i = 0; i < c.trains; ++i) {
                    const auto* trainArea =
                        line->TrainsTr[static_cast<size_t>(i)]->GetComponent<engine::TriggerArea>();
                    // Each train slot runs i fifths of a lap behind the first, from where the line began.
                    const double behind = static_cast<double>(line->PathDist * -0.2f * static_cast<float>(i));
                    // Where the train's area has just left the station's: the station's distance
                    // plus both radii. A station at 2.0 with radii 0.1 and 0.2 is passed at 2.3.
                    const double exitAt =
                        stationArea->pathDistance() + stationArea->radius + trainArea->radius;
                    // Needs CurPosition as the whole distance travelled, laps included; a position
                    // wrapped to one lap would lose the earlier passes.
                    passes += Passes(behind, line->CurPosition + behind, exitAt, length);
                }
                EXPECT_EQ(station->payments, passes) << "line " << t << " station " << s;
                expectedPayments += passes;
                expectedBalance += passes * income.value;
            }
        }
        // Without this, a run in which nothing moved would match zero with zero.
        EXPECT_GT(expectedPayments, 0);
        EXPECT_EQ(payments, expectedPayments);
        EXPECT_EQ(Balance(), std::to_string(expectedBalance));
    }
}

}  // namespace
}  // namespace quill::test
