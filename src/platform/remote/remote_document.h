/** @file remote_document.h The tuning document behind the remote services: shipped defaults and a player's
 * override. */
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::remote {

/** Where the desktop finds its tuning documents. */
struct RemoteSources {
    std::filesystem::path bundled;
    /** Read over the bundled document, key by key. */
    std::optional<std::filesystem::path> overridePath;
    /** The override was asked for by name (--remote FILE), so its absence is worth a message. */
    bool overrideRequired = false;

    /** The shipped defaults, then explicitFile if given, else the player's own file when present. */
    static RemoteSources ForDesktop(std::optional<std::filesystem::path> explicitFile = std::nullopt);
    static std::filesystem::path BundledDefaultsPath();
    /** $XDG_CONFIG_HOME/quillmore/remote.json, else ~/.config/quillmore/remote.json; nothing
     *  when neither variable is set. */
    static std::optional<std::filesystem::path> UserOverridePath();
};

/**
 * The values both remote services serve, as texts:
 *
 *     { "remoteValues": { "moneyMult": "1", ... },      game-analytics remote values
 *       "remoteConfig": { "PrebidPercent": "0", ... } }  remote-configuration values
 *
 * Numbers are accepted and kept as their text. A document that is missing, empty, not JSON or
 * of the wrong shape, and any value of the wrong kind, is reported once in the log and skipped,
 * so the bundled value (or, failing that, the reader's default) stays in force.
 */
class RemoteDocument {
  public:
    using Values = std::map<std::string, std::string, std::less<>>;

    /** No document could be read: the services behave as if they were offline. */
    RemoteDocument() = default;

    static RemoteDocument Load(const RemoteSources& sources);
    /** One document from text, as if read from a file named origin. */
    static RemoteDocument FromText(std::string_view text, std::string_view origin = "remote tuning text");

    /** At least one document was read; an empty but valid one counts. */
    bool Loaded() const { return loaded_; }
    const Values& GameValues() const { return gameValues_; }
    const Values& ConfigValues() const { return configValues_; }
    /** Every message that was logged while reading, in order. */
    const std::vector<std::string>& Problems() const { return problems_; }

    /** Larger files are refused rather than read into memory. */
    static constexpr size_t kMaxFileBytes = 1 << 20;

  private:
    /** Reads one document over the current values; false when nothing of it could be used. */
    bool ReadLayer(std::string_view text, std::string_view origin, std::string_view fallback);
    bool ReadFile(const std::filesystem::path& path, bool required, std::string_view fallback);
    void Problem(std::string message);

    bool loaded_ = false;
    Values gameValues_;
    Values configValues_;
    std::vector<std::string> problems_;
};

}  // namespace quill::remote
