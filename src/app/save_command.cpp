/** @file save_command.cpp Exporting the saved game to one checked file, and importing it. */
#include "app/save_command.h"

#include <iostream>

#include "economy/save_import.h"
#include "platform/device/whole_file.h"
#include "platform/store/save_folder_lock.h"
#include "platform/store/save_location.h"
#include "platform/store/save_transfer.h"
#include "platform/store/sqlite_store.h"

namespace quill::app {

namespace fs = std::filesystem;

// Moves a saved game to and from a single file. Both directions resolve the save folder, take its
// lock and open the store, and they report failure as one line on standard error and exit code 1.
// Export reads a snapshot, turns it into a document and commits that to the target. Import works
// the other way round: it validates the whole file first, then keeps a copy of the current save,
// and replaces the values last.
SaveCommand::SaveCommand(CLI::App& parent)
    : sub_(parent.add_subcommand("save", "Move the saved game between machines as one checked file")) {
    sub_->require_subcommand(1);
    export_ = sub_->add_subcommand("export", "Write the saved game to FILE");
    import_ = sub_->add_subcommand(
        "import", "Replace the saved game with the one in FILE (the current one is kept beside it)");
    // Both subcommands write to the same two fields, which is fine because require_subcommand(1)
    // lets exactly one of them be given.
    for (CLI::App* cmd : {export_, import_}) {
        cmd->add_option("FILE", file_, "The export file")->required();
        cmd->add_option("--save-dir", saveDir_, "The folder of the saved game (default: the usual place)");
    }
}

// One of the two has been parsed by now, so "not export" can only mean import.
int SaveCommand::Run() { return export_->parsed() ? Export() : Import(); }

int SaveCommand::Export() {
    const auto location =
        store::ResolveSaveLocation(saveDir_.empty() ? std::nullopt : std::optional<fs::path>(saveDir_));
    std::string error;
    if (!location.Ok()) error = location.error;
    // A folder that cannot be resolved and a lock that cannot be taken both end as a null lock
    // with the reason in error, so one branch reports either. The lock is declared before the
    // store and so is released after the store has been destroyed.
    auto lock = location.Ok() ? store::SaveFolderLock::Acquire(location.dir, error) : nullptr;
    if (!lock) {
        std::cerr << "quillmore save export: " << error << "\n";
        return 1;
    }
    // Tested before the store is opened, so a folder without a save gets a plain answer. Import
    // has no such test: it may fill an empty folder.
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
    // A refused target is never reserved; out stays null, and the refusal becomes the error
    // printed below.
    auto out = refused ? nullptr : device::WholeFile::Reserve(target, error);
    if (refused) error = *refused;
    // The order of the tests matters: Commit is reached only after a complete Write, so a failed
    // write never replaces an existing target.
    if (!out || !out->Write(*document, error) || !out->Commit(error)) {
        std::cerr << "quillmore save export: " << error << "\n";
        return 1;
    }
    std::cout << "Exported " << save.Snapshot().size() << " values to " << target.string() << "\n";
    return 0;
}

int SaveCommand::Import() {
    std::string content;
    if (!device::ReadPlainFile(file_, content)) {
        std::cerr << "quillmore save import: cannot read " << file_
                  << " (not a plain file). Nothing was changed.\n";
        return 1;
    }
    std::string error;
    // The content is read and checked in full before the folder is locked or the store opened, so
    // a bad file ends the import without touching the save.
    auto values = ReadImport(content, error);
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
    // Without this test an import into a store that cannot keep its values would go on and report
    // success for a game that is gone afterwards.
    if (!save.Persistent()) {
        std::cerr << "quillmore save import: the saved game cannot be written ("
                  << save.RecoveryMessage().value_or("unknown reason") << "). Nothing was changed.\n";
        return 1;
    }
    std::string kept;
    // Has to come before ReplaceAll, or the copy would hold the new values. An empty save has
    // nothing to keep: the copy is skipped, kept stays empty, and the closing message about it is
    // left out.
    if (!save.Snapshot().empty() && !save.KeepBeforeImport(kept, error)) {
        std::cerr << "quillmore save import: cannot keep a copy of the current save (" << error
                  << "). Nothing was changed.\n";
        return 1;
    }
    store::ReplaceAll(save, *values);
    // Flushed before WritesFailing is asked, so that the answer covers the values just replaced.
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
