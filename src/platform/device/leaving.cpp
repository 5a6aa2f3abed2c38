/** @file leaving.cpp The hooks run when the player may be leaving. */
#include "platform/device/leaving.h"

#include <utility>
#include <vector>

namespace quill::device {
namespace {
std::vector<std::pair<int, std::function<void()>>> hooks;
int lastId = 0;
}  // namespace

int AddLeavingHook(std::function<void()> hook) {
    hooks.emplace_back(++lastId, std::move(hook));
    return lastId;
}

void RemoveLeavingHook(int id) {
    std::erase_if(hooks, [id](const auto& h) { return h.first == id; });
}

void NotifyLeaving() {
    // A copy: a hook may add or remove hooks.
    const auto running = hooks;
    for (auto it = running.rbegin(); it != running.rend(); ++it) it->second();
}

bool PlatformAsksForSaves() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

}  // namespace quill::device
