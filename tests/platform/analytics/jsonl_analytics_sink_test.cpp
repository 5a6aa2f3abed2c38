/** @file jsonl_analytics_sink_test.cpp Analytics events as JSON Lines: what is written reads back the same.
 */
#include "platform/analytics/jsonl_analytics_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quill::analytics {
namespace {

namespace fs = std::filesystem;

class JsonlSinkTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("quill-jsonl-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The folder is not
        // created here; the sink has to do that itself.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the lines without their line ends. A file that cannot be opened gives an empty list,
    // so callers check the size before they index.
    static std::vector<std::string> Lines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

AnalyticsEvent Make(double time, Service service, EventKind kind, std::string name,
                    std::optional<double> value, std::vector<Param> params) {
    AnalyticsEvent e;
    e.time = time;
    e.service = service;
    e.kind = kind;
    e.name = std::move(name);
    e.value = value;
    e.params = std::move(params);
    return e;
}

// Built once and shared by the tests. The events cover a value, no value, each parameter type, a
// negative number and an empty name. Their times are whole milliseconds and exact in binary, such
// as 0.125, so text with three decimals loses nothing and they can be compared for equality.
const std::vector<AnalyticsEvent>& SampleEvents() {
    static const std::vector<AnalyticsEvent> events = {
        Make(1700000000.0, Service::GameAnalytics, EventKind::Design, "level_achieved", 7.0, {}),
        Make(1700000000.25, Service::AppAnalytics, EventKind::Log, "level_achieved", std::nullopt,
             {Param{"7", int64_t{1}}}),
        Make(1700000001.5, Service::AppAnalytics, EventKind::Log, "bought_boost_", std::nullopt,
             {Param{"Reward", 1.5}}),
        Make(1700000002.0, Service::AppAnalytics, EventKind::Log, "bought_cash_3", std::nullopt,
             {Param{"Reward", std::string("12.5aa")}}),
        Make(1700000003.125, Service::GameAnalytics, EventKind::Ad, "failed_show", std::nullopt,
             {Param{"action", std::string("failed_show")}, Param{"adType", std::string("rewarded_video")},
              Param{"network", std::string("MAX")}, Param{"placement", std::string("null")},
              Param{"duration", int64_t{-23}}}),
        Make(1700000004.0, Service::Social, EventKind::DataProcessingOptions, "data_processing_options",
             std::nullopt,
             {Param{"options", std::vector<std::string>{"LDU"}}, Param{"country", int64_t{1}},
              Param{"state", int64_t{1000}}}),
        Make(1700000005.0, Service::Social, EventKind::AppEvent, "", std::nullopt, {}),
    };
    return events;
}

TEST_F(JsonlSinkTest, EveryLineParsesBackToItsEvent) {
    const fs::path path = dir_ / "save" / "analytics.jsonl";  // the folder is made as needed
    JsonlAnalyticsSink sink(path);
    ASSERT_TRUE(sink.IsOpen());
    for (const AnalyticsEvent& e : SampleEvents()) sink.Report(e);
    EXPECT_EQ(sink.Written(), SampleEvents().size());

    // Read while the sink is still open: each line is flushed as it is written.
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), SampleEvents().size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // The ordered form of the JSON type keeps keys in the order of the file, so parameters
        // come back in the order in which they were reported.
        const auto json = nlohmann::ordered_json::parse(lines[i]);
        const auto back = EventFromJson(json);
        ASSERT_TRUE(back) << lines[i];
        // Compares the whole event, parameters included: a whole number such as 1 and a fraction
        // such as 1.5 must both survive the trip through text.
        EXPECT_EQ(*back, SampleEvents()[i]) << lines[i];
    }
}

TEST_F(JsonlSinkTest, TheLineShowsTimeServiceNameAndValueOrParameters) {
    const fs::path path = dir_ / "analytics.jsonl";
    JsonlAnalyticsSink sink(path);
    sink.Report(SampleEvents()[0]);
    sink.Report(SampleEvents()[1]);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Compared as text, so the key order and the number format count too: the value 7 is written
    // as 7.0, while the integer parameter stays 1. An absent value and an empty parameter list are
    // left out of the line.
    EXPECT_EQ(lines[0], R"({"time":"2023-11-14T22:13:20.000Z","service":"game-analytics","kind":"design",)"
                        R"("name":"level_achieved","value":7.0})");
    EXPECT_EQ(lines[1], R"({"time":"2023-11-14T22:13:20.250Z","service":"app-analytics","kind":"log",)"
                        R"("name":"level_achieved","params":{"7":1}})");
}

TEST_F(JsonlSinkTest, AppendsToAnEarlierFile) {
    const fs::path path = dir_ / "analytics.jsonl";
    {
        // The first sink is closed at the end of its block, as it would be between two runs of the
        // game. Opening the second must not empty the file.
        JsonlAnalyticsSink first(path);
        first.Report(SampleEvents()[0]);
    }
    {
        JsonlAnalyticsSink second(path);
        second.Report(SampleEvents()[1]);
    }
    EXPECT_EQ(Lines(path).size(), 2u);
}

TEST_F(JsonlSinkTest, AnUnopenableFileDropsEventsWithoutThrowing) {
    fs::create_directories(dir_ / "analytics.jsonl");  // a folder where the file should be
    JsonlAnalyticsSink sink(dir_ / "analytics.jsonl");
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_NO_THROW(sink.Report(SampleEvents()[0]));
    EXPECT_NO_THROW(sink.Report(SampleEvents()[1]));
    // Every event is accounted for: nothing was written, so both count as dropped.
    EXPECT_EQ(sink.Written(), 0u);
    EXPECT_EQ(sink.Dropped(), 2u);
}

TEST_F(JsonlSinkTest, TextThatIsNotUtf8StillMakesALine) {
    const fs::path path = dir_ / "analytics.jsonl";
    JsonlAnalyticsSink sink(path);
    // The bytes ff and fe cannot occur in UTF-8, and the JSON library by default throws when it
    // writes such text. The event must still be written.
    sink.Report(Make(1.0, Service::AppAnalytics, EventKind::Log, "bought_cash_1", std::nullopt,
                     {Param{"Reward", std::string("12\xff\xfe")}}));
    EXPECT_EQ(sink.Written(), 1u);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    const auto json = nlohmann::ordered_json::parse(lines[0]);
    // Only the readable part is checked; what stands in for the bad bytes is left open.
    EXPECT_NE(json.at("params").at("Reward").get<std::string>().find("12"), std::string::npos);
}

TEST(UtcText, FormatsAndParsesBack) {
    // Covers the epoch, a leap day in a century year, and a time before 1970. For -1.5 the seconds
    // round down to -2 and the fraction becomes 500 milliseconds, which gives 23:59:58.500.
    const std::pair<double, const char*> cases[] = {
        {0.0, "1970-01-01T00:00:00.000Z"},
        {1700000000.25, "2023-11-14T22:13:20.250Z"},
        {951782400.999, "2000-02-29T00:00:00.999Z"},
        {-1.5, "1969-12-31T23:59:58.500Z"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FormatUtc(seconds), text);
        const auto back = ParseUtc(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, seconds, 1e-6) << text;
    }
    // In turn: no text, a space instead of the T, a day that February lacks, an hour past 23, two
    // decimals instead of three, and a letter within the month.
    for (const char* bad :
         {"", "2023-11-14 22:13:20.250Z", "2023-02-30T00:00:00.000Z", "2023-11-14T25:00:00.000Z",
          "2023-11-14T22:13:20.25Z", "2023-1x-14T22:13:20.250Z"}) {
        EXPECT_FALSE(ParseUtc(bad)) << bad;
    }
}

TEST(EventJson, RejectsObjectsThatAreNotEvents) {
    // All of these are valid JSON, so parsing succeeds and the refusal has to come from
    // EventFromJson. In turn they have: no object, no time, an unknown service, an unknown kind, a
    // number as name, text as value, a list as params, a null parameter, and a list parameter that
    // holds a number. Lists of strings are accepted, as the sample events show.
    const char* cases[] = {
        R"([])",
        R"({"service":"social","kind":"app-event","name":"x"})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"ads","kind":"design","name":"x"})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"tap","name":"x"})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"design","name":3})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"design","name":"x","value":"1"})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"log","name":"x","params":[1]})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"log","name":"x","params":{"a":null}})",
        R"({"time":"1970-01-01T00:00:00.000Z","service":"social","kind":"log","name":"x","params":{"a":[1]}})",
    };
    for (const char* text : cases) EXPECT_FALSE(EventFromJson(nlohmann::ordered_json::parse(text))) << text;
}

}  // namespace
}  // namespace quill::analytics
