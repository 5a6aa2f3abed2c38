/** @file text_shaper.h TextShaper: lays texts of every script out in a chain of fonts and rasterises them. */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quill::render {

/**
 * Each character is drawn by the first font of its chain that has it: the script's own font first
 * (Noto Sans Arabic for Arabic, the Korean, Simplified or Traditional face of Noto Sans CJK for
 * Hangul and Han, chosen by the language shown), then the Latin font, then the rest. A line is put
 * in visual order by the Unicode bidirectional algorithm (FriBidi), so an Arabic text reads right
 * to left with its numbers and Latin words left to right inside it, and every run is shaped by
 * HarfBuzz through SDL_ttf in its own direction and script. Long texts wrap at spaces, and
 * between any two Chinese or Japanese characters.
 */
class TextShaper {
  public:
    enum class Align { Left, Center, Right };
    /** One piece of a laid-out line: characters of one font and one direction, at its place. */
    struct Run {
        std::u32string text;  // logical order
        int font = 0;         // index into the chain
        bool rightToLeft = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        int w = 0, h = 0;
        bool rightToLeft = false;  // the first paragraph's direction
        /** Pixels of ink above and below the laid-out box (tall marks of Arabic letters). */
        int inkTop = 0, inkBottom = 0;
    };

    TextShaper(std::string latinRegular, std::string latinBold);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /** Which face of the Chinese, Japanese and Korean font Han characters take ("Korean", ...). */
    void SetLanguage(std::string_view language);
    /** The face index of the CJK font for a language name (2, Simplified, for every other one). */
    static int CjkFaceFor(std::string_view language);

    /** False when not even the Latin font opens. */
    bool ok(int pixelSize = 16, bool bold = false);
    /** Where every run goes; wrapWidth 0 breaks only at newlines. */
    Layout Lay(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    /**
     * The text in white on a transparent ARGB surface (the caller frees it); null when empty. The
     * surface is the layout's box with `inkTop` rows above it and `inkBottom` below (`laid` gets
     * the layout when given).
     */
    SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                        Layout* laid = nullptr);
    /** The characters of `text` that no font of the chain has (a box would show instead). */
    std::u32string MissingGlyphs(const std::string& text, bool bold);
    /** The files of the chain, in order (for messages). */
    std::vector<std::string> ChainFiles(bool bold) const;

    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);

  private:
    /**
     * A font of the chain. `scale` multiplies the asked size for this script, so its letters stand
     * as tall to the eye as the Latin ones beside them; `lineAscent`/`lineDescent` (em fractions
     * of the scaled size, 0 for the font's own) are the line box it asks for, tighter than fonts
     * whose metrics leave room for stacked marks. Ink beyond that box is kept in the texture's
     * margins (`Layout::inkTop`, `inkBottom`), outside the box that is laid out and fitted.
     */
    struct Face {
        std::string path;
        long index = 0;
        float scale = 1.0f;
        float lineAscent = 0.0f, lineDescent = 0.0f;
        float inkAscent = 0.0f, inkDescent = 0.0f;
    };
    int ScaledSize(int chainIndex, int pixelSize, bool bold) const;
    int LineAscent(int chainIndex, int pixelSize, bool bold);
    int LineDescent(int chainIndex, int pixelSize, bool bold);
    const Face& ChainFace(int index, bool bold) const;
    TTF_Font* Font(int chainIndex, int pixelSize, bool bold);
    int FontFor(char32_t c, int previous, int pixelSize, bool bold);
    int RunWidth(const Run& run, int pixelSize, bool bold);
    SDL_Surface* RenderRun(const Run& run, int pixelSize, bool bold);

    Face chain_[2][4];  // regular, bold
    std::map<std::tuple<const std::string*, long, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> unopenable_;
};

}  // namespace quill::render
