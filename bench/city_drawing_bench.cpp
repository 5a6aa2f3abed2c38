/** @file city_drawing_bench.cpp What drawing a city costs, in a 540x960 window, and the mid-game save's in a
 * 1080x1920 one (needs a display, as under xvfb-run): city 0 with five full lines, and a mid-game save (three
 * hours of the greedy player from a fixed seed) without and with the welcome-back window open; a frame of a
 * running city, and a city's first 60 frames, from a fresh renderer; with every speed-up of the renderer, and
 * with each one switched off. */
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "core/save_keys.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/data_dir.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"
#include "platform/remote/desktop_remote.h"
#include "platform/remote/remote_document.h"
#include "platform/remote/remote_services.h"
#include "platform/render/game_window.h"
#include "platform/render/renderer.h"
#include "platform/store/save_store.h"
#include "platform/ui/interface_input.h"
#include "scenes/city_scene.h"
#include "scenes/scene_table.h"
#include "sim/simulation.h"

namespace {

using namespace quill;

enum Fixture { kCity0 = 0, kMidgame = 1, kMidgameWindow = 2 };
constexpr float kFrame = 1.0f / 60.0f;

/** The speed-up a run switches off (the second argument); 0 keeps them all. */
constexpr bool render::Renderer::SpeedUps::*kSwitchedOff[] = {
    nullptr,
    &render::Renderer::SpeedUps::stillLayer,
    &render::Renderer::SpeedUps::partialRedraw,
    &render::Renderer::SpeedUps::groupedTrains,
    &render::Renderer::SpeedUps::shapeAtlas,
    &render::Renderer::SpeedUps::lineCache,
    &render::Renderer::SpeedUps::textCache,
    &render::Renderer::SpeedUps::artCache,
    &render::Renderer::SpeedUps::interfaceLayer,
};
constexpr const char* kSwitchedOffNames[] = {
    "all on",        "no still layer", "no partial redraw", "no grouped trains", "no shape atlas",
    "no line cache", "no text cache",  "no art cache",      "no interface layer"};
constexpr int64_t kSwitches = std::size(kSwitchedOff);

/** A saved time stamp an hour earlier (its low bits count tenths of a microsecond). */
std::string AnHourEarlier(const std::string& stamp) {
    return std::to_string(std::strtoll(stamp.c_str(), nullptr, 10) - 36'000'000'000LL);
}

/** A saved game and the services a city needs, the city open, drawn in its own window. */
class DrawnCity {
  public:
    DrawnCity(Fixture fixture, int64_t switchedOff, int width) : switchedOff_(kSwitchedOff[switchedOff]) {
        spdlog::set_level(spdlog::level::warn);
        engine::ProcessValues::ResetAll();
        engine::Engine::Get().Reset();
        store::SetActive(&save_);
        remote::SetActive(&remote_);
        engine::Engine::Get().AddInputPhase([this] { remote_.Pump(engine::Time::unscaledTime); });
        ads::SetActive(&ads_);
        ads::AdsSettings::SetCurrent({});
        scenes::RegisterGameScenes();
        int scene = scenes::CitySceneIndex(0);
        if (fixture == kCity0) {
            save_.SetInt(keys::City(0, keys::CityField::Tracks), 5);
            save_.SetInt(keys::City(0, keys::CityField::BuildinsPoint), 1000);
            for (int t = 0; t < 5; ++t) {
                save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
                save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
            }
        } else {
            sim::SimulationOptions options;
            options.hours = 3.0;
            options.step = 0.25;
            options.seed = 3;
            sim::RunSimulation(options);
            // The time of leaving opens the welcome-back window: an hour ago (the run ends now).
            if (fixture == kMidgame)
                save_.DeleteKey(keys::ExitTime);
            else
                save_.SetString(keys::ExitTime, AnHourEarlier(save_.GetString(keys::ExitTime, "0")));
            scene = save_.GetInt(keys::PrevScene, scene);
            // The game starts afresh from the save, as a player's next start does.
            engine::Engine::Get().Reset();
            engine::ProcessValues::ResetAll();
            engine::Engine::Get().AddInputPhase([this] { remote_.Pump(engine::Time::unscaledTime); });
            scenes::RegisterGameScenes();
        }
        scene_ = scene;
        // As the game does for a 540x960 window: llvmpipe rasterises in this thread (at 1080x1920 too, so
        // the time is all the drawing's, on one core).
        setenv("LP_NUM_THREADS", "0", 0);
        std::string why;
        if (!render::DisplayAvailable(why) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("Quillmore bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                   width * 16 / 9, 0);
        if (window_)
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) return;
        SDL_GetRendererOutputSize(sdl_, &engine::Screen::width, &engine::Screen::height);
        ui::InstallInterfaceInput();
    }
    ~DrawnCity() {
        renderer_.reset();
        engine::Engine::Get().Reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::ProcessValues::ResetAll();
        ads::SetActive(nullptr);
        remote::SetActive(nullptr, nullptr);
        store::SetActive(nullptr);
    }
    bool ready() const { return sdl_ != nullptr; }

    /** Opens the city afresh, with a new renderer (an empty atlas and no still texture). */
    void Open() {
        renderer_.reset();
        engine::Engine::Get().LoadScene(scene_);
        engine::Engine::Get().Step(kFrame);
        renderer_ = std::make_unique<render::Renderer>(sdl_, device::DataDir().string());
        if (switchedOff_) renderer_->speedUps.*switchedOff_ = false;
        renderer_->MakeTextures();  // as the window does before its first frame
    }
    void Frame() {
        engine::Engine::Get().Step(kFrame);
        SDL_PumpEvents();
        renderer_->DrawFrame();
        SDL_RenderPresent(sdl_);
        triangles_ += renderer_->lastCounts().triangles;
        calls_ += renderer_->lastCounts().calls;
        ++frames_;
    }
    /** The counts cover the frames from here on. */
    void ResetCounts() { triangles_ = calls_ = frames_ = 0; }
    void Report(benchmark::State& state) const {
        state.counters["triangles/frame"] = frames_ > 0 ? static_cast<double>(triangles_) / frames_ : 0.0;
        state.counters["calls/frame"] = frames_ > 0 ? static_cast<double>(calls_) / frames_ : 0.0;
    }

  private:
    store::MemoryStore save_;
    remote::DesktopRemote remote_{remote::RemoteSources::ForDesktop(std::nullopt), {}};
    ads::ScriptedAds ads_;
    int scene_ = 0;
    bool render::Renderer::SpeedUps::*switchedOff_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<render::Renderer> renderer_;
    int64_t triangles_ = 0, calls_ = 0, frames_ = 0;
};

/** state.range(0): the fixture, state.range(1): the speed-up switched off. One frame of the running city,
 * after its first 120, in a window `width` pixels wide. */
void DrawCityFrame(benchmark::State& state, int width) {
    DrawnCity city(static_cast<Fixture>(state.range(0)), state.range(1), width);
    state.SetLabel(kSwitchedOffNames[state.range(1)]);
    if (!city.ready()) {
        state.SkipWithError("no display to draw in (run under xvfb-run)");
        return;
    }
    city.Open();
    for (int f = 0; f < 120; ++f) city.Frame();
    city.ResetCounts();
    DrawnCity* measured = &city;
    for (auto _ : state) measured->Frame();
    city.Report(state);
    state.SetItemsProcessed(state.iterations());
}
void BM_DrawCityFrame(benchmark::State& state) { DrawCityFrame(state, 540); }
BENCHMARK(BM_DrawCityFrame)
    ->ArgsProduct({{kCity0, kMidgame, kMidgameWindow}, benchmark::CreateDenseRange(0, kSwitches - 1, 1)})
    ->Unit(benchmark::kMillisecond);
/** At 1080x1920, with every speed-up and without the interface layer (the welcome-back window's panel drawn
 * again in every changed place). */
void BM_DrawCityFrameLarge(benchmark::State& state) { DrawCityFrame(state, 1080); }
BENCHMARK(BM_DrawCityFrameLarge)
    ->ArgsProduct({{kMidgame, kMidgameWindow}, {0, kSwitches - 1}})
    ->Unit(benchmark::kMillisecond);

/** state.range(0): the fixture, state.range(1): the speed-up switched off. The city's first 60 frames, from
 * the scene's start and an empty renderer, in a window `width` pixels wide. */
void DrawCityStart(benchmark::State& state, int width) {
    DrawnCity city(static_cast<Fixture>(state.range(0)), state.range(1), width);
    state.SetLabel(kSwitchedOffNames[state.range(1)]);
    if (!city.ready()) {
        state.SkipWithError("no display to draw in (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        city.Open();
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) city.Frame();
    }
    city.Report(state);
}
void BM_DrawCityStart(benchmark::State& state) { DrawCityStart(state, 540); }
BENCHMARK(BM_DrawCityStart)
    ->ArgsProduct({{kCity0, kMidgame, kMidgameWindow}, benchmark::CreateDenseRange(0, kSwitches - 1, 1)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
void BM_DrawCityStartLarge(benchmark::State& state) { DrawCityStart(state, 1080); }
BENCHMARK(BM_DrawCityStartLarge)
    ->ArgsProduct({{kMidgame, kMidgameWindow}, {0, kSwitches - 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
