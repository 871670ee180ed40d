#include "daw/ProjectPaths.h"

namespace QN::DAW
{

juce::File fileInFolder(const juce::File& folder, const juce::String& name)
{
    constexpr int longestName = 255;
    const bool plain = name.isNotEmpty() && name != "." && name != ".." && !name.containsAnyOf("/\\") &&
                       name.getNumBytesAsUTF8() <= size_t(longestName);
    if (!plain || folder == juce::File()) return {};
    return folder.getChildFile(name);
}

} // namespace QN::DAW
