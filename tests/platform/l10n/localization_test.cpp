/** @file localization_test.cpp The localized-text table: data sets, languages, fallbacks and bound labels. */
#include "platform/l10n/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/text.h"
#include "support/process_state.h"
#include "support/temp_folder.h"

namespace quill::l10n {
namespace {

namespace fs = std::filesystem;

// Drives the process-wide translation table and the label component that follows it. Tables come
// from the game's own data set, from small files written to a temporary folder, or straight from
// AddLanguage, and are then read back through Translate or a label's text. The engine and the
// process-wide values are shared by the whole test program, so they are reset before and after
// each test and a language chosen in one does not reach the next.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        test::ResetProcessWideValues();
        folder_ = test::UniqueTempFolder("quill_l10n_test");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        test::ResetProcessWideValues();
        fs::remove_all(folder_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }
    fs::path folder_;
};

TEST_F(LocalizationTest, TheGameDataSetHasEnglishWithTheMapAndMissionTerms) {
    ASSERT_TRUE(LoadDataSet(kGameDataSet));
    EXPECT_EQ(CurrentLanguage(), "English");
    EXPECT_EQ(Translate("ShortForSecond2(time)"), "sec");
    EXPECT_EQ(Translate("MissionUpgrade", {{"target", "10"}}), "Buy 10 upgrades");
    EXPECT_EQ(Translate("City1"), "London");
}

TEST_F(LocalizationTest, EveryLanguageFileLoadsAndAMissingTermFallsBackToEnglishThenToItself) {
    Write("en.json", R"({"language": "English", "terms": {"Hello": "Hello", "Bye": "Bye"}})");
    Write("ko.json", R"({"language": "Korean", "terms": {"Hello": "annyeong"}})");
    // This file has no language name and its terms are a number. It must be left out without
    // making the whole load fail.
    Write("broken.json", R"({"terms": 3})");
    Write("notes.txt", "not a table");
    ASSERT_TRUE(LoadDataSetFrom(folder_));
    EXPECT_EQ(Languages(), (std::vector<std::string>{"English", "Korean"}));
    ASSERT_TRUE(SetCurrentLanguage("Korean"));
    EXPECT_EQ(Translate("Hello"), "annyeong");
    // Korean lacks "Bye", so the English text answers. "Nowhere" is in neither table and comes
    // back as the term itself, which is why HasTerm is needed to tell a miss from a text equal to
    // its term.
    EXPECT_EQ(Translate("Bye"), "Bye");
    EXPECT_EQ(Translate("Nowhere"), "Nowhere");
    EXPECT_FALSE(HasTerm("Nowhere"));
}

TEST_F(LocalizationTest, AnUnknownLanguageOrAnEmptyFolderChangesNothing) {
    Write("en.json", R"({"language": "English", "terms": {"Hello": "Hello"}})");
    ASSERT_TRUE(LoadDataSetFrom(folder_));
    EXPECT_FALSE(SetCurrentLanguage("Klingon"));
    EXPECT_EQ(CurrentLanguage(), "English");
    // A failed load must keep the table already in place, so "Hello" still translates afterwards.
    EXPECT_FALSE(LoadDataSetFrom(folder_ / "missing"));
    EXPECT_EQ(Translate("Hello"), "Hello");
}

TEST_F(LocalizationTest, ValuesFillTheirPlacesAndUnknownPlacesStay) {
    struct Case {
        const char* text;
        Params params;
        const char* expected;
    };
    // A place is replaced at each occurrence, one without a value keeps its braces, and an
    // unclosed brace is plain text even when a value bears the word after it.
    const Case cases[] = {
        {"Buy {target} upgrades", {{"target", "10"}}, "Buy 10 upgrades"},
        {"{a} and {a}", {{"a", "x"}}, "x and x"},
        {"Keep {this}", {{"other", "1"}}, "Keep {this}"},
        {"Open { brace", {{"brace", "1"}}, "Open { brace"},
        {"", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Fill(c.text, c.params), c.expected) << c.text;
}

TEST_F(LocalizationTest, ABoundLabelRendersItsValuesAndFollowsTheLanguage) {
    AddLanguage("English", {{"Level", "Level {n}"}});
    AddLanguage("Spanish", {{"Level", "Nivel {n}"}});
    auto& o = engine::Engine::Get().CreateObject("Label");
    auto& text = o.AddComponent<ui::Text>();
    auto& label = o.AddComponent<LocalizedText>();
    // The label writes to the Text on the same object at once, without waiting for a frame.
    label.SetTerm("Level", {{"n", "20"}});
    EXPECT_EQ(text.text, "Level 20");
    SetCurrentLanguage("Spanish");
    EXPECT_EQ(text.text, "Nivel 20");
    // New values keep the term and the language: "Nivel {n}" with 40 gives "Nivel 40".
    label.SetParams({{"n", "40"}});
    EXPECT_EQ(text.text, "Nivel 40");

    // A hidden label catches up when it shows again.
    o.SetActive(false);
    SetCurrentLanguage("English");
    // While inactive the label misses the language change and keeps its old text. Activation
    // renders it again from the stored term, the latest value 40 and the current language.
    EXPECT_EQ(text.text, "Nivel 40");
    o.SetActive(true);
    EXPECT_EQ(text.text, "Level 40");
}

}  // namespace
}  // namespace quill::l10n
