/*
 * Builds pattern names from a style, a groove and a role, and takes such names apart again into
 * captions for display. Both directions rely on the underscore as separator and on the digit that
 * leads the groove and role words. The rests style goes through the same paths, with its role
 * captions exchanged for lengths by DrumRests. Selection keeps style and groove inside their
 * ranges by wrapping.
 */
#include "drums/DrumCatalogue.h"

#include "drums/DrumRests.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace DrumCatalogue
{
namespace
{
const std::array<const char*, roleCount> words = {"1Intro", "2MainA", "3MainB", "4VarA",
                                                  "5VarB",  "6FillA", "7FillB", "8Outro"};
const std::array<const char*, roleCount> captions = {"Intro", "Main A", "Main B", "Var A",
                                                     "Var B", "Fill A", "Fill B", "Outro"};

bool isRole(int role)
{
    // As unsigned, a negative role becomes a huge number, so one comparison rejects both ends.
    return unsigned(role) < unsigned(roleCount);
}

std::string upper(std::string text)
{
    // toupper is undefined for negative char values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    // Missing parts become empty strings, so captionsOf can index three parts of any text, even an
    // empty one.
    parts.resize(std::max<size_t>(parts.size(), 3));
    return parts;
}

// 2MainA gives MAIN A; INTRO and OUTRO stay one word.
std::string roleCaptionOfWord(const std::string& word)
{
    // Drops the leading digit, so 2MainA becomes MAINA before the last letter is set apart.
    const std::string role = word.empty() ? std::string() : upper(word.substr(1));
    if (role.size() < 2 || role == "INTRO" || role == "OUTRO") return role;
    return role.substr(0, role.size() - 1) + " " + role.back();
}

int wrap(int value, int count)
{
    // The remainder of a negative value is negative in C++, so count is added: -1 of 8 gives -1,
    // then 7. The count must not be 0.
    return ((value % count) + count) % count;
}
} // namespace

std::vector<std::string> stylesFor(const std::string& editionIdentifier)
{
    std::vector<std::string> styles = {"Rock",  "Rock 2",  "Blues", "Blues 2", "Country", "Electro",
                                       "Funky", "Funky 2", "Jazz",  "Latin",   "Metal",   "Metal 2",
                                       "Pop",   "Pop 2",   "Punk",  "Reggae"};
    if (editionIdentifier.find("calder") == std::string::npos) styles.emplace_back("Rests");
    return styles;
}

std::string roleWord(int role)
{
    return isRole(role) ? words[size_t(role)] : std::string();
}

std::string roleCaption(int role, bool rests)
{
    if (!isRole(role)) return {};
    return rests ? DrumRests::fillPatternNameForRest(captions[size_t(role)]) : captions[size_t(role)];
}

std::string patternName(const std::string& style, int groove, int role)
{
    std::string stylePart = style;
    stylePart.erase(std::remove(stylePart.begin(), stylePart.end(), ' '), stylePart.end());
    // Grooves count from 0 but are named from 1: groove 2 gives 3Groove3.
    const std::string groovePart = std::to_string(groove + 1) + "Groove" + std::to_string(groove + 1);
    return stylePart + "_" + groovePart + "_" + roleWord(role);
}

Captions captionsOf(const std::string& patternName)
{
    const auto parts = split(patternName);
    // One digit is enough for the groove, as there are eight. Rock2_3Groove3_2MainA reads back as
    // Rock2, Groove 3 and MAIN A; the blank removed from the style is not restored.
    Captions result{parts[0], "Groove " + parts[1].substr(0, 1), roleCaptionOfWord(parts[2])};
    if (DrumRests::isStyleRests(result.style))
    {
        result.groove.clear();
        // The lookup ignores case, so MAIN A finds 2 Bars, which is then put in capitals like the
        // other captions.
        result.pattern = upper(DrumRests::fillPatternNameForRest(result.pattern));
    }
    return result;
}

void Selection::stepStyle(const std::vector<std::string>& styles, int delta)
{
    // An empty list would make wrap divide by zero.
    if (styles.empty()) return;
    style = wrap(style + delta, int(styles.size()));
    if (DrumRests::isStyleRests(styles[size_t(style)])) groove = 0;
}

void Selection::stepGroove(int delta)
{
    groove = wrap(groove + delta, grooveCount);
}
} // namespace DrumCatalogue
