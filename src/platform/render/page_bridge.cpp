/** @file page_bridge.cpp What the web page calls in the game: the moment of leaving, and what its tests read.
 */
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/device/leaving.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"

extern "C" {

// On visibilitychange to hidden and on pagehide (web/page_start.js).
EMSCRIPTEN_KEEPALIVE void quill_page_leaving() { quill::device::NotifyLeaving(); }

// The build index of the scene shown, -1 before the first (the page's tests wait on it).
EMSCRIPTEN_KEEPALIVE int quill_page_scene() { return quill::engine::Engine::Get().ActiveSceneIndex(); }

EMSCRIPTEN_KEEPALIVE int quill_page_frames() { return static_cast<int>(quill::engine::Time::frameCount); }

// A text value of the saved game ("Money": the balance), empty when absent or not a text.
EMSCRIPTEN_KEEPALIVE const char* quill_page_saved_text(const char* key) {
    static std::string value;
    value = quill::store::HasActive() ? quill::store::Active().GetString(key, "") : std::string();
    return value.c_str();
}
}
#endif
