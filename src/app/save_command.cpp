/** @file save_command.cpp Exporting the saved game to one checked file, and importing it. */
#include "app/save_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "economy/saved_value_rules.h"
#include "platform/device/whole_file.h"
#include "platform/store/save_folder_lock.h"
#include "platform/store/save_location.h"
#include "platform/store/save_transfer.h"
#include "platform/store/sqlite_store.h"

namespace quill::app {
namespace {

namespace fs = std::filesystem;

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

SaveCommand::SaveCommand(CLI::App& parent)
    : sub_(parent.add_subcommand("save", "Move the saved game between machines as one checked file")) {
    sub_->require_subcommand(1);
    export_ = sub_->add_subcommand("export", "Write the saved game to FILE");
    import_ = sub_->add_subcommand(
        "import", "Replace the saved game with the one in FILE (the current one is kept beside it)");
    for (CLI::App* cmd : {export_, import_}) {
        cmd->add_option("FILE", file_, "The export file")->required();
        cmd->add_option("--save-dir", saveDir_, "The folder of the saved game (default: the usual place)");
    }
}

int SaveCommand::Run() { return export_->parsed() ? Export() : Import(); }

int SaveCommand::Export() {
    const auto location =
        store::ResolveSaveLocation(saveDir_.empty() ? std::nullopt : std::optional<fs::path>(saveDir_));
    std::string error;
    if (!location.Ok()) error = location.error;
    auto lock = location.Ok() ? store::SaveFolderLock::Acquire(location.dir, error) : nullptr;
    if (!lock) {
        std::cerr << "quillmore save export: " << error << "\n";
        return 1;
    }
    if (!fs::exists(location.file)) {
        std::cerr << "quillmore save export: there is no saved game in " << location.dir.string() << "\n";
        return 1;
    }
    // An export only looks: a damaged save is reported and left exactly as it is.
    store::SqliteStore::Options look;
    look.writer = store::SqliteStore::Writer::Synchronous;
    look.inspectOnly = true;
    store::SqliteStore save(location.file, look);
    if (save.RecoveryMessage()) {
        std::cerr << "quillmore save export: " << *save.RecoveryMessage()
                  << " Nothing was exported or changed.\n";
        return 1;
    }
    auto document = store::ExportSaveDocument(save.Snapshot(), error);
    if (!document) {
        std::cerr << "quillmore save export: " << error << "\n";
        return 1;
    }
    // Never into the save folder; written beside the target and renamed over it, so a full disk
    // never leaves half a file.
    const fs::path target(file_);
    auto refused = store::OutputInSaveFolder(target, location.dir);
    auto out = refused ? nullptr : device::WholeFile::Reserve(target, error);
    if (refused) error = *refused;
    if (!out || !out->Write(*document, error) || !out->Commit(error)) {
        std::cerr << "quillmore save export: " << error << "\n";
        return 1;
    }
    std::cout << "Exported " << save.Snapshot().size() << " values to " << target.string() << "\n";
    return 0;
}

int SaveCommand::Import() {
    // A plain file only: a pipe or a device would hang the import or never end.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        std::cerr << "quillmore save import: cannot read " << file_
                  << " (not a plain file). Nothing was changed.\n";
        return 1;
    }
    std::string content;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    std::stringstream text;
    text << content;
    std::string error;
    auto values = store::ReadSaveDocument(text.str(), error);
    if (values) {
        // The same rules as a save's own values: a value play cannot produce is not imported.
        for (const auto& [key, value] : *values) {
            if (const auto problem = keys::ProblemWith(key, value)) {
                error = "the value of \"" + key.substr(0, 60) + "\" " + *problem;
                values.reset();
                break;
            }
        }
    }
    if (!values) {
        std::cerr << "quillmore save import: " << file_ << " cannot be imported: " << error
                  << ". Nothing was changed.\n";
        return 1;
    }
    const auto location =
        store::ResolveSaveLocation(saveDir_.empty() ? std::nullopt : std::optional<fs::path>(saveDir_));
    if (!location.Ok()) error = location.error;
    auto lock = location.Ok() ? store::SaveFolderLock::Acquire(location.dir, error) : nullptr;
    if (!lock) {
        std::cerr << "quillmore save import: " << error << " Nothing was changed.\n";
        return 1;
    }
    store::SqliteStore save(location.file, store::SqliteStore::Writer::Synchronous);
    if (!save.Persistent()) {
        std::cerr << "quillmore save import: the saved game cannot be written ("
                  << save.RecoveryMessage().value_or("unknown reason") << "). Nothing was changed.\n";
        return 1;
    }
    std::string kept;
    if (!save.Snapshot().empty()) {
        const std::string base = location.file.string() + ".before-import-" + LocalStamp();
        fs::path before = base;
        for (int n = 2; fs::exists(before); ++n) before = base + "-" + std::to_string(n);
        if (!save.CopyTo(before, error)) {
            std::cerr << "quillmore save import: cannot keep a copy of the current save (" << error
                      << "). Nothing was changed.\n";
            return 1;
        }
        kept = before.string();
    }
    // One commit: the file holds either the old save or the imported one, never a mix.
    save.DeleteAll();
    for (const auto& [key, value] : *values) save.Set(key, value);
    save.Flush();
    if (save.WritesFailing()) {
        std::cerr << "quillmore save import: the saved game cannot be written (" << save.WriteError()
                  << "). Nothing was changed.\n";
        return 1;
    }
    std::cout << "Imported " << values->size() << " values into " << location.file.string() << "\n";
    if (!kept.empty()) std::cout << "The save it replaced was kept as " << kept << "\n";
    return 0;
}

}  // namespace quill::app
