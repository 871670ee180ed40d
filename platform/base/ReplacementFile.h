#pragma once

#include <cstdio>
#include <string>

namespace Platform
{

// A new version of a file, written to a temporary file beside it (same folder, a unique name) that `commit`
// renames over it only once everything has been written, flushed and closed. A failed or abandoned write
// removes the temporary file and leaves the old file as it was. A path through a symbolic link replaces the
// file the link leads to; a path naming a device or a pipe is written directly, as there is no file to
// replace.
class ReplacementFile
{
public:
    ReplacementFile() = default;
    ~ReplacementFile() { discard(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file (with the old file's permissions, if there is one); false when it cannot.
    bool open(const std::string& path);
    // The file being written; null before `open` and after `commit` or `discard`.
    std::FILE* stream() const { return file; }
    // Puts the new file in place; false, keeping the old one, when an earlier write or any step fails.
    bool commit();
    void discard();

private:
    bool createTemporary();

    std::FILE* file = nullptr;
    std::string target;
    std::string temporary; // empty when the target is written directly
};

// Replaces the file at `path` with `size` bytes through a ReplacementFile; false, keeping the old file,
// when any step fails.
bool replaceFileContents(const std::string& path, const void* data, size_t size);

} // namespace Platform
