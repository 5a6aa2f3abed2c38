/** @file save_carry.cpp Exporting and importing the saved game from the settings window. */
#include "city/save_carry.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <filesystem>

#include "core/scene_flow.h"
#include "economy/save_import.h"
#include "platform/store/save_store.h"
#include "platform/store/save_transfer.h"

namespace quill::save_carry {
namespace {

constexpr size_t kShownName = 60;  // a file name longer than this is cut in messages

/** The file's name as messages show it: at most kShownName bytes, never cut inside a character. */
std::string ShownName(const std::string& name) {
    if (name.size() <= kShownName) return name;
    size_t end = kShownName;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end) + "…";
}

std::string ExportName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("quillmore-save-") + stamp + ".json";
}

/** The kept copy by its name alone: it lies beside the save, and a whole path does not fit a notice. */
std::string CopyName(const std::string& kept) { return std::filesystem::path(kept).filename().string(); }

Outcome Refused(std::string term, l10n::Params params) { return {false, std::move(term), std::move(params)}; }

}  // namespace

Outcome Export() {
    std::string why;
    const auto document = store::ExportSaveDocument(store::Active().Snapshot(), why);
    if (!document) return Refused("SaveExportFailed", {{"why", why}});
    const device::HandedFile handed = device::HandFileToPlayer(ExportName(), *document);
    if (!handed.ok) return Refused("SaveExportFailed", {{"why", handed.error}});
    spdlog::info("The saved game was exported to {}", handed.where);
    return {true, handed.downloaded ? "SaveExportDownloaded" : "SaveExported", {{"file", handed.where}}};
}

Outcome Import(const device::PlayerFile& file) {
    const std::string name = ShownName(file.name);
    std::string why = file.error;
    std::optional<SavedValues> values;
    if (why.empty()) values = ReadImport(file.bytes, why);
    if (!values) return Refused("SaveImportRefused", {{"file", name}, {"why", why}});
    std::string kept;
    if (!store::Active().KeepBeforeImport(kept, why)) return Refused("SaveImportNotKept", {{"why", why}});
    spdlog::info("Importing {} values from {}; the save it replaces is kept as {}", values->size(), name,
                 kept.empty() ? "nothing (it was not on disk)" : kept);
    scene_flow::ImportedSave save;
    save.values = std::move(*values);
    save.title = l10n::Translate("SaveImportedTitle");
    save.message = kept.empty() ? l10n::Translate("SaveImportedOver", {{"file", name}})
                                : l10n::Translate("SaveImported", {{"file", name}, {"copy", CopyName(kept)}});
    scene_flow::RestartWithImportedSave(std::move(save));
    return {true, "SaveImportedTitle", {}};
}

}  // namespace quill::save_carry
