/** @file city_data_test.cpp Every city layout file: it loads, and its lines and stations fit the view and
 * each other. */
#include "scenes/city_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/path/closed_path.h"

namespace quill::scenes {
namespace {

using engine::Vec2;

// The part of the portrait view that neither the HUD above nor the buttons below cover.
constexpr float kMinX = -1.9f, kMaxX = 1.9f, kMinY = -2.9f, kMaxY = 2.8f;
// Slack for float rounding. A gap computed as 0.4f - 0.28f can come out a hair under 0.12, and a
// point placed exactly on the border can land just outside it; neither should fail.
constexpr float kEps = 1e-4f;

// Ordered by city index: the load test compares entry w with the name in layout w, so the order
// matters as much as the spelling.
const std::array<const char*, 12> kNames = {"New York City", "London",  "Paris",   "Tokyo",
                                            "Amsterdam",     "Madrid",  "Cairo",   "Mexico City",
                                            "Berlin",        "Chicago", "Toronto", "Beijing"};

bool InLineArea(Vec2 p) {
    return p.x >= kMinX - kEps && p.x <= kMaxX + kEps && p.y >= kMinY - kEps && p.y <= kMaxY + kEps;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the ray from o to a,
// negative on its right, zero when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Two segments cross when the ends of each lie strictly on opposite sides of the other. For
// (0,0)-(2,2) and (0,2)-(2,0) the values are 4, -4, -4, 4, so both products are negative. A mere
// touch or an overlap in line gives a zero product and does not count.
bool SegmentsCross(Vec2 p, Vec2 q, Vec2 r, Vec2 s) {
    const float d1 = Cross(p, q, r), d2 = Cross(p, q, s), d3 = Cross(r, s, p), d4 = Cross(r, s, q);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

/** The first pair of non-neighbouring segments of the closed polyline that cross, or -1. */
int FirstSelfCrossing(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    // Segment i runs from point i to the next, wrapping at the end, and j starts at i + 2 because
    // segment i + 1 shares a point with it. Each pair is tried once; the result is the lower index
    // of the pair. Under four points no pair is left and the answer is -1.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // they share the closing point
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return static_cast<int>(i);
        }
    return -1;
}

class CityDataTest : public ::testing::TestWithParam<int> {};

TEST_P(CityDataTest, LoadsWithItsNameAndFiveLinesOfFiveStations) {
    const int w = GetParam();
    std::string error;
    const auto city = LoadCityData(w, error);
    // Must stop the test here, since the lines below dereference the city; the loader's own
    // message becomes the failure text.
    ASSERT_TRUE(city) << error;
    EXPECT_EQ(city->index, w);
    EXPECT_EQ(city->name, kNames[static_cast<size_t>(w)]);
    ASSERT_EQ(city->lines.size(), 5u);
    for (const LineData& line : city->lines) {
        EXPECT_GE(line.points.size(), 5u);
        EXPECT_LE(line.points.size(), 9u);
        EXPECT_EQ(line.stations.size(), 5u);
    }
    EXPECT_GE(city->buildings.size(), 7u);
    EXPECT_LE(city->buildings.size(), 12u);
}

TEST_P(CityDataTest, TheFirstBuildingsRiseInSightNotUnderTheTopBar) {
    std::string error;
    const auto city = LoadCityData(GetParam(), error);
    ASSERT_TRUE(city) << error;
    // The top bar and its buttons cover the map above y = 2.55; the first five buildings earned
    // must be seen rising.
    for (size_t i = 0; i < 5 && i < city->buildings.size(); ++i) {
        const BuildingData& b = city->buildings[i];
        // The centre plus half the height is the upper edge; 0.001 is left for rounding. A
        // building centred at 2.3 and 0.5 high ends at 2.55 and passes.
        EXPECT_LE(b.center.y + b.size.y * 0.5f, 2.551f) << "building " << i;
    }
}

TEST_P(CityDataTest, LinesAreSmoothSimpleLoopsInsideTheView) {
    std::string error;
    const auto city = LoadCityData(GetParam(), error);
    ASSERT_TRUE(city) << error;
    for (size_t t = 0; t < city->lines.size(); ++t) {
        SCOPED_TRACE("line " + std::to_string(t));
        const LineData& line = city->lines[t];
        // Holds the control points to the area; the places where stations land on the smoothed
        // curve are checked in the next test.
        for (Vec2 p : line.points) EXPECT_TRUE(InLineArea(p)) << "control point " << p.x << ", " << p.y;
        // The station test smooths with the same 16, so both tests measure the same curve.
        const auto path = path::ClosedPath::Smooth(line.points, 16);
        EXPECT_GE(path.Length(), 4.0f);
        EXPECT_LE(path.Length(), 9.0f);
        EXPECT_EQ(FirstSelfCrossing(path.Points()), -1);
    }
}

TEST_P(CityDataTest, StationsAreSpacedAlongTheirLineAndApartFromOtherLines) {
    std::string error;
    const auto city = LoadCityData(GetParam(), error);
    ASSERT_TRUE(city) << error;
    // One entry per line, in line order, so the indices a and b in the last loops are line
    // numbers.
    std::vector<std::vector<Vec2>> stationPoints;
    for (size_t t = 0; t < city->lines.size(); ++t) {
        SCOPED_TRACE("line " + std::to_string(t));
        const LineData& line = city->lines[t];
        const auto path = path::ClosedPath::Smooth(line.points, 16);
        std::vector<Vec2> points;
        for (size_t i = 0; i < line.stations.size(); ++i) {
            const float f = line.stations[i];
            EXPECT_GE(f, 0.0f);
            // A station is a fraction of the whole loop. 1 is excluded because on a closed path it
            // is the same place as 0.
            EXPECT_LT(f, 1.0f);
            if (i > 0) {
                // The difference is signed, so this demands rising order as well as distance: 0.4
                // followed by 0.2 gives -0.2 and fails.
                EXPECT_GE(f - line.stations[i - 1], 0.12f - kEps) << "stations " << i - 1 << " and " << i;
            }
            const auto p = path.PointAtFraction(f);
            points.push_back({p.x, p.y});
            EXPECT_TRUE(InLineArea(points.back())) << "station " << i << " at " << p.x << ", " << p.y;
        }
        // The loop closes: the last station and the first are neighbours too.
        if (!line.stations.empty()) {
            // Adding one lap to the first station measures the gap across the seam: 0.05 after 0.9
            // gives 1.05 - 0.9 = 0.15.
            EXPECT_GE(line.stations.front() + 1.0f - line.stations.back(), 0.12f - kEps);
        }
        stationPoints.push_back(points);
    }
    // Starting b after a compares every two lines once and never a line with itself. Five lines of
    // five stations make 10 pairs of 25 distances.
    for (size_t a = 0; a < stationPoints.size(); ++a)
        for (size_t b = a + 1; b < stationPoints.size(); ++b)
            for (Vec2 p : stationPoints[a])
                for (Vec2 q : stationPoints[b])
                    EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 0.2f)
                        << "lines " << a << " and " << b << " near " << p.x << ", " << p.y;
}

// The end of the range is excluded, so the indices are 0 to 11, one for each entry of kNames.
INSTANTIATE_TEST_SUITE_P(AllCities, CityDataTest, ::testing::Range(0, 12),
                         [](const auto& info) { return "City" + std::to_string(info.param); });

// Puts commas between the copies only, as JSON needs: two copies of x give "x,x", and a count of 0
// gives empty text.
std::string Lines(int count, const std::string& line) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + line;
    return out;
}

TEST(CityDataErrors, BadDocumentsAreRefusedWithAReason) {
    const std::string good =
        R"({"color": "#FF0000", "points": [[0,0],[1,0],[1,1],[0,1],[-0.5,0.5]], "stations": [0,0.2,0.4,0.6,0.8]})";
    const std::string twoPoints =
        R"({"color": "#FF0000", "points": [[0,0],[1,0]], "stations": [0,0.2,0.4,0.6,0.8]})";
    // Both arguments are pasted inside array brackets as they are, so callers supply valid
    // elements and commas; an empty map becomes an empty array.
    const auto doc = [](const std::string& map, const std::string& lines) {
        return R"({"index": 1, "name": "London", "map": [)" + map + R"(], "lines": [)" + lines + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The two-point case still has five lines in all, so the count cannot be what gets it refused.
    const Case cases[] = {
        {"not JSON", "{ this is not json"},
        {"empty text", ""},
        {"four lines", doc("", Lines(4, good))},
        {"a line with two points", doc("", Lines(4, good) + "," + twoPoints)},
        {"an unknown shape kind", doc(R"({"kind": "star", "at": [0, 0]})", Lines(5, good))},
        {"no lines at all", R"({"index": 1, "name": "London"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ParseCityData(c.text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The counterpart of the refusals: the same builder and the same good line, with a known shape
    // kind, must load. Otherwise a mistake in the helper text could make the cases above pass.
    const auto city = ParseCityData(doc(R"({"kind": "ring", "at": [0, 0]})", Lines(5, good)), error);
    ASSERT_TRUE(city) << error;
    EXPECT_EQ(city->lines.size(), 5u);
    EXPECT_EQ(city->map.at(0).kind, MapShape::Kind::Ring);
}

}  // namespace
}  // namespace quill::scenes
