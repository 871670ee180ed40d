#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cli
{

// A path from the command line resolved once, so that every later check, reader
// and writer sees the same file: absolute (against the working folder), with the
// symlinks of its existing leading parts resolved and then lexically normal. A
// "~" is an ordinary name. Nothing, with the reason in `error`, when the path
// cannot be resolved (a name or path too long, a symlink loop, a folder that
// cannot be searched).
std::optional<std::filesystem::path> resolvePath(const std::string& given, std::string& error);

// Whether two resolved paths name one file: the same path, or, when both exist,
// the same device and inode (as two hard links do).
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace cli
