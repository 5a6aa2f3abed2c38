/** @file game_session.cpp Setting up a run of the game. */
#include "app/game_session.h"

#include "economy/save_migrations.h"
#include "platform/engine/engine.h"
#include "platform/store/save_location.h"
#include "platform/store/sqlite_store.h"
#include "scenes/scene_table.h"

namespace quill::app {

std::unique_ptr<GameSession> GameSession::Open(const Options& options, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    if (options.memoryOnly) {
        session->store_ = std::make_unique<store::MemoryStore>();
    } else {
        const auto location = store::ResolveSaveLocation(options.saveDir);
        if (!location.error.empty()) {
            error = location.error;
            return nullptr;
        }
        auto sqlite = std::make_unique<store::SqliteStore>(location.file);
        session->recovery_ = sqlite->RecoveryMessage();
        session->dir_ = location.dir;
        session->store_ = std::move(sqlite);
    }
    store::SetActive(session->store_.get());
    store::SaveStore* s = session->store_.get();
    engine::Engine::Get().AddEndOfFrame([s] { s->Commit(); });
    scenes::RegisterGameScenes();
    return session;
}

GameSession::~GameSession() {
    engine::Engine::Get().Shutdown();
    if (store_) store_->Flush();
    engine::Engine::Get().Reset();
    store::SetActive(nullptr);
}

}  // namespace quill::app
