/** @file page_bridge.cpp What the web page calls in the game: the moment of leaving, a picked file, and what
 * its tests read.
 */
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/device/leaving.h"
#include "platform/device/player_files.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

extern "C" {

// On visibilitychange to hidden and on pagehide (web/page_start.js).
EMSCRIPTEN_KEEPALIVE void quill_page_leaving() { quill::device::NotifyLeaving(); }

// Each second, before the page copies the save folder to IndexedDB: what changed goes to the file.
EMSCRIPTEN_KEEPALIVE void quill_page_save() {
    if (quill::store::HasActive()) quill::store::Active().Flush();
}

// The file the player picked in the page's file picker (web/player_files.js).
EMSCRIPTEN_KEEPALIVE void quill_page_file_chosen(const char* name, const char* bytes, int size) {
    quill::device::FileChosen(name, std::string(bytes, static_cast<size_t>(size > 0 ? size : 0)));
}

// The build index of the scene shown, -1 before the first (the page's tests wait on it).
EMSCRIPTEN_KEEPALIVE int quill_page_scene() { return quill::engine::Engine::Get().ActiveSceneIndex(); }

EMSCRIPTEN_KEEPALIVE int quill_page_frames() { return static_cast<int>(quill::engine::Time::frameCount); }

// The centre of the shown widget of that name, as fractions of the screen ("0.5 0.1"), empty when
// no scene shows one: the page's tests tap it where a player would.
EMSCRIPTEN_KEEPALIVE const char* quill_page_widget_at(const char* name) {
    static std::string where;
    where.clear();
    auto& engine = quill::engine::Engine::Get();
    for (const quill::engine::Scene* scene : {&engine.persistentScene(), engine.activeScene()}) {
        const quill::engine::GameObject* o = scene ? scene->Find(name) : nullptr;
        const quill::ui::Widget* widget = nullptr;
        if (o && !(widget = o->GetComponent<quill::ui::Image>())) widget = o->GetComponent<quill::ui::Text>();
        if (!widget || !widget->IsShown() || quill::engine::Screen::width <= 0 ||
            quill::engine::Screen::height <= 0)
            continue;
        const quill::engine::Vec2 centre = widget->ScreenRect().Center();
        where = std::to_string(centre.x / static_cast<float>(quill::engine::Screen::width)) + " " +
                std::to_string(centre.y / static_cast<float>(quill::engine::Screen::height));
        break;
    }
    return where.c_str();
}

// A value of the saved game as text ("Money": the balance; "Level": its number), empty when absent.
EMSCRIPTEN_KEEPALIVE const char* quill_page_saved_text(const char* key) {
    static std::string value;
    value.clear();
    quill::store::StoredValue::Type type{};
    if (!quill::store::HasActive() || !quill::store::Active().TypeOf(key, type)) return value.c_str();
    quill::store::SaveStore& save = quill::store::Active();
    switch (type) {
        case quill::store::StoredValue::Type::Int:
            value = std::to_string(save.GetInt(key));
            break;
        case quill::store::StoredValue::Type::Float:
            value = std::to_string(save.GetFloat(key));
            break;
        case quill::store::StoredValue::Type::Text:
            value = save.GetString(key);
            break;
    }
    return value.c_str();
}
}
#endif
