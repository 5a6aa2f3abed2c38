/** @file window_present_bench.cpp What showing a drawn frame costs in a 1080x1920 window (needs a display, as
 * under xvfb-run): a buffer swap against copying only the places drawn again (WindowPresent), for a frame
 * that drew again what a mid-game city's does, about a tenth of the window in some hundred places. */
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/game_window.h"
#include "platform/render/window_present.h"

namespace {

using namespace quill;

constexpr int kW = 1080, kH = 1920;

/** The places of a frame: 25 trains' old and new boxes on five loops, 20 pop-ups rising, the cash counter. */
std::vector<SDL_Rect> CityPlaces(int frame) {
    std::vector<SDL_Rect> places;
    for (int t = 0; t < 25; ++t) {
        const int x = 120 + (t * 173 + frame * 3) % 800, y = 500 + (t * 331 + frame * 5) % 900;
        places.push_back({x, y, 84, 40});
        places.push_back({x + 4, y + 36, 76, 44});
    }
    for (int p = 0; p < 20; ++p)
        places.push_back({100 + (p * 97) % 860, 480 + (p * 211 + frame) % 960, 70, 44});
    places.push_back({300, 60, 400, 90});
    return places;
}

/** state.range(0): 1 copies the places, 0 swaps buffers. */
void BM_ShowCityFrame(benchmark::State& state) {
    const bool copyParts = state.range(0) == 1;
    state.SetLabel(copyParts ? "places copied" : "buffer swap");
    setenv("LP_NUM_THREADS", "2", 0);  // as the game asks for a window this size
    std::string why;
    if (!render::DisplayAvailable(why) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display to draw in (run under xvfb-run)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Quillmore bench", 0, 0, kW, kH, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError("no renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        render::WindowPresent present(window, sdl, copyParts);
        if (copyParts && !present.copiesParts())
            state.SkipWithError("this driver cannot copy parts of a frame");
        SDL_SetRenderDrawColor(sdl, 0xE9, 0xE5, 0xDC, 255);
        SDL_RenderClear(sdl);
        present.Show(false, {});
        int frame = 0, copies = 0;
        for (auto _ : state) {
            const std::vector<SDL_Rect> places = CityPlaces(++frame);
            SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(frame), 0x80, 0x40, 255);
            SDL_RenderFillRects(sdl, places.data(), static_cast<int>(places.size()));
            copies += present.Show(true, places);
        }
        state.counters["copies/frame"] = frame > 0 ? static_cast<double>(copies) / frame : 0.0;
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_ShowCityFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
