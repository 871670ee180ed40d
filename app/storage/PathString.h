#pragma once

#include <string>

// Helpers on path strings. A path ending with "/" names a folder (`pathIsFolder`).

// The last "/"-separated component; empty when the path ends with "/".
std::string pathFileName(const std::string& path);
// The last component's extension without the dot ("" for none, and for a name that only starts with one).
std::string pathFileExtension(const std::string& path);
std::string pathWithoutExtension(const std::string& path);
std::string pathReplaceExtension(const std::string& path, const std::string& extension);
// The path with pathFileName cut off the end (a trailing "/" stays).
std::string pathWithoutFileName(const std::string& path);
std::string pathReplaceName(const std::string& path, const std::string& name);
bool pathExists(const std::string& path);
// Removes the file, or the folder with everything in it; whether that worked.
bool pathRemove(const std::string& path);
bool pathIsFolder(const std::string& path);
std::string pathWithoutFolderSeparator(const std::string& path);
std::string pathMakeWithFolderSeparator(const std::string& path);
// Empties the folder named by a path ending with "/" and removes it; false for any other path.
bool pathRemoveFolder(const std::string& path);

// Whether a name from a user can stand as one file or folder name inside its folder: not empty, not "."
// or "..", and without "/", NUL or other control characters. Paths are built from such names only.
bool isPlainFileName(const std::string& name);
