/** @file boot_scene.cpp Building the boot scene. */
#include "scenes/boot_scene.h"

#include "core/scene_flow.h"
#include "economy/init.h"
#include "platform/store/save_store.h"
#include "platform/store/save_transfer.h"
#include "scenes/boot_screen.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/notice_panel.h"
#include "scenes/palette.h"
#include "services/remote_tuning_manager.h"

namespace quill::scenes {

// Applies a pending wipe or import to the save, then creates Init, the remote tuning manager and a
// canvas with the title, progress bar, status line and restart button. The references between them
// are handed out last, once every widget exists. From then on BootScreen polls the tuning manager
// at each update and moves the bar by what it finds.
void BuildBootScene(engine::Scene& scene) {
    // The wipe has to come before the import: with both pending, the reverse order would delete
    // the values just imported.
    if (scene_flow::TakeFreshInstallRequest()) store::Active().DeleteAll();  // the developer window's wipe
    if (auto imported = scene_flow::TakeImportedSave()) {                    // the settings window's import
        store::ReplaceAll(store::Active(), imported->values);
        ShowNotice(imported->title, imported->message);
    }
    // Init first: the first city is open and the save migrated before anything reads them.
    auto& init = scene.CreateObject("Init").AddComponent<Init>();
    auto& tuning = scene.CreateObject("RemoteTuningManager").AddComponent<RemoteTuningManager>();

    auto& canvas = AddScreenCanvas(scene, "BootCanvas", palette::BootBackground);
    AddLabel(canvas, "Title", "Quillmore",
             {.position = {0.0f, 120.0f},
              .size = {460.0f, 110.0f},
              .fontSize = 72.0f,
              .color = palette::White,
              .bold = true});
    AddTermLabel(canvas, "Subtitle", "BootSubtitle",
                 {.position = {0.0f, 50.0f},
                  .size = {460.0f, 40.0f},
                  .fontSize = 24.0f,
                  .color = palette::BootSubtitle});

    auto& track = canvas.CreateChild("ProgressTrack");
    auto& trackImage = track.AddComponent<ui::Image>();
    trackImage.Place({0.5f, 0.5f}, {0.0f, -60.0f}, {320.0f, 16.0f});
    trackImage.pivot = {0.5f, 0.5f};
    trackImage.color = palette::BootTrack;
    trackImage.cornerRadius = 8.0f;
    trackImage.raycastTarget = false;
    auto& fill = track.CreateChild("ProgressFill");
    auto& fillImage = fill.AddComponent<ui::Image>();
    // Covers the whole track; the visible part depends on fillAmount alone, which
    // BootScreen::Update overwrites with Progress(), so 0.25 shows a quarter of the width.
    fillImage.Stretch();
    fillImage.color = palette::Amber;
    fillImage.fillMethod = ui::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0.0f;
    fillImage.raycastTarget = false;

    // This plain text stands only until the first BootScreen::Update, which replaces it with the
    // translated term and zero to three dots.
    auto& status = AddLabel(canvas, "Status", "Loading",
                            {.position = {0.0f, -100.0f},
                             .size = {320.0f, 36.0f},
                             .fontSize = 22.0f,
                             .color = palette::BootSubtitle});

    // Starts the boot over (its wait for the remote values too), for when the network was slow.
    auto& restart = AddTermButton(canvas, "RestartButton", "BootRestart", {0.5f, 0.0f}, {0.0f, 80.0f},
                                  {160.0f, 52.0f}, palette::BootTrack);
    restart.AddListener(&init, [](Init& i) { i.ReloadScene(); });

    auto& screen = canvas.AddComponent<BootScreen>();
    screen.tuning = &tuning;
    screen.progressFill = &fillImage;
    screen.statusText = &status;
    // The label is shared: BootScreen rewrites it at each update, so text put there through these
    // two references lasts only until the next one.
    init.TestText = &status;
    tuning.text = &status;
}

}  // namespace quill::scenes
