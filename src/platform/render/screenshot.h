/** @file screenshot.h Saving what the renderer has drawn as a PNG file. */
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace quill::render {

/** Reads the current render target (call before presenting) and writes it to `path`. */
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

}  // namespace quill::render
