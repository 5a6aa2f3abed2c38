/** @file text_shaper_test.cpp Every text of every language drawn with no missing glyph; right-to-left lines
 * in order. */
#ifdef QUILL_WITH_RENDER
#include "platform/render/text_shaper.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/data_dir.h"
#include "platform/l10n/localization.h"

namespace quill::render {
namespace {

namespace fs = std::filesystem;

// Checks that texts find their glyphs and are laid out in the right order. The first test walks
// the translation files, fills in each text's values, and asks for both the missing glyphs and a
// rendered surface, regular and bold. Others lay out short lines and look at the runs that come
// back, at their position, direction and font, for Latin, Arabic and Chinese. The language set on
// the shaper matters, since the face for Han characters is chosen by it.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string CodePoints(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += fmt::format("U+{:04X} ", static_cast<uint32_t>(c));
    return out;
}

/** Pixels the text covers at all. */
int CoveredPixels(SDL_Surface* surface) {
    int covered = 0;
    // Takes the surface as 32 bits a pixel with alpha in the top byte. The pitch is in bytes and
    // may include padding, so a quarter of it, not the width, is the step from row to row.
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) covered += (px[y * surface->pitch / 4 + x] >> 24) > 0;
    return covered;
}

/** A filled-in text as a label shows it: numbers, a money amount and a city for the values. */
std::string Filled(const std::string& text, const std::string& city) {
    return l10n::Fill(text, {{"target", "25"},
                             {"minutes", "30"},
                             {"level", "120"},
                             {"city", city},
                             {"number", "3"},
                             {"trains", "5"},
                             {"stations", "5"}});
}

TEST(TextShaperTest, EveryTextOfEveryLanguageHasAllItsGlyphsAndDraws) {
    TextShaper shaper(kRegular, kBold);
    ASSERT_TRUE(shaper.ok()) << "the Latin font does not open";
    const fs::path folder = device::DataDir() / "locales" / "Localization";
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        const std::string language = doc["language"];
        SCOPED_TRACE(language);
        ++languages;
        shaper.SetLanguage(language);
        // The city's own translated name goes into the texts, so the filled-in value is tested as
        // this language writes it; Beijing is used where a file has no such term.
        const std::string city = doc["terms"].value("City11", "Beijing");
        for (const auto& [term, value] : doc["terms"].items()) {
            const std::string text = Filled(value.get<std::string>(), city);
            for (const bool bold : {false, true}) {
                const std::u32string missing = shaper.MissingGlyphs(text, bold);
                EXPECT_TRUE(missing.empty()) << term << " \"" << text << "\" lacks " << CodePoints(missing);
                SDL_Surface* surface = shaper.Render(text, 22, bold, 300, TextShaper::Align::Center);
                ASSERT_NE(surface, nullptr) << term;
                EXPECT_GT(CoveredPixels(surface), 10) << term;
                SDL_FreeSurface(surface);
            }
        }
    }
    // A folder that is empty or lacks a file would otherwise pass with less checked. A new
    // language means changing this number.
    EXPECT_EQ(languages, 8);
}

TEST(TextShaperTest, TheSignsWrittenInTheScenesHaveTheirGlyphs) {
    TextShaper shaper(kRegular, kBold);
    // Shows that MissingGlyphs does report a gap, and just the one sign rather than its
    // neighbours; otherwise the empty results below would prove little.
    EXPECT_EQ(shaper.MissingGlyphs("a\uE000b", false), U"\uE000");  // a private-use sign no font has
    for (const char* text : {"\u25BC", "\u2192", "Quillmore", "x2", "1/5", "12.5aa", "+15"})
        EXPECT_TRUE(shaper.MissingGlyphs(text, true).empty()) << text;
}

TEST(TextShaperTest, AnArabicLineReadsRightToLeftWithItsNumbersAndLatinLeftToRight) {
    TextShaper shaper(kRegular, kBold);
    struct Case {
        const char* text;
        const char32_t* leftRun;   // the run drawn leftmost
        const char32_t* rightRun;  // the run drawn rightmost
    };
    // The runs are given as seen on the page: in the third case x5 comes first in the text and so
    // is drawn rightmost, while in the first x2 comes last and is drawn leftmost.
    const Case cases[] = {
        {"اجمع x2", U"x2", U"اجمع "},
        {"الخط 3", U"3", U"الخط "},
        {"x5 بعد إعلان", U"بعد إعلان", U"x5"},
        {"تُفتح عند المستوى 120", U"120", U"تُفتح عند المستوى "},
        {"1.5K/ث", U"ث", U"1.5K"},  // an income: "1.5K per second", read from the right
    };
    for (const Case& c : cases) {
        const TextShaper::Layout layout = shaper.Lay(c.text, 24, false, 0, TextShaper::Align::Center);
        ASSERT_GE(layout.runs.size(), 2u) << c.text;
        EXPECT_TRUE(layout.rightToLeft) << c.text;
        auto leftmost = layout.runs.front(), rightmost = layout.runs.front();
        // Found by x, so the test does not depend on the order in which the runs are stored.
        for (const auto& run : layout.runs) {
            if (run.x < leftmost.x) leftmost = run;
            if (run.x > rightmost.x) rightmost = run;
        }
        EXPECT_EQ(leftmost.text, c.leftRun) << c.text;
        EXPECT_EQ(rightmost.text, c.rightRun) << c.text;
        EXPECT_FALSE(leftmost.rightToLeft &&
                     TextShaper::Encode(leftmost.text).find_first_of("0123456789x") != std::string::npos)
            << c.text << ": numbers and Latin are shaped left to right";
    }
}

TEST(TextShaperTest, LatinStaysOneRunAndChineseTakesTheChineseFontAndWrapsBetweenCharacters) {
    TextShaper shaper(kRegular, kBold);
    const TextShaper::Layout latin = shaper.Lay("Line 3", 24, true, 0, TextShaper::Align::Left);
    ASSERT_EQ(latin.runs.size(), 1u);
    EXPECT_FALSE(latin.rightToLeft);
    EXPECT_EQ(latin.runs[0].x, 0);

    shaper.SetLanguage("Traditional Chinese");
    const std::string text = "路線將從 1 輛列車和 1 座車站重新開始，但收入永久提升";
    const TextShaper::Layout one = shaper.Lay(text, 20, false, 0, TextShaper::Align::Center);
    const TextShaper::Layout wrapped = shaper.Lay(text, 20, false, 160, TextShaper::Align::Center);
    // Width 0 kept the text on one line. Its 23 full-width signs alone take about 460 pixels at
    // size 20, nearly three lines of 160, so more than twice the height is due.
    EXPECT_GT(wrapped.h, one.h * 2);
    EXPECT_LE(wrapped.w, 160 + 20);  // a line may overrun by a mark that never starts a line
    for (const auto& run : wrapped.runs) {
        if (run.text.find(U'路') != std::u32string::npos) {
            // This number is not the face that CjkFaceFor picks, which is 3 for this language.
            EXPECT_EQ(run.font, 2);
        }
    }
}

TEST(TextShaperTest, HanTakesTheFaceOfTheLanguageShown) {
    EXPECT_EQ(TextShaper::CjkFaceFor("Korean"), 1);
    EXPECT_EQ(TextShaper::CjkFaceFor("Simplified Chinese"), 2);
    EXPECT_EQ(TextShaper::CjkFaceFor("Traditional Chinese"), 3);
    // English has no Han face of its own and gets the same one as Simplified Chinese.
    EXPECT_EQ(TextShaper::CjkFaceFor("English"), 2);
}

}  // namespace
}  // namespace quill::render
#endif
