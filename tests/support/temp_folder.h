/** @file temp_folder.h A fresh folder under the temporary directory that no other test process shares. */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quill::test {

/** Makes a new, empty folder named after `prefix`; ctest runs cases side by side, so never a fixed name. */
inline std::filesystem::path UniqueTempFolder(std::string_view prefix) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(templ.data()) == nullptr) return {};
    return templ;
}

}  // namespace quill::test
