/** @file store_page.cpp Reading the store page link setting. */
#include "platform/device/store_page.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/data_dir.h"
#include "platform/device/link_opener.h"
#include "platform/engine/process_values.h"

namespace quill::device {
namespace {

// Finds the link of the store page and remembers it for the whole process. The search tries an
// environment variable, then the user's settings file, then the bundled default, and a source that
// is absent or rejected lets the next one have its turn. StorePageLink runs the search at first
// use, while SetStorePageLink and the process reset replace or empty the shared cache. A search
// that finds nothing caches an empty string, so it is not repeated at each call.
std::optional<std::string>& Cached() {
    static std::optional<std::string> link;
    return link;
}

[[maybe_unused]] const bool storePageResetRegistered =
    engine::ProcessValues::Register([] { Cached().reset(); });

std::optional<std::string> Env(const char* name) {
    // A variable set to an empty text counts as unset, so no error is reported for it.
    if (const char* v = std::getenv(name); v && *v) return std::string(v);
    return std::nullopt;
}

std::optional<std::string> Accept(std::optional<std::string> link, const std::string& from) {
    if (!link) return std::nullopt;
    if (IsOpenableLink(*link)) return link;
    spdlog::error("The store page setting in {} is not an http(s) link; it is ignored", from);
    return std::nullopt;
}

std::optional<std::string> FromFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload keeps a failing file check from throwing; a missing file is passed
    // over silently.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file);
    // With exceptions off, broken JSON comes back as a discarded value, which the next check
    // reports.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::error("The settings in {} are not a JSON object; they are ignored", file.string());
        return std::nullopt;
    }
    const auto it = doc.find("storePage");
    if (it == doc.end()) return std::nullopt;
    if (!it->is_string()) {
        spdlog::error("\"storePage\" in {} is not a text; it is ignored", file.string());
        return std::nullopt;
    }
    return Accept(it->get<std::string>(), file.string());
}

std::filesystem::path UserFile() {
    // When this variable is set, the file under HOME is not tried, even if this one is missing.
    if (auto xdg = Env("XDG_CONFIG_HOME")) return std::filesystem::path(*xdg) / "quillmore" / "settings.json";
    if (auto home = Env("HOME"))
        return std::filesystem::path(*home) / ".config" / "quillmore" / "settings.json";
    return {};
}

}  // namespace

std::string ReadStorePageLink(const std::filesystem::path& userFile,
                              const std::filesystem::path& defaultFile) {
    if (auto link = Accept(Env("QUILLMORE_STORE_PAGE"), "QUILLMORE_STORE_PAGE")) return *link;
    if (auto link = FromFile(userFile)) return *link;
    if (auto link = FromFile(defaultFile)) return *link;
    spdlog::error("No store page link is set; the rate button opens nothing");
    return {};
}

const std::string& StorePageLink() {
    auto& link = Cached();
    // The caller gets a reference into the cache, so it must not keep it across SetStorePageLink
    // or a process reset.
    if (!link) link = ReadStorePageLink(UserFile(), DataDir() / "settings" / "store_page.json");
    return *link;
}

void SetStorePageLink(std::optional<std::string> link) { Cached() = std::move(link); }

}  // namespace quill::device
