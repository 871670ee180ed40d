#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW
{

// True when `text` is well-formed XML without a document type declaration whose elements nest at most
// `deepestNesting` levels. The project reader hands only such text to JUCE's XML parser, which may loop on
// malformed input, recurses once per level and expands the entities a declaration defines.
bool isPlainShallowXml(const juce::String& text, int deepestNesting);

} // namespace QN::DAW
