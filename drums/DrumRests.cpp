/*
 * Translates role captions into rest lengths by position: two lists of eight run in parallel, and
 * the index found in one selects from the other. Reordering either list changes which length a
 * role stands for.
 */
#include "drums/DrumRests.h"

#include <algorithm>
#include <cctype>

namespace DrumRests
{
namespace
{
// The role captions in ring position order.
const std::array<std::string, 8> ringRoles = {"Var B", "Fill A", "Fill B", "Outro",
                                              "Intro", "Main A", "Main B", "Var A"};

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first, because this form of std::equal reads as many characters of b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}
} // namespace

bool isStyleRests(const std::string& style)
{
    // Two spellings are needed, as captions may carry the style in capitals; other mixtures of
    // case do not match.
    return style == "Rests" || style == "RESTS";
}

const std::array<std::string, 8>& sortedRestNames()
{
    static const std::array<std::string, 8> names = {"1 Quarter", "2 Quarters", "3 Quarters", "1 Eighth",
                                                     "1 Bar",     "2 Bars",     "3 Bars",     "4 Bars"};
    return names;
}

std::string fillPatternNameForRest(const std::string& roleCaption)
{
    // Intro sits at ring position 4 and so gives 1 Bar.
    for (size_t p = 0; p < ringRoles.size(); ++p)
        if (sameIgnoringCase(roleCaption, ringRoles[p])) return sortedRestNames()[p];
    return roleCaption;
}
} // namespace DrumRests
