/** @file screenshot.h Saving what the renderer has drawn as a PNG file. */
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace quill::render {

/** Reads the current render target (call before presenting) and writes it to `path`. */
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

/** Saves the next drawn frame of the running window as PNG (for a test or a key press). */
void RequestScreenshot(std::string path);

/**
 * Saves the frame just drawn (before it is shown) where it was asked for: at `runPath` after a run's last
 * frame (`lastFrame`, the path not empty), else where RequestScreenshot asked. False only when the run's own
 * screenshot could not be saved; every outcome is logged.
 */
bool SaveAskedScreenshot(SDL_Renderer* renderer, bool lastFrame, const std::string& runPath);

}  // namespace quill::render
