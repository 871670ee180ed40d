#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW
{

// The file named `name` directly inside `folder`; an invalid file when the name is empty, names a folder
// level ("." or ".."), holds a separator or is longer than a file name can be, so that names read
// from a project never reach outside its folders.
juce::File fileInFolder(const juce::File& folder, const juce::String& name);

} // namespace QN::DAW
