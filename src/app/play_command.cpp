/** @file play_command.cpp Playing in a window. */
#include "app/play_command.h"

#include <spdlog/spdlog.h>

#include <iostream>

#include "app/game_session.h"
#include "app/number_checks.h"
#include "core/dev_mode.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "platform/device/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/render/game_window.h"
#include "scenes/city_scene.h"
#include "scenes/map_scene.h"
#include "scenes/notice_panel.h"

namespace quill::app {

PlayCommand::PlayCommand(CLI::App& app) {
    app.add_option("--save-dir", saveDir_, "Keep the saved game in this folder");
    app.add_option("--remote", remoteFile_, "Read the remote tuning values from this JSON file")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot_,
                   "Save the window as a PNG file after --frames frames, then quit");
    app.add_option("--frames", frames_, "Quit after this many frames (0: play until the window is closed)")
        ->check(WholeRange(0, 1000000000));
    app.add_option("--city", city_, "Open this city (0 to 11) instead of the last one played")
        ->check(WholeRange(0, rules::kLastCity));
    app.add_flag("--map", map_, "Open the world map instead of a city");
    app.add_flag("--shop", shop_, "Open the gem shop instead of a city");
    app.add_flag("--dev", dev_, "Show the developer shortcuts (test buttons and cheats)");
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
    dev::SetEnabled(dev_);

    session->ShowNotices(true);
    render::WindowOptions window;
    window.dataDir = device::DataDir().string();
    window.frames = frames_;
    window.screenshotPath = screenshot_;
    auto& engine = engine::Engine::Get();
    window.onOpen = [&] {
        if (map_)
            engine.LoadScene(scenes::kMapSceneIndex);
        else if (shop_)
            engine.LoadScene(scenes::kShopSceneIndex);
        else if (city_ >= 0)
            engine.LoadScene(scenes::CitySceneIndex(city_));
        else if (engine.HasScene(0))
            engine.LoadScene(0);
        else
            engine.LoadScene(session->store().GetInt(keys::PrevScene, scenes::CitySceneIndex(0)));
        if (const auto& message = session->recoveryMessage())
            scenes::ShowNotice(session->recoveryTitle(), *message);
    };
    return render::RunGameWindow(window);
}

}  // namespace quill::app
