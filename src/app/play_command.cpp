/** @file play_command.cpp Playing in a window. */
#include "app/play_command.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/cheat_panel.h"
#include "app/game_session.h"
#include "app/number_checks.h"
#include "core/dev_mode.h"
#include "core/game_rules.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "platform/device/data_dir.h"
#include "platform/device/whole_file.h"
#include "platform/engine/engine.h"
#include "platform/render/dev_overlay.h"
#include "platform/render/game_window.h"
#include "platform/store/save_location.h"
#include "scenes/boot_scene.h"
#include "scenes/notice_panel.h"

namespace quill::app {

// Plays the game in a window: the constructor binds the options to fields, CLI11 fills them while
// parsing, and Run() acts on them. Run() first makes the checks that can refuse early (the
// screenshot's target, the display), then opens the session, fills a WindowOptions with settings
// and callbacks, and hands control to RunGameWindow. The scene asked for is queued before that
// call, and the boot scene is loaded from onOpen. A timed run prints its frame statistics
// afterwards.
PlayCommand::PlayCommand(CLI::App& app) {
    app.add_option("--save-dir", saveDir_, "Keep the saved game in this folder");
    app.add_option("--remote", remoteFile_, "Read the remote tuning values from this JSON file")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot_,
                   "Save the window as a PNG file after --frames frames, then quit");
    app.add_option("--frames", frames_, "Quit after this many frames (0: play until the window is closed)")
        ->check(WholeRange(0, 1000000000));
    // The field starts at -1, which stands for "not given", because 0 is a city of its own.
    app.add_option("--city", city_, "Open this city (0 to 11) instead of the last one played")
        ->check(WholeRange(0, rules::kLastCity));
    app.add_flag("--map", map_, "Open the world map instead of a city");
    app.add_flag("--shop", shop_, "Open the gem shop instead of a city");
    app.add_flag("--dev", dev_, "Show the developer shortcuts (test buttons and cheats)");
    app.add_option(
           "--frame-time", frameTime_,
           "Step the game by this many seconds each frame instead of the clock's (repeatable screenshots)")
        ->check(FiniteRange(0.0, 1.0));
    app.add_option("--battery-saver", batterySaver_,
                   "Hold the game to 30 frames a second (on) or not (off); the choice is saved")
        ->check(CLI::IsMember({"on", "off"}));
    // The check throws its two numbers away; Run() parses the same text again when it fills the
    // window options.
    app.add_option("--window-size", windowSize_, "Open the window this many pixels wide and high (WxH)")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, such as 540x960";
        });
}

// Takes a city number from 0 to kLastCity and uses it as an index without a check; the range check
// on --city is what guarantees it. The last city played comes as a scene index, so the index of
// city 0's scene is subtracted to get its number.
std::string PlayCommand::LockedCityMessage(int w) {
    const int last = scene_flow::PrevSceneIndex() - scene_flow::CitySceneIndex(0);
    return std::string(kCityNames[static_cast<size_t>(w)]) + " is not open in this game yet; " +
           std::string(kCityNames[static_cast<size_t>(last)]) +
           ", the last city played, opens instead. With --dev any city opens.";
}

// The fourth conversion is there to catch trailing text: "540x960" fills three values and passes,
// "540x960p" fills four and "540x" two, so both fail. The outputs may already be written when the
// result is false, so callers must not use them then.
bool PlayCommand::ParseWindowSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') &&
           w >= 270 && h >= 480 && w <= 16384 && h <= 16384;
}

int PlayCommand::Run() {
    if (!screenshot_.empty()) {
        // Checked before the game starts: a screenshot never lands on the save, nor on a device.
        const auto saveDir = saveDir_.empty() ? std::nullopt : std::optional<std::filesystem::path>(saveDir_);
        auto refused = store::OutputInSaveFolder(screenshot_, saveDir);
        // Runs only when the save-folder check had no objection, so the first reason found is the
        // one reported.
        if (!refused) refused = device::OutputTargetProblem(screenshot_);
        if (refused) {
            std::cerr << "quillmore: " << *refused << "\n";
            return 1;
        }
    }
    std::string why;
    // Asked before GameSession::Open, so a machine without a display gets its answer without a
    // session being opened.
    if (!render::DisplayAvailable(why)) {
        std::cerr << "quillmore: cannot open the game window (" << why
                  << "); run `quillmore simulate --seconds 60` to play a city headless.\n";
        return 1;
    }
    GameSession::Options options;
    if (!saveDir_.empty()) options.saveDir = saveDir_;
    if (!remoteFile_.empty()) options.remoteFile = remoteFile_;
    // A run that stops by itself after some frames is a script (a screenshot, a test): it must not
    // leave reminders on the desktop.
    options.scheduleReminders = frames_ == 0;
    std::string error;
    auto session = GameSession::Open(options, error);
    if (!session) {
        std::cerr << "quillmore: " << error << "\n";
        return 1;
    }
    // Set before a city is chosen below, since the locked-city message promises that any city
    // opens with --dev.
    dev::SetEnabled(dev_);

    session->ShowNotices(true);
    // An empty string means the option was not given, and the saved choice then stands. The
    // option's check lets through just "on" and "off", so anything but "on" here is "off".
    if (!batterySaver_.empty())
        save::GameOf(session->store()).settings.BatterySaver = batterySaver_ == "on" ? 1 : 0;

    render::WindowOptions window;
    window.dataDir = device::DataDir().string();
    window.frames = frames_;
    window.screenshotPath = screenshot_;
    window.fixedFrameTime = frameTime_;
    // The result can be ignored because the option's check has already accepted this text. Without
    // the option, width and height keep the defaults of WindowOptions.
    if (!windowSize_.empty()) ParseWindowSize(windowSize_, window.width, window.height);
    // What the frames call holds no reference to this function's stack: in a browser the frames run
    // after it is gone (the session and the rest stay with the page).
    window.batterySaver = [s = session.get()] { return save::GameOf(s->store()).settings.BatterySaver == 1; };
    auto stats = std::make_unique<render::FrameStats>();
    // Only a timed run hands the statistics to the window; the reports after the run depend on the
    // counts collected there.
    if (frames_ > 0) window.stats = stats.get();
    auto& engine = engine::Engine::Get();
    // The game always starts at the boot (migrations, remote tuning); a scene asked for on the
    // command line opens when the boot ends, in place of the last city played.
    std::optional<std::string> refusal;
    // The order decides when several are given: --map wins over --shop, and --shop over --city.
    // OpenCityAfterBoot returns false for a city that may not be opened, and the refusal is then
    // told twice, on standard error and as a notice in the window.
    if (map_)
        scene_flow::OpenAfterBoot(scene_flow::MapSceneName);
    else if (shop_)
        scene_flow::OpenAfterBoot(scene_flow::ShopSceneName);
    else if (city_ >= 0 && !scene_flow::OpenCityAfterBoot(city_))
        refusal = LockedCityMessage(city_);
    if (refusal) std::cerr << "quillmore: " << *refusal << "\n";
    window.onOpen = [&] {
        // The boot scene is loaded before the notices are shown; a recovery message comes ahead of
        // the locked-city one when both apply.
        engine.LoadScene(scenes::kBootSceneIndex);
        if (const auto& message = session->recoveryMessage())
            scenes::ShowNotice(session->recoveryTitle(), *message);
        if (refusal)
            scenes::ShowNotice(std::string(kCityNames[static_cast<size_t>(city_)]) + " is locked", *refusal);
    };
    // The developer window, drawn with Dear ImGui over the game; only with --dev.
    std::unique_ptr<render::DevOverlay> overlay;
    if (dev_) {
        overlay = std::make_unique<render::DevOverlay>(CheatPanelShown);
        window.onEvent = [o = overlay.get()](const SDL_Event& e) { return o->HandleEvent(e); };
        window.afterDraw = [o = overlay.get()](SDL_Renderer* r) { o->Draw(r, BuildCheatPanel); };
        // Frees the overlay when the window closes instead of at the end of Run(), which comes
        // after RunGameWindow has returned. onEvent and afterDraw hold plain pointers to it, so
        // neither may be called after this.
        window.onClose = [&overlay] { overlay.reset(); };
    }
    const int result = render::RunGameWindow(window);
    // A timed run (--frames) says how its frames went, for scripts/measure-frames and for anyone curious.
    if (result == 0 && stats->frames > 0)
        std::printf("frames: %d, %.2f ms a frame (%.1f fps), %.2f ms CPU a frame (%.2f cores)\n",
                    stats->frames, stats->MillisecondsPerFrame(), 1000.0 / stats->MillisecondsPerFrame(),
                    stats->CpuMillisecondsPerFrame(), stats->cpuSeconds / stats->seconds);
    // Averages here are over drawn frames, a count of their own apart from stats->frames, so it
    // needs its own test against zero. With 30 partial frames out of 120 drawn, the first figure
    // is 25%.
    if (result == 0 && stats->drawnFrames > 0)
        std::printf(
            "drawing: %.0f%% of frames in parts, %.1f%% of the window a frame, %.1f draw calls and %.0f "
            "triangles a frame\n",
            100.0 * stats->partialFrames / stats->drawnFrames,
            100.0 * stats->PerDrawnFrame(stats->windowShare),
            stats->PerDrawnFrame(static_cast<double>(stats->drawCalls)),
            stats->PerDrawnFrame(static_cast<double>(stats->triangles)));
    if (result == 0 && stats->drawnFrames > 0) {
        // A count of zero copies is taken to mean that the window was shown by buffer swaps.
        if (stats->copies > 0)
            std::printf("showing: %.0f%% of frames in parts, %.1f copies a frame\n",
                        100.0 * stats->shownInParts / stats->drawnFrames,
                        stats->PerDrawnFrame(static_cast<double>(stats->copies)));
        else
            std::printf("showing: every frame by a buffer swap\n");
        // Turns the summed seconds into milliseconds a frame: 0.6 s of stepping over 120 drawn
        // frames prints as 5.00 ms.
        const double frames = stats->drawnFrames;
        std::printf(
            "work: %.2f ms stepping, %.2f ms drawing, %.2f ms showing a frame; %d frames over a 60th of a "
            "second, the slowest",
            1000.0 * stats->stepSeconds / frames, 1000.0 * stats->drawSeconds / frames,
            1000.0 * stats->showSeconds / frames, stats->slowFrames);
        // Entries without a frame number are skipped, so a short run lists fewer slow frames.
        for (const auto& slow : stats->slowest)
            if (slow.frame > 0) std::printf(" #%d %.1f ms", slow.frame, slow.milliseconds);
        std::printf("\n");
    }
    return result;
}

}  // namespace quill::app
