/** @file file_drop_test.cpp A file dropped onto the real window reaches the game only while it asks for one
 * (needs a display). */
#ifdef QUILL_WITH_RENDER
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/device/player_files.h"
#include "platform/engine/engine.h"
#include "platform/render/demo_scene.h"
#include "platform/render/game_window.h"
#include "platform/render/renderer.h"
#include "support/temp_folder.h"

namespace quill::render {
namespace {

namespace fs = std::filesystem;

/** What the game got from a drop of `file` onto the window, asking for a file first or not. */
struct Dropped {
    std::optional<device::PlayerFile> taken;
    bool stillAsking = false;
};

/**
 * Runs the demo scene for a few frames with a drop of `file` queued as the window opens. The engine's
 * reset clears the request with every process-wide value, so the request and the answer stay inside the
 * window's run.
 */
Dropped DropOntoWindow(const fs::path& file, bool ask) {
    engine::Engine::Get().Reset();
    engine::Engine::Get().RegisterScene(0, "Demo", demo::BuildDemo);
    engine::Engine::Get().LoadScene(0);
    Dropped dropped;
    WindowOptions options;
    options.frames = 3;
    options.onOpen = [file, ask] {
        if (ask) device::AskPlayerForFile();
        SDL_Event drop{};
        drop.type = SDL_DROPFILE;
        drop.drop.file = SDL_strdup(file.c_str());  // the window frees it, as it does SDL's own
        SDL_PushEvent(&drop);
    };
    options.onClose = [&dropped] {
        dropped.taken = device::TakePlayerFile();
        dropped.stillAsking = device::AsksPlayerForFile();
    };
    EXPECT_EQ(RunGameWindow(options), 0);
    engine::Engine::Get().Reset();
    return dropped;
}

TEST(FileDropWindowTest, ADroppedFileIsTakenWhenTheGameAsksAndLeftAloneOtherwise) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    const fs::path folder = test::UniqueTempFolder("quill-drop");
    const fs::path file = folder / "export.json";
    std::ofstream(file) << "{\"format\": \"quillmore-save\"}";

    EXPECT_FALSE(DropOntoWindow(file, false).taken) << "nobody asked";

    const Dropped asked = DropOntoWindow(file, true);
    ASSERT_TRUE(asked.taken);
    EXPECT_EQ(asked.taken->name, "export.json");
    EXPECT_EQ(asked.taken->bytes, "{\"format\": \"quillmore-save\"}");
    EXPECT_TRUE(asked.taken->error.empty()) << asked.taken->error;
    EXPECT_FALSE(asked.stillAsking) << "one file answers one request";

    // A folder dropped is no file to read: the game hears why.
    const Dropped aFolder = DropOntoWindow(folder, true);
    ASSERT_TRUE(aFolder.taken);
    EXPECT_TRUE(aFolder.taken->bytes.empty());
    EXPECT_FALSE(aFolder.taken->error.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quill::render
#endif
