/** @file comma_locale.h A numeric culture whose decimal mark is ",", made for a test and named by the
 * environment while it lives. */
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace quill::test {

/**
 * The machine may have no such culture installed, so the test compiles one of its own with the C
 * library's localedef (numbers only, which is all the decimal mark needs) into a private folder,
 * and points LOCPATH and LC_NUMERIC at it; LC_ALL, which would win over LC_NUMERIC, is lifted.
 * Everything goes back as it was when the object goes.
 */
class CommaLocale {
  public:
    static constexpr const char* kName = "xx_XX";

    CommaLocale() {
        folder_ = UniqueTempFolder("quill-locale");
        const std::filesystem::path source = folder_ / "numbers";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                                 "END LC_NUMERIC\n";
        // -c: the other categories are left out on purpose, so localedef warns (and says so in its
        // exit status) but writes the numbers.
        const std::string command =
            "localedef -c -i '" + source.string() + "' '" + (folder_ / kName).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        ready_ = std::filesystem::exists(folder_ / kName / "LC_NUMERIC");
        Save("LOCPATH", locpath_);
        Save("LC_NUMERIC", numeric_);
        Save("LC_ALL", all_);
        setenv("LOCPATH", folder_.c_str(), 1);
        setenv("LC_NUMERIC", kName, 1);
        unsetenv("LC_ALL");
    }
    ~CommaLocale() {
        Restore("LOCPATH", locpath_);
        Restore("LC_NUMERIC", numeric_);
        Restore("LC_ALL", all_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    /** Whether localedef made the culture (it comes with the C library, so it should). */
    bool ready() const { return ready_; }

  private:
    static void Save(const char* name, std::optional<std::string>& into) {
        if (const char* v = std::getenv(name)) into = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::filesystem::path folder_;
    bool ready_ = false;
    std::optional<std::string> locpath_, numeric_, all_;
};

}  // namespace quill::test
