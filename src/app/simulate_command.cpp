/** @file simulate_command.cpp `quillmore simulate`. */
#include "app/simulate_command.h"

#include <chrono>
#include <cmath>
#include <iostream>

#include "app/game_session.h"
#include "app/number_checks.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "lines/station.h"
#include "platform/engine/engine.h"
#include "scenes/city_scene.h"

namespace quill::app {
namespace {

int64_t CountPayments(const engine::GameObject& o) {
    int64_t n = 0;
    if (auto* s = o.GetComponent<Station>()) n += s->payments;
    for (const auto& child : o.children()) n += CountPayments(*child);
    return n;
}

}  // namespace

SimulateCommand::SimulateCommand(CLI::App& parent)
    : sub_(parent.add_subcommand("simulate",
                                 "Play a city headless with fixed 1/60 s frames and report the earnings")) {
    sub_->add_option("--seconds", seconds_, "Simulated seconds")->check(FiniteRange(0.0, 1e7));
    sub_->add_option("--city", city_, "City index 0 to 11")->check(WholeRange(0, rules::kLastCity));
    sub_->add_option("--save-dir", saveDir_,
                     "Use and keep the saved game in this folder (default: memory only)");
}

int SimulateCommand::Run() {
    GameSession::Options options;
    options.scheduleReminders = false;
    options.memoryOnly = saveDir_.empty();
    if (!saveDir_.empty()) options.saveDir = saveDir_;
    std::string error;
    auto session = GameSession::Open(options, error);
    if (!session) {
        std::cerr << "quillmore simulate: " << error << "\n";
        return 1;
    }
    if (session->recoveryMessage()) std::cerr << *session->recoveryMessage() << "\n";

    auto& engine = engine::Engine::Get();
    engine.LoadScene(scenes::CitySceneIndex(city_));
    constexpr float kFrame = 1.0f / 60.0f;
    const int64_t frames = static_cast<int64_t>(std::llround(seconds_ * 60.0));
    const auto start = std::chrono::steady_clock::now();
    auto lastReport = start;
    for (int64_t f = 0; f < frames; ++f) {
        engine.Step(kFrame);
        if ((f & 1023) == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastReport > std::chrono::seconds(2)) {
                std::cerr << "simulate: " << (f * 100 / frames) << "% (" << f / 60 << " of " << frames / 60
                          << " s)\n";
                lastReport = now;
            }
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int64_t payments = 0;
    if (auto* scene = engine.activeScene())
        for (const auto& root : scene->roots()) payments += CountPayments(*root);
    // The integer the stored text stands for: never the zeros a fresh install stores.
    std::cout << "balance " << session->store().ReadNumber(keys::Money, "0").ToString() << "\n";
    std::cout << "payments " << payments << "\n";
    std::cout << "frames " << frames << "\n";
    std::cout << "frames_per_second " << (wall > 0 ? static_cast<int64_t>(frames / wall) : 0) << "\n";
    session->store().Flush();
    if (session->SavingFails())
        std::cerr << "simulate: saving failed; the latest progress of this run is not on disk\n";
    return 0;
}

}  // namespace quill::app
