#pragma once

#include <string>
#include <vector>

// The drum patterns on offer: a style, one of eight grooves and one of eight song roles name a pattern, whose
// MIDI file and recording carry that name. The "Rests" style holds silent patterns of fixed lengths under
// the same names, captioned by their lengths.
namespace DrumCatalogue
{
constexpr int grooveCount = 8;
constexpr int roleCount = 8;

// The styles in display order; "Rests" is last unless the edition identifier contains "calder".
std::vector<std::string> stylesFor(const std::string& editionIdentifier);
// "1Intro" … "8Outro" for roles 0 … 7, else empty.
std::string roleWord(int role);
// "Intro", "Main A" … for roles 0 … 7; the rest lengths in the rests style.
std::string roleCaption(int role, bool rests);
// The style without blanks, "%dGroove%d" of groove + 1 and the role word, joined by "_"
// (Rock2_3Groove3_2MainA).
std::string patternName(const std::string& style, int groove, int role);

// The ring of pattern buttons: position p starts at p·45 + 0.5 degrees (clockwise from the right), spans 44
// degrees and plays role (p + 4) mod 8, so the song order runs clockwise from nine o'clock.
constexpr int roleAtPosition(int position)
{
    return (position + 4) % roleCount;
}
constexpr float startDegreesAt(int position)
{
    return float(position) * 45.0f + 0.5f;
}
constexpr float sectorDegrees = 44.0f;
constexpr bool captionInsideAt(int position)
{
    return position > 3;
}

// The three captions a pattern name reads back as: style, "Groove n" and the role in capitals (MAIN A); a
// rest shows no groove and its length (2 BARS).
struct Captions
{
    std::string style, groove, pattern;
};
Captions captionsOf(const std::string& patternName);

// The style and groove chosen on the drum screen. Stepping wraps around; entering the rests style selects
// groove 0, which stays when the style is left.
struct Selection
{
    int style = 0;
    int groove = 0;

    void stepStyle(const std::vector<std::string>& styles, int delta);
    void stepGroove(int delta);
};
} // namespace DrumCatalogue
