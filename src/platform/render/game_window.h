/** @file game_window.h The desktop window: events into engine input, frame steps, drawing and pacing. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/color.h"
#include "platform/render/frame_stats.h"

struct SDL_Renderer;
union SDL_Event;

namespace quill::render {

struct WindowOptions {
    std::string title = "Quillmore";
    /** Window size in screen points; the window is shrunk (keeping 9:16) to fit a smaller display. */
    int width = 540;
    int height = 960;
    /** Holds art/. */
    std::string dataDir = QUILL_SOURCE_DATA_DIR;
    bool vsync = true;
    /** Stop after this many frames (0 runs until the window is closed). */
    int frames = 0;
    /** Steps the game by this many seconds every frame instead of the clock's (repeatable pictures); 0: the
     * clock. */
    float fixedFrameTime = 0.0f;
    /** Saved as PNG after the last frame is drawn (with `frames`), or when the window closes. */
    std::string screenshotPath;
    engine::Color clearColor{0xE9, 0xE5, 0xDC, 0xFF};
    /** Called once the window is open and engine::Screen holds its size, before the first frame. */
    std::function<void()> onOpen;
    /** Sees every window event first; returning true keeps it from the game (a developer panel's typing). */
    std::function<bool(const SDL_Event&)> onEvent;
    /** Called after each frame is drawn, before it is shown (overlays such as a developer panel). */
    std::function<void(SDL_Renderer*)> afterDraw;
    /** Called once the last frame is done, while the renderer still stands (overlays let go of it). */
    std::function<void()> onClose;
    /** Asked every frame: true caps the frame rate at kBatterySaverFrameRate (the player's setting). */
    std::function<bool()> batterySaver;
    /** Filled when the window closes, when set. */
    FrameStats* stats = nullptr;
};

/**
 * Opens the window and runs frames until it is closed: the caller has registered the scenes and
 * loaded the first (or does so in `onOpen`). Pointer events arrive in drawable pixels, matching
 * engine::Screen. Shuts the engine down on the way out. Returns 0, or 1 when the window could
 * not open (the reason is logged).
 */
int RunGameWindow(const WindowOptions& options);

/** The frame rate the battery saver holds the game to. */
inline constexpr int kBatterySaverFrameRate = 30;

/** Whether a window can open here; `why` says why not, in one line. */
bool DisplayAvailable(std::string& why);

}  // namespace quill::render
