#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Platform
{

// Whether a file name is one of the temporaries our writers make beside a file they replace: ".NAME.XXXXXXXX"
// (ReplacementFile) or "NAME_tempXXXXXXXX[.EXT]" (JUCE's TemporaryFile), X a lowercase hex digit.
bool isWritersTemporaryName(const std::string& fileName);

// Removes the temporaries that writers stopped by a kill left behind: regular files with such a name in
// each folder and the folders below it (to `depth` levels, links not followed), last written more than `age`
// ago, so that a write still in progress keeps its file. Missing folders and files that cannot be removed
// are passed over. The number removed.
int removeStaleTemporaries(const std::vector<std::string>& folders, std::chrono::seconds age, int depth);

} // namespace Platform
