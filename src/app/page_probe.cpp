/** @file page_probe.cpp What the web page's tests read of the game: where to tap a line, what a tap did,
 * where the map looks. */
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "city/tutorial.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

namespace {

/** The screen pixel of the line's first train on the map (null when none shows). */
nlohmann::json TrainOnScreen(const quill::Trail& line) {
    const quill::engine::Camera* camera = quill::engine::Camera::main.Get();
    if (!camera) return nullptr;
    for (const quill::engine::GameObject* train : line.TrainsTr) {
        if (!train || !train->activeInHierarchy()) continue;
        const quill::engine::Vec2 p = camera->WorldToScreenPoint(train->position());
        return {p.x, p.y};
    }
    return nullptr;
}

}  // namespace

extern "C" {

// {"screen": [w, h], "camera": [x, y] or null, "tutorial": state or -1, "lines": [{"tapSpeed": s, "train":
// [x, y] or null}]}: the screen in drawable pixels, where the camera looks (the map scrolls it), the
// tutorial's step (0 waits for a tap on a line), each line's tap boost and first train.
EMSCRIPTEN_KEEPALIVE const char* quill_page_state() {
    static std::string text;
    nlohmann::json city{{"screen", {quill::engine::Screen::width, quill::engine::Screen::height}}};
    const quill::engine::Camera* camera = quill::engine::Camera::main.Get();
    city["camera"] =
        camera ? nlohmann::json{camera->gameObject().position().x, camera->gameObject().position().y}
               : nlohmann::json(nullptr);
    const quill::Tutorial* tutorial = quill::Tutorial::instance.Get();
    city["tutorial"] = tutorial ? tutorial->State : -1;
    city["lines"] = nlohmann::json::array();
    if (const quill::TrailsManager* lines = quill::TrailsManager::instance.Get())
        for (const quill::Trail* line : lines->trailsCs)
            if (line)
                city["lines"].push_back({{"tapSpeed", line->tapSpeed}, {"train", TrainOnScreen(*line)}});
    text = city.dump();
    return text.c_str();
}
}
