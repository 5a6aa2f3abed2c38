/** @file player_files.cpp The download folder, a dropped file, and the page's download and file picker. */
#include "platform/device/player_files.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/device/whole_file.h"
#include "platform/engine/process_values.h"

#ifdef __EMSCRIPTEN__
// web/player_files.js
extern "C" void quill_download_file(const char* name, const char* bytes, int size);
extern "C" void quill_choose_file();
#endif

namespace quill::device {
namespace {

namespace fs = std::filesystem;

// One request at a time: AskPlayerForFile sets waiting, FileDropped or FileChosen fills arrived
// only while waiting is set, and TakePlayerFile hands the file out and clears both.
struct Request {
    bool waiting = false;
    std::optional<PlayerFile> arrived;
};

Request& Pending() {
    static Request request;
    return request;
}

[[maybe_unused]] const bool playerFilesResetRegistered =
    engine::ProcessValues::Register([] { Pending() = Request{}; });

/** The folder a user-dirs.dirs line names: "$HOME/Downloads" or an absolute path; empty when neither. */
fs::path NamedFolder(std::string value, const fs::path& home) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
        // The leading slash has to go, because joining an absolute path would replace home:
        // "$HOME/Downloads" leaves "/Downloads", then "Downloads", then home/Downloads. A bare
        // "$HOME" or "$HOME/" leaves nothing and means home itself.
        const fs::path under = fs::path(value.substr(5)).relative_path();
        return under.empty() ? home : home / under;
    }
    if (!value.empty() && value.front() == '/') return value;
    return {};
}

}  // namespace

fs::path DownloadFolder() {
    const char* homeEnv = std::getenv("HOME");
    const fs::path home = homeEnv && *homeEnv ? fs::path(homeEnv) : fs::current_path();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = (config && *config ? fs::path(config) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::error_code ec;
    // A missing or unreadable file just ends the loop at once, so home is the answer. A line whose
    // folder is unusable does not stop the search; a later one may still match.
    for (std::string line; std::getline(in, line);) {
        constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
        // The key must start the line, which also passes over lines commented out with "#".
        if (line.rfind(kKey, 0) != 0) continue;
        const fs::path folder = NamedFolder(line.substr(kKey.size()), home);
        if (!folder.empty() && fs::is_directory(folder, ec)) return folder;
    }
    return home;
}

HandedFile HandFileToPlayer(const std::string& name, std::string_view bytes) {
    HandedFile handed;
#ifdef __EMSCRIPTEN__
    // The call reports nothing back, so ok below means that the page was asked, not that the
    // player kept the file.
    quill_download_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    handed.ok = true;
    handed.downloaded = true;
    handed.where = name;
#else
    const fs::path target = DownloadFolder() / name;
    auto out = WholeFile::Reserve(target, handed.error);
    // Each step runs only if the one before succeeded, and ok is set only once Commit has. On
    // failure the caller gets the error text and no path.
    if (!out || !out->Write(bytes, handed.error) || !out->Commit(handed.error)) return handed;
    handed.ok = true;
    handed.where = target.string();
#endif
    return handed;
}

bool PicksFilesInDialog() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void AskPlayerForFile() {
    Request& r = Pending();
    r.waiting = true;
    // A file left from an earlier request must not answer this one.
    r.arrived.reset();
#ifdef __EMSCRIPTEN__
    quill_choose_file();
#endif
}

// Stays true after a file has arrived, until it is taken or the request is stopped.
bool AsksPlayerForFile() { return Pending().waiting; }

void StopAskingPlayerForFile() { Pending() = Request{}; }

std::optional<PlayerFile> TakePlayerFile() {
    Request& r = Pending();
    if (!r.arrived) return std::nullopt;
    std::optional<PlayerFile> file = std::move(r.arrived);
    // Moving from an optional leaves it engaged, so without this reset the next call would hand
    // out an emptied file. It also ends the request.
    r = Request{};
    return file;
}

// False means only that no file was asked for. An unreadable file still counts as the answer and
// arrives with its error set, so the asker can report it.
bool FileDropped(const fs::path& file) {
    if (!Pending().waiting) {
        spdlog::info("A file was dropped onto the window while the game asked for none: {}", file.string());
        return false;
    }
    PlayerFile dropped;
    dropped.name = file.filename().string();
    if (!ReadPlainFile(file, dropped.bytes)) {
        // A failed read may have left part of the content behind.
        dropped.bytes.clear();
        dropped.error = "not a plain file that can be read";
    }
    // A second drop before the first is taken replaces it.
    Pending().arrived = std::move(dropped);
    return true;
}

void FileChosen(std::string name, std::string bytes) {
    if (!Pending().waiting) return;  // the window that asked is gone
    PlayerFile chosen;
    chosen.name = std::move(name);
    chosen.bytes = std::move(bytes);
    Pending().arrived = std::move(chosen);
}

}  // namespace quill::device
