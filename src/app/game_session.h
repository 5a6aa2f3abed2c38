/** @file game_session.h What a run of the game sets up around the engine: the saved game and the scenes. */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/save_store.h"

namespace quill::app {

/**
 * Opens the saved game (a file under the save folder, or memory only), makes it the active
 * store, commits it at the end of every frame and registers the scenes. Closing flushes.
 */
class GameSession {
public:
    struct Options {
        std::optional<std::filesystem::path> saveDir;
        bool memoryOnly = false;
    };
    /** Returns nothing and says why when no save can be opened at all. */
    static std::unique_ptr<GameSession> Open(const Options& options, std::string& error);
    ~GameSession();

    store::SaveStore& store() { return *store_; }
    /** A message for the player when the old save could not be read and was moved aside. */
    const std::optional<std::string>& recoveryMessage() const { return recovery_; }
    const std::filesystem::path& saveDir() const { return dir_; }

private:
    GameSession() = default;
    std::unique_ptr<store::SaveStore> store_;
    std::optional<std::string> recovery_;
    std::filesystem::path dir_;
};

}  // namespace quill::app
