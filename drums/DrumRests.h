#pragma once

#include <array>
#include <string>

// The silent patterns: their style name and the length captions that stand for the role captions.
namespace DrumRests
{
// Exactly "Rests" or "RESTS".
bool isStyleRests(const std::string& style);
// The rest captions in ring position order, from "1 Quarter" to "4 Bars".
const std::array<std::string, 8>& sortedRestNames();
// The rest caption at the ring position of a role caption (compared without case); any other text as it is.
std::string fillPatternNameForRest(const std::string& roleCaption);
} // namespace DrumRests
