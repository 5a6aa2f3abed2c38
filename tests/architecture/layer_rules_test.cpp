/** @file layer_rules_test.cpp Every include in src/ goes down the layers, never up or sideways. */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

/**
 * The layers from the bottom up, and what each may include. A folder may always include itself.
 * platform/render is the window's adapter: only the program reaches it.
 */
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    // Permission does not pass through: each layer lists all it may include, even what a layer
    // below it already reaches. `economy` and `services` do not list each other, so an include
    // between them counts as a violation. A new layer needs its own entry and a place in the set
    // of each layer that may use it.
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {}},
        {"platform/render", {"platform"}},
        {"core", {"platform"}},
        // The economy and the services stand side by side on the core: neither includes the other.
        {"services", {"platform", "core"}},
        {"economy", {"platform", "core"}},
        {"lines", {"platform", "core", "economy"}},
        {"city", {"platform", "core", "services", "economy", "lines"}},
        {"world", {"platform", "core", "services", "economy", "lines", "city"}},
        {"scenes", {"platform", "core", "services", "economy", "lines", "city", "world"}},
        {"sim", {"platform", "core", "services", "economy", "lines", "city", "world", "scenes"}},
        {"app",
         {"platform", "platform/render", "core", "services", "economy", "lines", "city", "world", "scenes",
          "sim"}},
    };
    return allowed;
}

/** The layer of a path below src/: platform/render/x.h is platform/render, lines/trail.h is lines. */
std::string LayerOf(const std::string& relative) {
    // The longer prefix must be tested first, or platform/render/x.h would count as plain
    // `platform` and be open to all layers. A path with no slash is returned whole, so a file
    // directly in src/ is a layer of its own.
    if (relative.rfind("platform/render/", 0) == 0) return "platform/render";
    return relative.substr(0, relative.find('/'));
}

struct Violation {
    std::string file;
    std::string include;
};

// Reads the files as text, line by line, and never resolves an include, so the target need not
// exist.
std::vector<Violation> WrongWayIncludes(const fs::path& src) {
    std::vector<Violation> found;
    // Matches quoted includes, with blanks allowed around the `#`. Angle-bracket includes are
    // ignored, and so is a line that begins with `//`.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // LayerOf splits at forward slashes, which `generic_string` gives on any platform.
        const std::string file = fs::relative(entry.path(), src).generic_string();
        const std::string from = LayerOf(file);
        const auto rules = AllowedIncludes().find(from);
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1].str();
            const std::string to = LayerOf(target);
            if (to == from) continue;
            // A file whose layer has no entry may include nothing but its own layer. The end test
            // must come first, because `rules` cannot be dereferenced then.
            if (rules == AllowedIncludes().end() || !rules->second.contains(to))
                found.push_back({file, target});
        }
    }
    return found;
}

TEST(LayerRulesTest, EveryIncludeGoesDownTheLayers) {
    const fs::path src = fs::path(QUILL_SOURCE_ROOT) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // A folder without an entry could otherwise go unnoticed for as long as its files include
    // nothing outside it.
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(AllowedIncludes().contains(entry.path().filename().string()))
                << "src/" << entry.path().filename().string() << " has no place in the layer rules";
        }
    }
    for (const Violation& v : WrongWayIncludes(src))
        ADD_FAILURE() << "src/" << v.file << " includes " << v.include;
}

// Guards against a scan that finds nothing because it is broken. Of the three includes written
// here, economy to core and city to economy are allowed, so just economy to city may be reported.
TEST(LayerRulesTest, TheCheckSeesAWrongWayInclude) {
    const fs::path root = quill::test::UniqueTempFolder("quill_layer_rules_fixture");
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "economy");
    fs::create_directories(root / "city");
    std::ofstream(root / "economy" / "wallet.cpp") << "#include \"city/hud.h\"\n#include \"core/keys.h\"\n";
    std::ofstream(root / "city" / "hud.h") << "#include \"economy/wallet.h\"\n";
    const std::vector<Violation> found = WrongWayIncludes(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "economy/wallet.cpp");
    EXPECT_EQ(found[0].include, "city/hud.h");
    fs::remove_all(root);
}

}  // namespace
