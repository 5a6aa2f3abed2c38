/** @file play_command.cpp Playing in a window. */
#include "app/play_command.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <iostream>

#include "app/game_session.h"
#include "economy/save_keys.h"
#include "platform/device/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/render/game_window.h"
#include "scenes/city_scene.h"
#include "scenes/notice_panel.h"

namespace quill::app {

PlayCommand::PlayCommand(CLI::App& app) {
    app.add_option("--save-dir", saveDir_, "Keep the saved game in this folder");
    app.add_option("--remote", remoteFile_, "Read the remote tuning values from this JSON file")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot_,
                   "Save the window as a PNG file after --frames frames, then quit");
    app.add_option("--frames", frames_, "Quit after this many frames (0: play until the window is closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--city", city_, "Open this city (0 to 11) instead of the last one played")
        ->check(CLI::Range(0, 11));
    app.add_option(
           "--frame-time", frameTime_,
           "Step the game by this many seconds each frame instead of the clock's (repeatable screenshots)")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--battery-saver", batterySaver_,
                   "Hold the game to 30 frames a second (on) or not (off); the choice is saved")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--window-size", windowSize_, "Open the window this many pixels wide and high (WxH)")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, such as 540x960";
        });
}

bool PlayCommand::ParseWindowSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') &&
           w >= 270 && h >= 480 && w <= 16384 && h <= 16384;
}

int PlayCommand::Run() {
    std::string why;
    if (!render::DisplayAvailable(why)) {
        std::cerr << "quillmore: cannot open the game window (" << why
                  << "); run `quillmore simulate --seconds 60` to play a city headless.\n";
        return 1;
    }
    GameSession::Options options;
    if (!saveDir_.empty()) options.saveDir = saveDir_;
    if (!remoteFile_.empty()) options.remoteFile = remoteFile_;
    std::string error;
    auto session = GameSession::Open(options, error);
    if (!session) {
        std::cerr << "quillmore: " << error << "\n";
        return 1;
    }

    if (!batterySaver_.empty()) session->store().SetInt(keys::BatterySaver, batterySaver_ == "on" ? 1 : 0);

    render::WindowOptions window;
    window.dataDir = device::DataDir().string();
    window.frames = frames_;
    window.screenshotPath = screenshot_;
    window.fixedFrameTime = frameTime_;
    if (!windowSize_.empty()) ParseWindowSize(windowSize_, window.width, window.height);
    window.batterySaver = [&] { return session->store().GetInt(keys::BatterySaver, 0) == 1; };
    render::FrameStats stats;
    if (frames_ > 0) window.stats = &stats;
    auto& engine = engine::Engine::Get();
    window.onOpen = [&] {
        if (city_ >= 0)
            engine.LoadScene(scenes::CitySceneIndex(city_));
        else if (engine.HasScene(0))
            engine.LoadScene(0);
        else
            engine.LoadScene(session->store().GetInt(keys::PrevScene, scenes::CitySceneIndex(0)));
        if (const auto& message = session->recoveryMessage())
            scenes::ShowNotice("Your saved game could not be read", *message);
    };
    const int result = render::RunGameWindow(window);
    // A timed run (--frames) says how its frames went, for scripts/measure-frames and for anyone curious.
    if (result == 0 && stats.frames > 0)
        std::printf("frames: %d, %.2f ms a frame (%.1f fps), %.2f ms CPU a frame (%.2f cores)\n",
                    stats.frames, stats.MillisecondsPerFrame(), 1000.0 / stats.MillisecondsPerFrame(),
                    stats.CpuMillisecondsPerFrame(), stats.cpuSeconds / stats.seconds);
    return result;
}

}  // namespace quill::app
