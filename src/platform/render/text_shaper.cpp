/** @file text_shaper.cpp Font chains, bidirectional lines, wrapping and run shaping for every language. */
#include "platform/render/text_shaper.h"

#include <fribidi.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace quill::render {
namespace {

// Font opens these the first time one is asked for. A file that cannot be opened is logged and
// remembered, and FontFor then passes over it.
constexpr const char* kArabicRegular = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
constexpr const char* kArabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kWideLatinRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kWideLatinBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

/** The places in the chain. */
enum : int { kLatin = 0, kArabic = 1, kCjk = 2, kWideLatin = 3, kChainLength = 4 };

/** Faces of Noto Sans CJK's collection. */
constexpr long kCjkKorean = 1, kCjkSimplified = 2, kCjkTraditional = 3;

// The last range also takes in U+FEFF, the byte order mark; Lay and MissingGlyphs drop it as
// invisible before a font is chosen.
bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/** Han, kana, Hangul, and the punctuation and full-width forms that go with them. */
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/** Han and kana may break anywhere; Hangul words break at spaces like Latin ones. */
bool BreaksAnywhere(char32_t c) {
    // The three ranges taken out are Hangul letters and syllables, so a Korean word is kept whole
    // while Han text can wrap between two characters.
    return IsCjk(c) && !(c >= 0x1100 && c <= 0x11FF) && !(c >= 0xAC00 && c <= 0xD7FF) &&
           !(c >= 0xA960 && c <= 0xA97F);
}

/** Marks that never start a line (a comma, a full stop, a closing bracket). */
bool NeverStartsALine(char32_t c) {
    // Lay asks this of the character that would open the new line, so a full stop after a Han
    // character stays on that character's line.
    static constexpr char32_t kMarks[] = {U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）',
                                          U'」', U'』', U'】', U'》', U'〉', U'・', U'…',  U'!',
                                          U'?',  U',',  U'.',  U':',  U';',  U')',  U'%'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

/** Spaces, digits and ASCII signs: drawn by the font of the run they sit in where it can. */
bool IsNeutral(char32_t c) {
    // Staying in the neighbour's font keeps "12:30" inside an Arabic sentence from being split off
    // into a Latin run merely because of its font.
    return (c < 0x80 && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x206F);
}

/** Invisible characters that no font needs to have. */
bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// The first character with a known script decides for the whole run: "12 км" gives "Cyrl", as
// digits and the space are passed over. Hangul and kana are tested before IsCjk because its ranges
// contain them too. A run of digits and signs alone ends as "Zyyy", the code for common
// characters.
const char* ScriptOf(const std::u32string& text) {
    for (char32_t c : text) {
        if (IsArabic(c)) return "Arab";
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7FF)) return "Hang";
        if ((c >= 0x3040 && c <= 0x30FF)) return "Hira";
        if (IsCjk(c)) return "Hani";
        if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x250)) return "Latn";
    }
    return "Zyyy";
}

/** One paragraph with what the layout needs of each character. */
struct Paragraph {
    // The text, levels and fonts run in parallel: index i means the same character in each. The
    // text has already lost its invisible characters, so these indices do not match those of the
    // decoded string.
    std::u32string text;
    std::vector<FriBidiLevel> levels;
    std::vector<int> fonts;
    bool rightToLeft = false;
};

}  // namespace

// Turns UTF-8 into code points, so that the layout can index whole characters.
std::u32string TextShaper::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. For C3 A9
        // the lead leaves 3, and (3 << 6) | 0x29 is 0xE9, "é". A byte that fits no pattern counts
        // as one.
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        if (len == 1 && c >= 0x80) cp = 0xFFFD;  // a stray continuation byte
        // The bound on i + k keeps a sequence cut off at the end of the string from being read
        // past it.
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The way back from Decode, needed because SDL_ttf is handed UTF-8. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
std::string TextShaper::Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Noto Sans Arabic's letters sit low in its em, and its line metrics leave room for two stacked
// marks (2.1 em a line against DejaVu's 1.17): at the Latin size, in the Latin line box, a word
// would shrink to half the size of its neighbours. It is drawn a quarter larger, in a line box
// that holds its letters; the marks above the tallest letters and the deepest tails go into the
// texture's margins.
constexpr float kArabicScale = 1.25f;
// These are fractions of the scaled size, not of the size asked for. At 16 pixels the Arabic font
// is opened at 20, so its line ascent is 17 and its descent 7.6, rounded to 8.
constexpr float kArabicLineAscent = 0.85f, kArabicLineDescent = 0.38f;
// Measured from the baseline like the line values, so only the difference goes into the margins:
// at size 20, 0.3 em above gives 6 rows and 0.12 em below gives 2.4, rounded up to 3.
constexpr float kArabicInkAscent = 1.15f, kArabicInkDescent = 0.5f;

// The position of each face in these lists is its index in the chain, so the order must match the
// enum, in the regular and the bold list alike. SDL_ttf is started here only if nobody has done so
// yet; a failure is logged and construction goes on.
TextShaper::TextShaper(std::string latinRegular, std::string latinBold)
    : chain_{{{std::move(latinRegular), 0},
              {kArabicRegular, 0, kArabicScale, kArabicLineAscent, kArabicLineDescent, kArabicInkAscent,
               kArabicInkDescent},
              {kCjkRegular, kCjkSimplified},
              {kWideLatinRegular, 0}},
             {{std::move(latinBold), 0},
              {kArabicBold, 0, kArabicScale, kArabicLineAscent, kArabicLineDescent, kArabicInkAscent,
               kArabicInkDescent},
              {kCjkBold, kCjkSimplified},
              {kWideLatinBold, 0}}} {
    if (!TTF_WasInit() && TTF_Init() != 0) spdlog::error("Text drawing is off: {}", TTF_GetError());
}

TextShaper::~TextShaper() {
    // After TTF_Quit the fonts are gone with the library.
    if (!TTF_WasInit()) return;
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// The names are matched exactly, and any other language, including those that have no Chinese
// characters, gets the Simplified face.
int TextShaper::CjkFaceFor(std::string_view language) {
    if (language == "Korean") return static_cast<int>(kCjkKorean);
    if (language == "Traditional Chinese") return static_cast<int>(kCjkTraditional);
    return static_cast<int>(kCjkSimplified);
}

// Fonts already open need not be closed: the face index is part of their key in Font, so the next
// request finds or opens the right one. Layouts made before the change still show the old face,
// which is why TextCache puts the face in its keys.
void TextShaper::SetLanguage(std::string_view language) {
    for (auto& chain : chain_) chain[kCjk].index = CjkFaceFor(language);
}

// The index must be one of the enum's places; it is not checked here.
const TextShaper::Face& TextShaper::ChainFace(int index, bool bold) const {
    return chain_[bold ? 1 : 0][index];
}

std::vector<std::string> TextShaper::ChainFiles(bool bold) const {
    std::vector<std::string> files;
    for (int i = 0; i < kChainLength; ++i) files.push_back(ChainFace(i, bold).path);
    return files;
}

// Turns the size asked for into the size the face is opened at: with a scale of 1.25, 24 becomes
// 30 and 25 becomes 31. The result of scaling is at least 1, since a font cannot be opened at 0.
int TextShaper::ScaledSize(int chainIndex, int pixelSize, bool bold) const {
    const float scale = ChainFace(chainIndex, bold).scale;
    return scale == 1.0f ? pixelSize : std::max(1, static_cast<int>(std::lround(pixelSize * scale)));
}

// A face with its own line ascent is answered from the ratio, without opening the font. Otherwise
// the font's metric is used, or 0 when it cannot be opened.
int TextShaper::LineAscent(int chainIndex, int pixelSize, bool bold) {
    const Face& face = ChainFace(chainIndex, bold);
    if (face.lineAscent > 0.0f)
        return static_cast<int>(std::lround(face.lineAscent * ScaledSize(chainIndex, pixelSize, bold)));
    TTF_Font* f = Font(chainIndex, pixelSize, bold);
    return f ? TTF_FontAscent(f) : 0;
}

int TextShaper::LineDescent(int chainIndex, int pixelSize, bool bold) {
    const Face& face = ChainFace(chainIndex, bold);
    if (face.lineDescent > 0.0f)
        return static_cast<int>(std::lround(face.lineDescent * ScaledSize(chainIndex, pixelSize, bold)));
    TTF_Font* f = Font(chainIndex, pixelSize, bold);
    // SDL_ttf gives the descent as a negative offset from the baseline; the sign is turned so that
    // Lay can add it to the ascent.
    return f ? -TTF_FontDescent(f) : 0;
}

// Opens a font once for each file, face and scaled size, and keeps it. The shaper owns the result,
// so callers must not close it, and should ask again rather than hold it, since opening another
// font can close them all.
TTF_Font* TextShaper::Font(int chainIndex, int pixelSize, bool bold) {
    const Face& face = ChainFace(chainIndex, bold);
    pixelSize = ScaledSize(chainIndex, pixelSize, bold);
    // The address of the path stands for the file, which works because the faces sit in chain_ for
    // as long as the shaper lives. Changing a path in place would therefore go on finding the old
    // fonts.
    const auto key = std::make_tuple(&face.path, face.index, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failure is remembered by path, so one failed size rules out the others, and the error is
    // logged once rather than for each character.
    if (unopenable_.count(face.path)) return nullptr;
    if (fonts_.size() >= 96) {  // the window was resized through many sizes
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    // A bold Latin file that cannot be opened is replaced by the regular one. The size handed on
    // has already been scaled, so this relies on the Latin face having a scale of 1.
    if (!font && bold && chainIndex == kLatin) return Font(chainIndex, pixelSize, false);
    if (!font) {
        spdlog::error("Cannot open font {}: {}", face.path, TTF_GetError());
        unopenable_[face.path] = true;
        return nullptr;
    }
    // Set once on opening, since each later user of this size shares the same font object.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts_[key] = font;
    return font;
}

// Only the Latin font counts, and for bold the regular one will do, because of the fallback in
// Font. The other scripts may be absent without turning text off.
bool TextShaper::ok(int pixelSize, bool bold) { return Font(kLatin, pixelSize, bold) != nullptr; }

// Picks a place in the chain for one character: a neutral one stays with the font before it,
// others go to their script's font, and then the rest of the chain is tried in order. The wide
// Latin font is nobody's first choice and is reached only this way. The result is -1 when no font
// has the glyph.
int TextShaper::FontFor(char32_t c, int previous, int pixelSize, bool bold) {
    auto has = [&](int index) {
        TTF_Font* f = Font(index, pixelSize, bold);
        return f && TTF_GlyphIsProvided32(f, c);
    };
    if (IsNeutral(c) && previous >= 0 && has(previous)) return previous;
    const int preferred = IsArabic(c) ? kArabic : IsCjk(c) ? kCjk : kLatin;
    if (has(preferred)) return preferred;
    for (int i = 0; i < kChainLength; ++i)
        if (i != preferred && has(i)) return i;
    return -1;
}

// Runs the same choice of font as Lay and lists each character without a glyph once, in order of
// appearance. The size of 24 only serves to open the fonts.
std::u32string TextShaper::MissingGlyphs(const std::string& text, bool bold) {
    std::u32string missing;
    int previous = -1;
    for (char32_t c : Decode(text)) {
        if (IsInvisible(c)) continue;
        const int font = FontFor(c, previous, 24, bold);
        // After a character with no font, previous keeps the last font that worked, whereas Lay
        // moves on to the Latin one.
        if (font < 0 && missing.find(c) == std::u32string::npos) missing.push_back(c);
        if (font >= 0) previous = font;
    }
    return missing;
}

int TextShaper::RunWidth(const Run& run, int pixelSize, bool bold) {
    TTF_Font* font = Font(run.font, pixelSize, bold);
    if (!font) return 0;
    // The font object is shared between runs and keeps the last direction and script it was given,
    // so both are set before each measurement. RenderRun sets the same two; if they differed, the
    // drawn run would not match the width it was placed by.
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptOf(run.text));
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, Encode(run.text).c_str(), &w, &h) == 0 ? w : 0;
}

// The caller frees the surface. Drawing in white leaves the shape of the glyphs in alpha, which is
// the only channel Render reads.
SDL_Surface* TextShaper::RenderRun(const Run& run, int pixelSize, bool bold) {
    TTF_Font* font = Font(run.font, pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptOf(run.text));
    return TTF_RenderUTF8_Blended(font, Encode(run.text).c_str(), SDL_Color{255, 255, 255, 255});
}

// Works in passes: split into paragraphs with levels and fonts, break them into lines, cut each
// line into runs and put those in visual order, then align the lines once the widest is known.
// Runs come out with x and y relative to the line box, not to the ink margins. Empty text, a size
// below 1 or a missing Latin font gives back the untouched Layout.
TextShaper::Layout TextShaper::Lay(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                   Align align) {
    Layout layout;
    if (utf8.empty() || pixelSize < 1 || !ok(pixelSize, bold)) return layout;
    const std::u32string all = Decode(utf8);

    // Paragraphs, each with its bidi levels and fonts. A paragraph with any right-to-left letter
    // is a right-to-left one, whatever it starts with ("x5 ..." in Arabic starts at the right).
    std::vector<Paragraph> paragraphs;
    // The test is <= so that a newline at the end still opens a last, empty paragraph: "a\n" gives
    // two paragraphs and so two lines of height.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        Paragraph p;
        // The left-to-right and right-to-left marks are invisible too, but are kept because they
        // steer the bidi levels worked out below.
        for (size_t i = start; i < end; ++i)
            if (!IsInvisible(all[i]) || (all[i] >= 0x200E && all[i] <= 0x200F)) p.text.push_back(all[i]);
        const auto n = static_cast<FriBidiStrIndex>(p.text.size());
        std::vector<FriBidiCharType> types(p.text.size());
        std::vector<FriBidiBracketType> brackets(p.text.size());
        p.levels.assign(p.text.size(), 0);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
        fribidi_get_bidi_types(chars, n, types.data());
        bool anyRtl = false;
        // Only letters count, so a paragraph of digits and signs alone stays left to right.
        for (FriBidiCharType t : types) anyRtl = anyRtl || (FRIBIDI_IS_LETTER(t) && FRIBIDI_IS_RTL(t));
        FriBidiParType base = anyRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        if (n > 0) {
            fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
            // FriBidi returns 0 when it fails; the paragraph then gets a single level throughout
            // and is laid out in one direction.
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                                     p.levels.data()))
                p.levels.assign(p.text.size(), anyRtl ? 1 : 0);
        }
        p.rightToLeft = anyRtl;
        int previous = -1;
        for (char32_t c : p.text) {
            const int font = FontFor(c, previous, pixelSize, bold);
            // A character that no font has is still given to the Latin font, so each character has
            // a valid chain index and the run can be measured.
            p.fonts.push_back(font < 0 ? kLatin : font);
            previous = p.fonts.back();
        }
        paragraphs.push_back(std::move(p));
        start = end + 1;
    }
    if (!paragraphs.empty()) layout.rightToLeft = paragraphs.front().rightToLeft;

    // Logical runs of [from, to): a new run at each change of font or level.
    auto runsOf = [&](const Paragraph& p, size_t from, size_t to) {
        // The level is kept beside the run because the reordering needs its value, while the Run
        // keeps only the direction. Text inside a run stays in reading order; SDL_ttf turns it
        // round from the direction set on the font.
        std::vector<std::pair<Run, FriBidiLevel>> runs;
        for (size_t i = from; i < to; ++i) {
            if (runs.empty() || runs.back().first.font != p.fonts[i] || runs.back().second != p.levels[i]) {
                Run r;
                r.font = p.fonts[i];
                // Odd levels read right to left. In an Arabic sentence the words are at level 1
                // and a number among them at level 2, so the number keeps its own order.
                r.rightToLeft = (p.levels[i] & 1) != 0;
                runs.push_back({r, p.levels[i]});
            }
            runs.back().first.text.push_back(p.text[i]);
        }
        return runs;
    };
    // Spaces at the end are left out of the width, so a word is not pushed to the next line by the
    // space after it. Whole runs are measured, not single characters, because shaping and kerning
    // change the width of letters that stand together.
    auto widthOf = [&](const Paragraph& p, size_t from, size_t to) {
        while (to > from && p.text[to - 1] == U' ') --to;
        int w = 0;
        for (auto& [run, level] : runsOf(p, from, to)) w += RunWidth(run, pixelSize, bold);
        return w;
    };

    struct Line {
        std::vector<Run> runs;
        int w = 0, ascent = 0, height = 0;
        int inkAbove = 0, inkBelow = 0;  // beyond the line box
        bool rightToLeft = false;
    };
    std::vector<Line> lines;
    for (const Paragraph& p : paragraphs) {
        // Where a line may end: after a space, and next to a character that breaks anywhere.
        std::vector<size_t> breaks;
        for (size_t i = 1; i < p.text.size(); ++i) {
            // The break comes after the last of several spaces: "a  b" has one, before the b at
            // index 3. Those spaces therefore belong to the line they end.
            const bool afterSpace = p.text[i - 1] == U' ' && p.text[i] != U' ';
            const bool cjk = (BreaksAnywhere(p.text[i]) || BreaksAnywhere(p.text[i - 1])) &&
                             p.text[i] != U' ' && p.text[i - 1] != U' ' && !NeverStartsALine(p.text[i]);
            if (afterSpace || cjk) breaks.push_back(i);
        }
        // The paragraph's end is always a candidate, so the search below can reach it when the
        // rest fits on one line.
        breaks.push_back(p.text.size());
        size_t start = 0;
        // The body runs at least once, so an empty paragraph still makes an empty line and keeps
        // its height.
        do {
            size_t end = p.text.size();
            if (wrapWidth > 0) {
                size_t fit = 0;
                // Takes the furthest break that fits. With a wrap width of 100 and breaks at
                // widths 40, 90 and 130, fit moves to the second and the third ends the search.
                // The first candidate is taken even when it is too wide, so each line moves past
                // start and the loop comes to an end.
                for (size_t b : breaks) {
                    if (b <= start) continue;
                    if (fit != 0 && widthOf(p, start, b) > wrapWidth) break;
                    fit = b;
                    if (widthOf(p, start, b) > wrapWidth) break;  // one word wider than the line
                }
                if (fit != 0) end = fit;
            }
            // The spaces at the break are not drawn, but end stays where it is so that the next
            // line starts after them.
            size_t shown = end;
            while (shown > start && p.text[shown - 1] == U' ') --shown;
            auto runs = runsOf(p, start, shown);
            // Visual order: from the highest level down to the lowest odd one, every stretch of
            // runs at that level or above turns round.
            // The lowest level rounded up to odd, as the bidi algorithm's reordering rule says.
            int highest = 0;
            // A line with no runs leaves this at INT_MAX, which is odd, so lowestOdd is not
            // counted up past the range of int and the loop below does not run.
            int lowest = INT_MAX;
            for (auto& [run, level] : runs) {
                highest = std::max<int>(highest, level);
                lowest = std::min<int>(lowest, level);
            }
            const int lowestOdd = lowest % 2 == 1 ? lowest : lowest + 1;
            // Take three runs at levels 1, 2 and 1: Arabic, a number, Arabic. At level 2 the
            // number is turned round alone, which changes nothing; at level 1 all three are, so
            // the last words come first from the left. A line entirely at level 0 skips the loop.
            for (int level = highest; level >= lowestOdd && level > 0; --level) {
                for (size_t i = 0; i < runs.size();) {
                    if (runs[i].second < level) {
                        ++i;
                        continue;
                    }
                    size_t j = i;
                    while (j < runs.size() && runs[j].second >= level) ++j;
                    std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
                    i = j;
                }
            }
            Line line;
            line.rightToLeft = p.rightToLeft;
            int descent = 0;
            // Each line starts from the Latin metrics, so an empty line or one wholly in another
            // script is never lower than a Latin one, and labels at the same size keep a common
            // minimum height.
            line.ascent = LineAscent(kLatin, pixelSize, bold);
            descent = LineDescent(kLatin, pixelSize, bold);
            for (auto& [run, level] : runs) {
                run.w = RunWidth(run, pixelSize, bold);
                if (TTF_Font* f = Font(run.font, pixelSize, bold)) {
                    line.ascent = std::max(line.ascent, LineAscent(run.font, pixelSize, bold));
                    descent = std::max(descent, LineDescent(run.font, pixelSize, bold));
                    run.h = TTF_FontHeight(f);
                    const Face& face = ChainFace(run.font, bold);
                    if (face.inkAscent > 0.0f) {
                        const float size = static_cast<float>(ScaledSize(run.font, pixelSize, bold));
                        // For Arabic asked for at 16 pixels the size is 20, which gives 6 rows
                        // above the line box and 3 below. Rounding up avoids cutting off a partly
                        // covered row.
                        line.inkAbove =
                            std::max(line.inkAbove,
                                     static_cast<int>(std::ceil((face.inkAscent - face.lineAscent) * size)));
                        line.inkBelow = std::max(
                            line.inkBelow,
                            static_cast<int>(std::ceil((face.inkDescent - face.lineDescent) * size)));
                    }
                }
                // The runs are in visual order by now, so x simply adds up from the left. The
                // vertical position has to wait until the tallest run has settled the line's
                // ascent.
                run.x = line.w;
                line.w += run.w;
                line.runs.push_back(std::move(run));
            }
            line.height = line.ascent + descent;
            lines.push_back(std::move(line));
            start = end;
            while (start < p.text.size() && p.text[start] == U' ') ++start;
        } while (start < p.text.size());
    }

    // Alignment needs the width of the widest line, so it can only be done once the lines are all
    // built.
    for (const Line& line : lines) layout.w = std::max(layout.w, line.w);
    int y = 0;
    for (Line& line : lines) {
        // A right-to-left paragraph set "left" hugs the right edge, as its reader expects.
        Align a = align;
        if (line.rightToLeft && a != Align::Center) a = a == Align::Left ? Align::Right : Align::Left;
        // In a layout 100 wide, a line of 60 starts at 0 for left, 40 for right and 20 for centre.
        const int offset = a == Align::Left    ? 0
                           : a == Align::Right ? layout.w - line.w
                                               : (layout.w - line.w) / 2;
        for (Run& run : line.runs) {
            TTF_Font* f = Font(run.font, pixelSize, bold);
            run.x += offset;
            // A rendered run has its baseline one font ascent below its top, so this puts the
            // baselines of all fonts in the line at the same height. A font taller than the line
            // box gives a negative y on the first line: a line ascent of 20 and a font ascent of
            // 26 give -6, which the ink margin takes up.
            run.y = y + line.ascent - (f ? TTF_FontAscent(f) : line.ascent);
            layout.runs.push_back(std::move(run));
        }
        y += line.height;
    }
    layout.h = y;
    if (!lines.empty()) {
        // Only the outer edges need margins; ink that leaves the box between two lines falls on
        // the neighbouring line's rows.
        layout.inkTop = lines.front().inkAbove;
        layout.inkBottom = lines.back().inkBelow;
    }
    return layout;
}

// The caller frees the surface. The layout is handed out through laid even when nothing is drawn,
// and the result is null when no line has any width, as with text made only of spaces.
SDL_Surface* TextShaper::Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                                Layout* laid) {
    const Layout layout = Lay(text, pixelSize, bold, wrapWidth, align);
    if (laid) *laid = layout;
    if (layout.w <= 0 || layout.h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, layout.w, layout.inkTop + layout.h + layout.inkBottom, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // White everywhere, the coverage of the glyphs in alpha: runs that touch keep the stronger one.
    auto* dst = static_cast<uint32_t*>(out->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by it rather than by the
    // width.
    const int stride = out->pitch / 4;
    // Transparent pixels are white as well, so that smoothing between pixels when the texture is
    // scaled mixes no dark colour into the edges.
    for (int yy = 0; yy < out->h; ++yy)
        for (int xx = 0; xx < out->w; ++xx) dst[yy * stride + xx] = 0x00FFFFFFu;
    for (const Run& run : layout.runs) {
        SDL_Surface* piece = RenderRun(run, pixelSize, bold);
        if (!piece) continue;
        // Fixes the pixel layout, so that alpha is in the top byte where the shift by 24 below
        // expects it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(piece);
        if (!argb) continue;
        const auto* src = static_cast<const uint32_t*>(argb->pixels);
        const int srcStride = argb->pitch / 4;
        for (int yy = 0; yy < argb->h; ++yy) {
            // The ink margin moves the line box down, so a run at y -6 under a margin of 6 starts
            // at row 0. A glyph surface can still be taller than box and margins together; the
            // rows outside are skipped.
            const int ty = layout.inkTop + run.y + yy;
            if (ty < 0 || ty >= out->h) continue;
            for (int xx = 0; xx < argb->w; ++xx) {
                const int tx = run.x + xx;
                if (tx < 0 || tx >= out->w) continue;
                const uint32_t a = src[yy * srcStride + xx] >> 24;
                uint32_t& d = dst[ty * stride + tx];
                // Taking the larger coverage rather than the sum keeps the overlap of two runs
                // from growing too heavy: 200 over 90 stays 200, in whichever order they are
                // drawn.
                if (a > (d >> 24)) d = (a << 24) | 0x00FFFFFFu;
            }
        }
        SDL_FreeSurface(argb);
    }
    return out;
}

}  // namespace quill::render
