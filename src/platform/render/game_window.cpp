/** @file game_window.cpp The SDL window loop. */
#include "platform/render/game_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/device/app_window.h"
#include "platform/device/player_files.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/render/audio_device.h"
#include "platform/render/controller_rumble.h"
#include "platform/render/frame_loop.h"
#include "platform/render/frame_schedule.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_present.h"
#include "platform/ui/interface_input.h"

namespace quill::render {
namespace {

[[maybe_unused]] bool EnvSet(const char* name) {  // not asked where there is no X or Wayland
    const char* v = std::getenv(name);
    return v && *v;
}

/** Window points to drawable pixels (they differ on high-density displays). */
struct PixelRatio {
    float x = 1.0f, y = 1.0f;
    engine::Vec2 Apply(float px, float py) const { return {px * x, py * y}; }
};

void UpdateScreen(SDL_Window* window, SDL_Renderer* renderer, PixelRatio& ratio) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    if (pw > 0 && ph > 0) {
        engine::Screen::width = pw;
        engine::Screen::height = ph;
    }
    if (ww > 0 && wh > 0) ratio = {static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
}

void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 p) {
    engine::Input::pointerEvents.push_back({kind, p});
    engine::Input::pointerPosition = p;
    if (kind == engine::PointerEvent::Kind::Down) engine::Input::pointerHeld = true;
    if (kind == engine::PointerEvent::Kind::Up) engine::Input::pointerHeld = false;
}

/** Returns false when the window should close. */
bool HandleEvent(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer, PixelRatio& ratio,
                 const WindowOptions& options) {
    using Kind = engine::PointerEvent::Kind;
    if (e.type == SDL_QUIT) return false;
    if (options.onEvent && options.onEvent(e)) return true;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen(window, renderer, ratio);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                    ratio.Apply(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (engine::Input::pointerHeld)
                Pointer(Kind::Move,
                        ratio.Apply(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            else
                engine::Input::pointerPosition =
                    ratio.Apply(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The first finger down is the pointer until it lifts; others would move it or lift it
            // under the first one's press. Each tap of a finger on its own is a press.
            static std::optional<SDL_FingerID> primary;
            if (e.type == SDL_FINGERDOWN && !primary) primary = e.tfinger.fingerId;
            if (!primary || *primary != e.tfinger.fingerId) break;
            if (e.type == SDL_FINGERUP) primary.reset();
            const engine::Vec2 p{e.tfinger.x * static_cast<float>(engine::Screen::width),
                                 e.tfinger.y * static_cast<float>(engine::Screen::height)};
            Pointer(e.type == SDL_FINGERDOWN ? Kind::Down
                    : e.type == SDL_FINGERUP ? Kind::Up
                                             : Kind::Move,
                    p);
            break;
        }
        case SDL_MOUSEWHEEL:
            engine::Input::wheelDelta += e.wheel.preciseY;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                engine::Input::backPressed = true;
            break;
        case SDL_DROPFILE:
            // A desktop has no file picker in SDL: an export file dropped onto the window is imported.
            if (e.drop.file) device::FileDropped(e.drop.file);
            SDL_free(e.drop.file);
            break;
        default:
            break;
    }
    return true;
}

void FitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const float room = 0.92f * static_cast<float>(usable.h);
    if (static_cast<float>(h) > room) {
        w = static_cast<int>(static_cast<float>(w) * room / static_cast<float>(h));
        h = static_cast<int>(room);
    }
}

}  // namespace

bool DisplayAvailable(std::string& why) {
#if defined(__linux__)
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
        why = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

namespace {

/**
 * What the window's frames use. It lives on the heap: in a browser the frames run from the page's
 * animation frames, after the stack of the call that opened the window is gone.
 */
struct FrameState {
    explicit FrameState(const WindowOptions& o) : options(o) {}
    WindowOptions options;
    PixelRatio ratio;
    std::optional<Renderer> renderer;
    std::optional<WindowPresent> present;
    std::optional<ControllerRumble> rumble;
    std::optional<AudioDevice> sound;
    Uint64 last = 0;
    bool running = true;
    int frame = 0;
    FrameTimer timer{options.stats};
    // When the next frame is due, at the rate it was scheduled for (0: no schedule).
    FrameSchedule schedule;
    int result = 0;
};

}  // namespace

/** Windows up to this many pixels are rasterised in the game's own thread (see RunGameWindow). */
constexpr long kOwnThreadRasterPixels = 1'200'000;

int RunGameWindow(const WindowOptions& options) {
    // Mesa's software rasteriser (llvmpipe: virtual machines, remote desktops, the X server of the tests)
    // starts one worker thread per core. A frame of this game is small and split into many short draws,
    // so the workers mostly wait for one another: two of them draw our frames as fast as all of them and
    // keep the CPU time of a frame to about half. A window of up to about a million pixels (the default
    // 540x960 one) is drawn in a few milliseconds, so it is rasterised in the game's own thread (0
    // workers), which saves handing every frame over to a worker and back. It reads the variable when the
    // window's renderer is made, so the window's first size decides; a player's own setting is kept, and
    // other drivers ignore it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        spdlog::error("Cannot open a window: {}", SDL_GetError());
        return 1;
    }
    IMG_Init(0);
    int w = options.width, h = options.height;
    FitToDisplay(w, h);
    setenv("LP_NUM_THREADS", static_cast<long>(w) * h <= kOwnThreadRasterPixels ? "0" : "2", 0);
    // The drawing is flat and back to front: without a depth or stencil buffer (SDL asks for a depth buffer
    // by default) a software rasteriser has less to do for every pixel.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        spdlog::error("Cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return 1;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, flags);
    if (!sdlRenderer)
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        spdlog::error("Cannot draw in the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 270, 480);

    // Everything the frames use, on the heap (see FrameState); a browser's page keeps it for its life.
    auto* state = new FrameState(options);
    UpdateScreen(window, sdlRenderer, state->ratio);
    int result = 0;
    {
        Renderer& renderer = state->renderer.emplace(sdlRenderer, options.dataDir);
        renderer.clearColor = options.clearColor;
        state->present.emplace(window, sdlRenderer);
        // An overlay drawn after the frame is unknown to the renderer: the whole window is drawn each frame.
        if (options.afterDraw) renderer.speedUps.partialRedraw = false;
        renderer.MakeTextures();
        // Whatever may have left the window's pixels other than as the last frame drew them.
        auto watch = [r = &renderer](const SDL_Event& e) {
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) r->TargetsLost();
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                r->RedrawAll();
        };
        ui::InstallInterfaceInput();
        state->rumble.emplace();
        state->sound.emplace();
        device::SetSendToBackground([window] { SDL_MinimizeWindow(window); });
        if (options.onOpen) options.onOpen();

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        state->last = SDL_GetPerformanceCounter();
        // Only values and the heap: the stack of this call is gone when a browser runs the frames.
        RunFrames([state, window, sdlRenderer, frequency, watch]() -> bool {
            const WindowOptions& options = state->options;
            ControllerRumble& rumble = *state->rumble;
            Renderer& renderer = *state->renderer;
            PixelRatio& ratio = state->ratio;
            Uint64& last = state->last;
            bool& running = state->running;
            int& frame = state->frame;
            int& result = state->result;
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            state->timer.FrameStarts(frame, frameStart);
            const bool minimised =
                (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
            SDL_Event e;
            // Minimised, the game keeps running at about five frames a second, asleep in between (a
            // browser stops calling a hidden page's frames by itself).
            if (minimised && !FramesPacedByPlatform() && SDL_WaitEventTimeout(&e, 200)) {
                watch(e);
                rumble.HandleEvent(e);
                running = HandleEvent(e, window, sdlRenderer, ratio, options);
            }
            while (running && SDL_PollEvent(&e)) {
                watch(e);
                rumble.HandleEvent(e);
                running = HandleEvent(e, window, sdlRenderer, ratio, options);
            }
            if (!running) return false;

            const Uint64 now = SDL_GetPerformanceCounter();
            const auto dt = options.fixedFrameTime > 0.0f
                                ? options.fixedFrameTime
                                : static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            UpdateScreen(window, sdlRenderer, ratio);
            engine::Engine::Get().Step(dt);
            engine::Input::EndFrame();
            ++frame;
            const bool lastFrame = options.frames > 0 && frame >= options.frames;
            const Uint64 stepped = SDL_GetPerformanceCounter();
            Uint64 drawn = stepped, shown = stepped;

            // A scene loaded at the end of this step has not started: the window keeps the last frame until
            // the next step shows the scene's first.
            if ((!minimised && !engine::Engine::Get().sceneStarting()) || lastFrame) {
                renderer.DrawFrame();
                drawn = SDL_GetPerformanceCounter();
                state->timer.FrameDrawn(
                    frame, lastFrame, renderer.lastCounts(),
                    static_cast<double>(engine::Screen::width) * static_cast<double>(engine::Screen::height));
                if (options.afterDraw) options.afterDraw(sdlRenderer);
                if (!SaveAskedScreenshot(sdlRenderer, lastFrame, options.screenshotPath)) result = 1;
                const bool inParts = renderer.lastCounts().partial;
                state->timer.FrameShown(frame, lastFrame, inParts,
                                        state->present->Show(inParts, renderer.redrawnRects()));
                shown = SDL_GetPerformanceCounter();
            }
            state->timer.FrameWorked(frame, lastFrame, {frameStart, stepped, drawn, shown});
            if (lastFrame) return false;

            // Pace to the requested frame rate (vsync may already hold us to the display's), on a schedule
            // (FrameSchedule); the battery saver lowers it further.
            int frameRate = engine::Time::targetFrameRate;
            if (options.batterySaver && options.batterySaver())
                frameRate =
                    frameRate > 0 ? std::min(frameRate, kBatterySaverFrameRate) : kBatterySaverFrameRate;
            if (FramesPacedByPlatform()) {
                SetPlatformFrameInterval(frameRate > 0 && frameRate <= kBatterySaverFrameRate ? 2 : 1);
            } else if (frame == 1) {
                // The window's first frame opened it (fonts, textures): the schedule starts after it, and its
                // time is not made up.
                state->schedule.Stop();
            } else if (!minimised && frameRate > 0) {
                const Uint64 wait =
                    state->schedule.WaitAfter(frameStart, SDL_GetPerformanceCounter(), frameRate, frequency);
                if (wait > 0) SDL_Delay(static_cast<Uint32>(static_cast<double>(wait) * 1000.0 / frequency));
            } else {
                state->schedule.Stop();
            }
            return true;
        });
        device::SetSendToBackground(nullptr);
        engine::Engine::Get().Shutdown();
        if (options.onClose) options.onClose();
        result = state->result;
        delete state;
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return result;
}

}  // namespace quill::render
