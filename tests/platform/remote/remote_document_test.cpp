/** @file remote_document_test.cpp Reading the tuning document: shipped defaults, overrides and broken files.
 */
#include "platform/remote/remote_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quill::remote {
namespace {

namespace fs = std::filesystem;

using Values = RemoteDocument::Values;

// Checks how tuning text becomes two maps of values, how an override file is laid over the bundled
// defaults, and where those files are looked for. Reading does not throw: a document says whether
// it was loaded and lists its problems, and the two are separate, since a loaded document can
// still have skipped some entries. The text cases go straight to the parser, the file cases write
// to a temporary folder and go through Load, and the path cases change the environment for one
// scope.
struct TextCase {
    const char* what;
    const char* text;
    bool loaded;
    Values gameValues;
    Values configValues;
    // Matched by position, so the order of the messages is part of what is tested.
    std::vector<std::string> problemsContaining;  // one entry per expected message
};

class RemoteDocumentText : public testing::TestWithParam<TextCase> {};

TEST_P(RemoteDocumentText, ReadsWhatItCanAndReportsTheRest) {
    const TextCase& c = GetParam();
    RemoteDocument doc;
    ASSERT_NO_THROW(doc = RemoteDocument::FromText(c.text, "test.json"));
    EXPECT_EQ(doc.Loaded(), c.loaded) << c.what;
    EXPECT_EQ(doc.GameValues(), c.gameValues) << c.what;
    EXPECT_EQ(doc.ConfigValues(), c.configValues) << c.what;
    // Must stop the test on a difference, because the loop indexes both lists with the same
    // counter.
    ASSERT_EQ(doc.Problems().size(), c.problemsContaining.size()) << c.what;
    for (size_t i = 0; i < c.problemsContaining.size(); ++i) {
        // Only a part of each message is compared, so the wording around it can change.
        EXPECT_NE(doc.Problems()[i].find(c.problemsContaining[i]), std::string::npos)
            << c.what << ": \"" << doc.Problems()[i] << "\" lacks \"" << c.problemsContaining[i] << "\"";
        EXPECT_NE(doc.Problems()[i].find("test.json"), std::string::npos) << "the message names the file";
    }
}

// An outermost value that is not an object refuses the whole text, while a bad section or entry is
// skipped and the rest is kept. In the case with wrong kinds the messages come in key order,
// Arabic before moneyMult, although the text has moneyMult first. Numbers keep a text form: 2
// becomes "2" and 1.5 becomes "1.5".
INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteDocumentText,
    testing::Values(
        TextCase{"valid",
                 R"({"remoteValues":{"moneyMult":"2.5","Korean":"0"},"remoteConfig":{"PrebidPercent":"40"}})",
                 true,
                 Values{{"Korean", "0"}, {"moneyMult", "2.5"}},
                 Values{{"PrebidPercent", "40"}},
                 {}},
        TextCase{"numbers are kept as their text",
                 R"({"remoteValues":{"moneyMult":2,"trainsSpeed":1.5},"remoteConfig":{"PrebidPercent":-3}})",
                 true,
                 Values{{"moneyMult", "2"}, {"trainsSpeed", "1.5"}},
                 Values{{"PrebidPercent", "-3"}},
                 {}},
        TextCase{"a valid empty object has no values", "{}", true, {}, {}, {}},
        TextCase{"empty", "", false, {}, {}, {"is empty"}},
        TextCase{"blank", " \n\t ", false, {}, {}, {"is empty"}},
        TextCase{"not JSON", "moneyMult = 2", false, {}, {}, {"is not valid JSON"}},
        TextCase{"cut short", R"({"remoteValues":{"moneyMult":"2")", false, {}, {}, {"is not valid JSON"}},
        TextCase{"an array is not a document",
                 R"(["moneyMult"])",
                 false,
                 {},
                 {},
                 {"must hold a JSON object, not array"}},
        TextCase{"a bare text is not a document",
                 R"("1")",
                 false,
                 {},
                 {},
                 {"must hold a JSON object, not string"}},
        TextCase{
            "values of the wrong kind are skipped one by one",
            R"({"remoteValues":{"moneyMult":true,"trainsSpeed":null,"Arabic":{"a":1},"Korean":["1"],"Spanish":"0"}})",
            true,
            Values{{"Spanish", "0"}},
            {},
            {"\"Arabic\" in \"remoteValues\" must be a text or a number, not object",
             "\"Korean\" in \"remoteValues\" must be a text or a number, not array",
             "\"moneyMult\" in \"remoteValues\" must be a text or a number, not boolean",
             "\"trainsSpeed\" in \"remoteValues\" must be a text or a number, not null"}},
        TextCase{"a section of the wrong kind",
                 R"({"remoteValues":"moneyMult=2","remoteConfig":{"PrebidPercent":"5"}})",
                 true,
                 {},
                 Values{{"PrebidPercent", "5"}},
                 {"\"remoteValues\" must be a JSON object, not string"}},
        TextCase{"an unknown section",
                 R"({"remoteValue":{"moneyMult":"3"}})",
                 true,
                 {},
                 {},
                 {"unknown section \"remoteValue\""}}));

/** A fresh folder per test, removed afterwards. */
class RemoteDocumentFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate folders.
        dir_ = fs::temp_directory_path() / ("quill-remote-doc-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode writes the bytes as given. The path is returned so that a call can stand
    // directly in a list of sources.
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

constexpr const char* kBundled =
    R"({"remoteValues":{"moneyMult":"1","trainsSpeed":"1","Korean":"1"},"remoteConfig":{"PrebidPercent":"0"}})";

// The merge goes key by key: moneyMult becomes "3", trainsSpeed is not in the override and stays
// "1", and Korean stays "1" because false is neither a text nor a number.
TEST_F(RemoteDocumentFiles, OverrideReplacesOnlyTheKeysItHolds) {
    RemoteSources sources{Write("defaults.json", kBundled),
                          Write("remote.json", R"({"remoteValues":{"moneyMult":"3","Korean":false}})"),
                          false};
    const RemoteDocument doc = RemoteDocument::Load(sources);
    EXPECT_TRUE(doc.Loaded());
    EXPECT_EQ(doc.GameValues(), (Values{{"Korean", "1"}, {"moneyMult", "3"}, {"trainsSpeed", "1"}}));
    EXPECT_EQ(doc.ConfigValues(), (Values{{"PrebidPercent", "0"}}));
    ASSERT_EQ(doc.Problems().size(), 1u) << "the value of the wrong kind, and nothing else";
    EXPECT_NE(doc.Problems()[0].find("\"Korean\""), std::string::npos);
}

struct OverrideCase {
    const char* what;
    std::optional<std::string> overrideText;  // nothing: the file does not exist
    // Decides whether an absent file is a problem. A file that exists but cannot be used is
    // reported either way.
    bool required;
    size_t problems;
    const char* problemText;
};

TEST_F(RemoteDocumentFiles, ABrokenOverrideFallsBackToTheBundledDefaults) {
    // The first two cases differ only in the required flag: the same absent file gives no problem
    // when optional and one when required.
    const OverrideCase cases[] = {
        {"the player has no override", std::nullopt, false, 0, ""},
        {"the file named on the command line is missing", std::nullopt, true, 1, "does not exist"},
        {"empty override", std::string(""), false, 1, "is empty"},
        {"override is not JSON", std::string("{oops"), true, 1, "is not valid JSON"},
        {"override is a list", std::string("[1,2]"), false, 1, "must hold a JSON object"},
    };
    const fs::path bundled = Write("defaults.json", kBundled);
    for (const OverrideCase& c : cases) {
        const fs::path overridePath = dir_ / "remote.json";
        // Each case starts without the file, so one written by an earlier case cannot stand in for
        // an absent one. Removing a file that is not there is no error.
        fs::remove(overridePath);
        if (c.overrideText) Write("remote.json", *c.overrideText);
        const RemoteDocument doc = RemoteDocument::Load(RemoteSources{bundled, overridePath, c.required});
        EXPECT_TRUE(doc.Loaded()) << c.what;
        EXPECT_EQ(doc.GameValues().at("moneyMult"), "1") << c.what;
        ASSERT_EQ(doc.Problems().size(), c.problems) << c.what;
        // Without an expected problem the list is empty, and there is no first message to look at.
        if (c.problems) {
            EXPECT_NE(doc.Problems()[0].find(c.problemText), std::string::npos) << doc.Problems()[0];
            // The message must also tell the reader which values are in force, not just what was
            // wrong.
            EXPECT_NE(doc.Problems()[0].find("the bundled defaults are used"), std::string::npos)
                << doc.Problems()[0];
        }
    }
}

TEST_F(RemoteDocumentFiles, NothingReadableMeansNotLoaded) {
    const RemoteDocument doc = RemoteDocument::Load(
        RemoteSources{dir_ / "missing-defaults.json", dir_ / "missing-remote.json", false});
    EXPECT_FALSE(doc.Loaded());
    EXPECT_TRUE(doc.GameValues().empty());
    // The absent override is optional and stays silent, so the one message is about the defaults.
    ASSERT_EQ(doc.Problems().size(), 1u) << "only the shipped file is expected to exist";
    EXPECT_NE(doc.Problems()[0].find("missing-defaults.json\" does not exist"), std::string::npos);
}

TEST_F(RemoteDocumentFiles, AnOverrideAloneIsEnough) {
    // One readable source is enough to count as loaded; here the values come from the override
    // without any defaults below them.
    const RemoteDocument doc = RemoteDocument::Load(RemoteSources{
        dir_ / "missing.json", Write("remote.json", R"({"remoteValues":{"moneyMult":"7"}})"), true});
    EXPECT_TRUE(doc.Loaded());
    EXPECT_EQ(doc.GameValues(), (Values{{"moneyMult", "7"}}));
}

TEST_F(RemoteDocumentFiles, FoldersAndHugeFilesAreRefusedUnread) {
    // A folder with a fitting name exists but cannot be read as a document, so it needs a message
    // of its own.
    fs::create_directories(dir_ / "folder.json");
    const RemoteDocument folder =
        RemoteDocument::Load(RemoteSources{dir_ / "folder.json", std::nullopt, false});
    EXPECT_FALSE(folder.Loaded());
    ASSERT_EQ(folder.Problems().size(), 1u);
    EXPECT_NE(folder.Problems()[0].find("is not a regular file"), std::string::npos);

    // One byte over the limit. The content is all blanks, which would be reported as empty if it
    // were read, so the message about size shows that the limit is checked first.
    const fs::path huge = Write("huge.json", std::string(RemoteDocument::kMaxFileBytes + 1, ' '));
    const RemoteDocument big = RemoteDocument::Load(RemoteSources{huge, std::nullopt, false});
    EXPECT_FALSE(big.Loaded());
    ASSERT_EQ(big.Problems().size(), 1u);
    EXPECT_NE(big.Problems()[0].find("is too large"), std::string::npos);
}

TEST(RemoteDocumentDefaults, TheShippedDocumentHoldsEveryRemoteKey) {
    const RemoteDocument doc =
        RemoteDocument::Load(RemoteSources{RemoteSources::BundledDefaultsPath(), std::nullopt, false});
    ASSERT_TRUE(doc.Loaded());
    // The shipped file must load without a single complaint, so a misspelled section or a value of
    // the wrong kind in it fails here.
    EXPECT_TRUE(doc.Problems().empty());
    for (const char* key : {"moneyMult", "trainsSpeed", "Portuguese", "SimplChinese", "TradChinese", "Arabic",
                            "Spanish", "Russian", "Korean"}) {
        // Checked before the lookup below, which would throw for an absent key and hide its name.
        ASSERT_TRUE(doc.GameValues().contains(key)) << key;
        EXPECT_EQ(doc.GameValues().at(key), "1") << key;
    }
    // Only its presence is checked, so the shipped number may change without touching this test.
    EXPECT_TRUE(doc.ConfigValues().contains("PrebidPercent"));
}

/** Sets or clears an environment variable for one scope. */
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string right away, because the pointer from getenv may
        // not survive the change that follows.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, while an empty text sets it to empty. The path cases
        // need both.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again rather than left empty.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the scope; the literals used here do.
    const char* name_;
    // Empty when the variable was not set, which differs from one set to an empty text.
    std::optional<std::string> old_;
};

TEST(RemoteSourcesPaths, ThePlayersFileLivesInTheConfigFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // An empty XDG_CONFIG_HOME counts as unset and leads to .config under the home folder. With
    // neither variable there is no place to look, so there is no path instead of a relative one.
    const Case cases[] = {
        {"/cfg", "/home/ann", fs::path("/cfg/quillmore/remote.json")},
        {"", "/home/ann", fs::path("/home/ann/.config/quillmore/remote.json")},
        {nullptr, "/home/ann", fs::path("/home/ann/.config/quillmore/remote.json")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both variables are set anew in each pass and put back at its end, so the cases do not
        // affect each other. They must be in place before the paths are asked for.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(RemoteSources::UserOverridePath(), c.expected);
        const RemoteSources desktop = RemoteSources::ForDesktop();
        EXPECT_EQ(desktop.overridePath, c.expected);
        // A player need not have an override, so its absence must not be reported as a problem.
        EXPECT_FALSE(desktop.overrideRequired);
    }
}

TEST(RemoteSourcesPaths, AFileNamedOnTheCommandLineReplacesThePlayersFile) {
    const RemoteSources sources = RemoteSources::ForDesktop(fs::path("/tmp/tuning.json"));
    EXPECT_EQ(sources.bundled, RemoteSources::BundledDefaultsPath());
    EXPECT_EQ(sources.overridePath, fs::path("/tmp/tuning.json"));
    // A file asked for by name is expected to exist, so Load reports it when it does not.
    EXPECT_TRUE(sources.overrideRequired);
}

}  // namespace
}  // namespace quill::remote
