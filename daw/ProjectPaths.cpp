#include "daw/ProjectPaths.h"

namespace QN::DAW
{

juce::File fileInFolder(const juce::File& folder, const juce::String& name)
{
    constexpr int longestName = 255;
    const bool plain = name.isNotEmpty() && name != "." && name != ".." && !name.containsAnyOf("/\\") &&
                       !name.containsChar(0) && name.getNumBytesAsUTF8() <= size_t(longestName);
    if (!plain || folder == juce::File()) return {};
    // Joined by hand: JUCE reads a child name that starts with "~" as a path from a home folder.
    return juce::File(folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

juce::File freeChildFile(const juce::File& folder, const juce::String& prefix, const juce::String& suffix)
{
    auto file = fileInFolder(folder, prefix + suffix);
    if (file == juce::File() || !file.exists()) return file;
    auto stem = prefix;
    int number = 1;
    const int open = prefix.lastIndexOfChar('(');
    const int close = prefix.lastIndexOfChar(')');
    const auto digits = prefix.substring(open + 1, close);
    // Nine digits at most, so that the count stays an int.
    if (prefix.trimEnd().endsWithChar(')') && open > 0 && close > open && digits.length() <= 9 &&
        digits.containsOnly("0123456789"))
    {
        number = digits.getIntValue();
        stem = prefix.substring(0, open);
    }
    do
        file = fileInFolder(folder, stem + "(" + juce::String(++number) + ")" + suffix);
    while (file != juce::File() && file.exists());
    return file;
}

} // namespace QN::DAW
