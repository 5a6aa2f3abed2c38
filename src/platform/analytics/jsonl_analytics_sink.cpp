/** @file jsonl_analytics_sink.cpp Analytics events written as JSON Lines, one object a line, to a file. */
#include "platform/analytics/jsonl_analytics_sink.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

namespace quill::analytics {

namespace {

// The JSON type follows the variant's alternative: int64_t becomes an integer, double a
// floating-point number, so ParamFromJson can tell them apart again when the line is read back.
nlohmann::ordered_json ParamToJson(const ParamValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

// An empty array reads back as an empty list, while an array with one item that is not a string
// fails as a whole. Booleans, null and objects have no ParamValue alternative and give nothing.
std::optional<ParamValue> ParamFromJson(const nlohmann::ordered_json& json) {
    if (json.is_number_integer()) return ParamValue{json.get<int64_t>()};
    if (json.is_number_float()) return ParamValue{json.get<double>()};
    if (json.is_string()) return ParamValue{json.get<std::string>()};
    if (json.is_array()) {
        std::vector<std::string> items;
        for (const auto& item : json) {
            if (!item.is_string()) return std::nullopt;
            items.push_back(item.get<std::string>());
        }
        return ParamValue{std::move(items)};
    }
    return std::nullopt;
}

// Succeeds only when the whole text is used up, because from_chars stops without an error at the
// first non-digit: "1x" would otherwise parse as 1. For the unsigned fields a minus sign is
// refused too.
template <typename T>
bool ParseInt(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

// Rounds to whole milliseconds before splitting into fields, so a carry reaches all of them:
// 59.9996 seconds becomes 60000 ms and prints as 00:01:00.000, not as second 59 with 1000 ms.
std::string FormatUtc(double secondsSinceEpoch) {
    using namespace std::chrono;
    const auto ms = milliseconds(static_cast<int64_t>(std::llround(secondsSinceEpoch * 1000.0)));
    const sys_time<milliseconds> tp(ms);
    // floor, not truncation, keeps the time of day positive before 1970: -0.5 s falls on
    // 1969-12-31 at 23:59:59.500.
    const auto day = floor<days>(tp);
    const year_month_day ymd(day);
    const hh_mm_ss<milliseconds> hms(tp - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count(),
                       hms.subseconds().count());
}

std::optional<double> ParseUtc(std::string_view text) {
    // Exactly the form FormatUtc writes: YYYY-MM-DDTHH:MM:SS.mmmZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!ParseInt(text.substr(0, 4), y) || !ParseInt(text.substr(5, 2), mo) ||
        !ParseInt(text.substr(8, 2), d) || !ParseInt(text.substr(11, 2), h) ||
        !ParseInt(text.substr(14, 2), mi) || !ParseInt(text.substr(17, 2), s) ||
        !ParseInt(text.substr(20, 3), ms)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day ymd{year(y), month(mo), day(d)};
    // ok() refuses dates such as 30 February. Second 60 is let through for leap seconds and simply
    // adds up, so 23:59:60 gives the same value as 00:00:00 of the next day.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const auto tp = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
    return duration<double>(tp.time_since_epoch()).count();
}

// The ordered JSON type keeps keys in insertion order, so each line begins with the time.
nlohmann::ordered_json EventToJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json json;
    json["time"] = FormatUtc(event.time);
    json["service"] = ToString(event.service);
    json["kind"] = ToString(event.kind);
    json["name"] = event.name;
    if (event.value) json["value"] = *event.value;
    if (!event.params.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Assigning by key means that a repeated parameter name keeps its first position but its
        // last value.
        for (const Param& p : event.params) params[p.name] = ParamToJson(p.value);
        json["params"] = std::move(params);
    }
    return json;
}

// The inverse of EventToJson. A missing or mistyped field rejects the whole event rather than
// filling in a default; keys it does not know are ignored.
std::optional<AnalyticsEvent> EventFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return std::nullopt;
    // Returns a pointer into json, not a copy, and nullptr both for a missing key and for a value
    // that is not a string.
    auto text = [&](const char* key) -> const std::string* {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* time = text("time");
    const std::string* service = text("service");
    const std::string* kind = text("kind");
    const std::string* name = text("name");
    if (!time || !service || !kind || !name) return std::nullopt;

    AnalyticsEvent event;
    auto parsedTime = ParseUtc(*time);
    auto parsedService = ServiceFromString(*service);
    auto parsedKind = EventKindFromString(*kind);
    if (!parsedTime || !parsedService || !parsedKind) return std::nullopt;
    event.time = *parsedTime;
    event.service = *parsedService;
    event.kind = *parsedKind;
    event.name = *name;
    if (auto it = json.find("value"); it != json.end()) {
        if (!it->is_number()) return std::nullopt;
        event.value = it->get<double>();
    }
    if (auto it = json.find("params"); it != json.end()) {
        if (!it->is_object()) return std::nullopt;
        for (const auto& [key, value] : it->items()) {
            auto parsed = ParamFromJson(value);
            if (!parsed) return std::nullopt;
            event.params.push_back(Param{key, std::move(*parsed)});
        }
    }
    return event;
}

JsonlAnalyticsSink::JsonlAnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    // The error code only keeps this call from throwing; if the folder is not there, the open
    // below fails and reports it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    // O_APPEND puts each write at the file's current end, and O_NONBLOCK keeps the open from
    // waiting when the path is a pipe without a reader.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the answer is about the very file that
    // will be written. Pipes, devices and the like are refused.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        failed_ = true;
        spdlog::error("Analytics file \"{}\" cannot be opened; analytics events will not be recorded.",
                      path_.string());
    }
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonlAnalyticsSink::Write(const AnalyticsEvent& event) {
    // Failure is permanent for this sink: later events only raise the count, which is why the log
    // gets one message and not one per event.
    if (failed_) {
        ++dropped_;
        return;
    }
    // Texts from the game are not always valid UTF-8; replacing bad bytes keeps the line.
    const std::string line =
        EventToJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::string text = line + '\n';
    // Line and newline go out in a single call. A short count is treated like an error, since the
    // line is then incomplete.
    if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        failed_ = true;
        ++dropped_;
        spdlog::error("Analytics file \"{}\" cannot be written; later analytics events will not be recorded.",
                      path_.string());
        return;
    }
    ++written_;
}

}  // namespace quill::analytics
