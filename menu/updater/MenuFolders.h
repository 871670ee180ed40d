#pragma once

#include <string>

// The content folder is replaced whole: new content is made in a fresh folder beside it and swapped in by
// one rename, so a reader sees the old content or the new, never a part. Failures leave the old content
// and no fresh folder behind.
namespace MenuFolders
{
// The target becomes a copy of the folder `from`.
bool replaceWithCopy(const std::string& from, const std::string& target);
// The target becomes the archive's entries; false, keeping the old target, when it does not unpack.
bool replaceWithArchive(const std::string& archive, const std::string& target);
} // namespace MenuFolders
