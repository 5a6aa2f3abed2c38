/** @file scripted_player.cpp The players the simulator knows. */
#include "sim/scripted_player.h"

#include "sim/greedy_player.h"
#include "sim/idle_player.h"

namespace quill::sim {
namespace {

/** Nobody at the screen: the saved game runs as it stands. */
class NoPlayer final : public ScriptedPlayer {
  public:
    std::string_view Name() const override { return "none"; }
    void Act() override {}
};

}  // namespace

bool ScriptedPlayer::Count(std::string_view action, bool answered) {
    if (answered) ++presses_[std::string(action)];
    return answered;
}

const std::vector<std::string>& PlayerNames() {
    static const std::vector<std::string> names = {"greedy", "idle", "none"};
    return names;
}

std::unique_ptr<ScriptedPlayer> MakePlayer(std::string_view name) {
    if (name == "greedy") return std::make_unique<GreedyPlayer>();
    if (name == "idle") return std::make_unique<IdlePlayer>();
    if (name == "none") return std::make_unique<NoPlayer>();
    return nullptr;
}

}  // namespace quill::sim
