/** @file store_page.h The setting that says where the game's store page is (the rate prompt opens it). */
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quill::device {

/**
 * The store page link: $QUILLMORE_STORE_PAGE, else "storePage" of the player's
 * $XDG_CONFIG_HOME/quillmore/settings.json (~/.config/...), else the bundled default in
 * data/settings/store_page.json. Read once; a value that is not an http(s) link is skipped with an
 * error report.
 */
const std::string& StorePageLink();

/** Reads the setting from these places (the environment variable first). */
std::string ReadStorePageLink(const std::filesystem::path& userFile,
                              const std::filesystem::path& defaultFile);

/** Fixes the link (tests); nullopt reads the setting again at the next use. */
void SetStorePageLink(std::optional<std::string> link);

}  // namespace quill::device
