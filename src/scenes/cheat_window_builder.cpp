/** @file cheat_window_builder.cpp Building the developer window. */
#include "scenes/cheat_window_builder.h"

#include "core/dev_mode.h"
#include "platform/ui/button.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {

// With developer mode on, creates a CheatWindow with a hidden panel and adds a button to the given
// panel that opens it; otherwise returns null, which callers must expect. The component sits on
// the root object, so it stays active while its panel is hidden.
CheatWindow* AddCheatWindow(engine::Scene& scene, engine::GameObject& panel, float top) {
    if (!dev::Enabled()) return nullptr;
    auto& root = scene.CreateObject("CheatWindow");
    auto& cheats = root.AddComponent<CheatWindow>();
    cheats.CheatWindowGO = &root.CreateChild("CheatWindowPanel");
    cheats.CheatWindowGO->SetActive(false);
    auto& open = AddMenuButton(panel, "DeveloperButton", "Developer window", {0.5f, 1.0f},
                               {0.0f, top - 38.0f}, {300.0f, 60.0f}, palette::DeveloperWindowViolet);
    open.AddListener(&cheats, [](CheatWindow& c) { c.EnableCheatWindow(); });
    return &cheats;
}

}  // namespace quill::scenes
