/** @file remote_document.cpp The tuning document behind the remote services: shipped defaults and a player's
 * override. */
#include "platform/remote/remote_document.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/device/data_dir.h"

namespace quill::remote {

namespace {

// Builds two maps of text values by reading JSON files in layers. Load reads the bundled file
// first and then the override, if a path for one is set, both through ReadFile and ReadLayer into
// the same maps, so a later key replaces an earlier one and untouched keys keep their value. A
// layer that cannot be used goes through Problem and a false return, and loaded_ ends true once at
// least one layer parsed as an object.
constexpr std::string_view kGameSection = "remoteValues";
constexpr std::string_view kConfigSection = "remoteConfig";

constexpr std::string_view kOverrideFallback = "the bundled defaults are used";
constexpr std::string_view kBundledFallback =
    "remote values keep what the last run stored unless an override provides them";

// Empty text counts as blank too, since the search then finds nothing either.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string KindName(const nlohmann::json& value) { return value.type_name(); }

}  // namespace

std::filesystem::path RemoteSources::BundledDefaultsPath() {
    return device::DataDir() / "remote" / "remote_defaults.json";
}

std::optional<std::filesystem::path> RemoteSources::UserOverridePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset: with XDG_CONFIG_HOME empty and HOME at
    // /home/ann the result is /home/ann/.config/quillmore/remote.json.
    if (config && *config) return std::filesystem::path(config) / "quillmore" / "remote.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "quillmore" / "remote.json";
    return std::nullopt;
}

RemoteSources RemoteSources::ForDesktop(std::optional<std::filesystem::path> explicitFile) {
    RemoteSources sources;
    sources.bundled = BundledDefaultsPath();
    // An explicit file takes the place of the player's own override; the two are not layered.
    if (explicitFile) {
        sources.overridePath = std::move(explicitFile);
        sources.overrideRequired = true;
    } else {
        sources.overridePath = UserOverridePath();
    }
    return sources;
}

RemoteDocument RemoteDocument::Load(const RemoteSources& sources) {
    RemoteDocument doc;
    doc.loaded_ = doc.ReadFile(sources.bundled, true, kBundledFallback);
    if (sources.overridePath) {
        // The result can only raise loaded_: a missing override does not undo a bundled file that
        // was read, and a usable override is enough when the bundled one failed.
        if (doc.ReadFile(*sources.overridePath, sources.overrideRequired, kOverrideFallback))
            doc.loaded_ = true;
    }
    return doc;
}

RemoteDocument RemoteDocument::FromText(std::string_view text, std::string_view origin) {
    RemoteDocument doc;
    doc.loaded_ = doc.ReadLayer(text, origin, kBundledFallback);
    return doc;
}

void RemoteDocument::Problem(std::string message) {
    // Logged before the move, which leaves message without its text.
    spdlog::error("{}", message);
    problems_.push_back(std::move(message));
}

bool RemoteDocument::ReadFile(const std::filesystem::path& path, bool required, std::string_view fallback) {
    const std::string name = path.string();
    std::error_code ec;
    // The error_code overload reports failure without throwing, and the one status answers both
    // checks below.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        if (required) {
            Problem(fmt::format("Remote tuning file \"{}\" does not exist; {}.", name, fallback));
        } else {
            spdlog::debug("No remote tuning override at \"{}\"", name);
        }
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Problem(fmt::format("Remote tuning file \"{}\" is not a regular file; {}.", name, fallback));
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly kMaxFileBytes (1048576) is still read. When the size cannot be found out,
    // the read below decides.
    if (!ec && size > kMaxFileBytes) {
        Problem(fmt::format("Remote tuning file \"{}\" is too large ({} bytes, at most {}); {}.", name, size,
                            kMaxFileBytes, fallback));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // With nothing to copy, the stream insertion marks text as failed, not in, so an empty file
    // passes the check below and ReadLayer reports it as empty.
    if (in) text << in.rdbuf();
    if (!in) {
        Problem(fmt::format("Remote tuning file \"{}\" cannot be read; {}.", name, fallback));
        return false;
    }
    return ReadLayer(text.str(), name, fallback);
}

bool RemoteDocument::ReadLayer(std::string_view text, std::string_view origin, std::string_view fallback) {
    if (IsBlank(text)) {
        Problem(fmt::format("Remote tuning file \"{}\" is empty; {}.", origin, fallback));
        return false;
    }
    nlohmann::json doc;
    // The whole text is parsed before either map is touched, so broken JSON leaves the earlier
    // layer as it was.
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Problem(
            fmt::format("Remote tuning file \"{}\" is not valid JSON ({}); {}.", origin, e.what(), fallback));
        return false;
    }
    if (!doc.is_object()) {
        Problem(fmt::format("Remote tuning file \"{}\" must hold a JSON object, not {}; {}.", origin,
                            KindName(doc), fallback));
        return false;
    }

    for (const auto& [section, body] : doc.items()) {
        // A null target marks an unknown section; only that section is skipped and the loop goes
        // on.
        Values* target = section == kGameSection     ? &gameValues_
                         : section == kConfigSection ? &configValues_
                                                     : nullptr;
        if (!target) {
            Problem(fmt::format(
                "Remote tuning file \"{}\": unknown section \"{}\" is ignored (expected \"{}\" or "
                "\"{}\").",
                origin, section, kGameSection, kConfigSection));
            continue;
        }
        if (!body.is_object()) {
            Problem(
                fmt::format("Remote tuning file \"{}\": \"{}\" must be a JSON object, not {}; its values are "
                            "ignored.",
                            origin, section, KindName(body)));
            continue;
        }
        for (const auto& [key, value] : body.items()) {
            // Numbers are stored as the JSON library writes them, so 3 becomes "3" and 1.50
            // becomes "1.5".
            if (value.is_string()) {
                (*target)[key] = value.get<std::string>();
            } else if (value.is_number()) {
                (*target)[key] = value.dump();
            } else {
                // The key is not erased: a null or a boolean in the override leaves the bundled
                // value in force.
                Problem(fmt::format(
                    "Remote tuning file \"{}\": \"{}\" in \"{}\" must be a text or a number, not {}; "
                    "it is ignored.",
                    origin, key, section, KindName(value)));
            }
        }
    }
    // True even when every section or value was skipped, so "{}" counts as loaded.
    return true;
}

}  // namespace quill::remote
