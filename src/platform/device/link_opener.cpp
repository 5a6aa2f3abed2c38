/** @file link_opener.cpp Starting the system's link opener without a shell. */
#include "platform/device/link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/engine/process_values.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// Checks a web link and hands it to another program as a single argument. OpenLink turns away what
// IsOpenableLink rejects, then prefers an installed replacement, and otherwise has Spawn start the
// program named in the shared state. Spawn records the pid of each child it starts, and the next
// Spawn collects those that have ended, so opening a link does not block on the opener.
extern char** environ;

namespace quill::device {
namespace {

constexpr size_t kLongestLink = 2048;

struct OpenerState {
    std::string program = "xdg-open";
    std::function<bool(const std::string&)> replacement;
};

OpenerState& Opener() {
    static OpenerState state;
    return state;
}

[[maybe_unused]] const bool linkOpenerResetRegistered =
    engine::ProcessValues::Register([] { Opener() = OpenerState{}; });

#ifdef __EMSCRIPTEN__
// In a browser the link opens in a new tab, with no way back to the game's page.
EM_JS(void, OpenInNewTab, (const char* link), { window.open(UTF8ToString(link), "_blank", "noopener"); });

bool Spawn(const std::string&, const std::string& link) {
    OpenInNewTab(link.c_str());
    return true;
}
#else
/** Openers that have finished are collected here, so none lingers as a zombie for long. */
std::vector<pid_t>& Running() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinished() {
    auto& pids = Running();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running and its pid stays listed; its pid or -1
        // removes the entry.
        return waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours any more
    });
}

bool Spawn(const std::string& program, const std::string& link) {
    ReapFinished();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads nothing from the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string programArg = program;
    std::string linkArg = link;
    char* argv[] = {programArg.data(), linkArg.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        spdlog::error("Could not start {} to open a link: {}", program, std::strerror(error));
        return false;
    }
    Running().push_back(pid);
    return true;
}
#endif

}  // namespace

bool IsOpenableLink(std::string_view link) {
    if (link.size() > kLongestLink) return false;
    const bool web = link.starts_with("https://") || link.starts_with("http://");
    if (!web) return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control codes.
    for (char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no spaces or control codes
    return true;
}

bool OpenLink(std::string_view link) {
    if (!IsOpenableLink(link)) {
        spdlog::error("Not opening \"{}\": only http and https links are opened",
                      std::string(link.substr(0, 120)));
        return false;
    }
    const std::string text(link);
    if (Opener().replacement) return Opener().replacement(text);
    return Spawn(Opener().program, text);
}

void SetLinkOpenerProgram(std::string program) { Opener().program = std::move(program); }

void SetLinkOpener(std::function<bool(const std::string&)> opener) {
    Opener().replacement = std::move(opener);
}

}  // namespace quill::device
