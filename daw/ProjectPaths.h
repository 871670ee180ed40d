#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW
{

// The file named `name` directly inside `folder`; an invalid file when the name is empty, names a folder
// level ("." or ".."), holds a separator or is longer than a file name can be, so that names read
// from a project never reach outside its folders.
juce::File fileInFolder(const juce::File& folder, const juce::String& name);

// The first file of `folder` that does not exist among `prefix` + `suffix`, then `prefix` followed by (2),
// (3) and so on (a prefix that ends in a bracketed number k counts on from k + 1 without it) + `suffix`;
// an invalid file when `prefix` + `suffix` is no plain name of the folder (as for `fileInFolder`).
juce::File freeChildFile(const juce::File& folder, const juce::String& prefix, const juce::String& suffix);

} // namespace QN::DAW
