#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cli
{

// A file written whole under a temporary name beside its target and renamed over
// the target only once complete: the target is always either the old file or the
// whole new one, and a failed write leaves the old one.
class ReplacedFile
{
public:
    // Checks, before anything is written, that `target` (a resolved path) can be
    // replaced: its folder exists and takes new files, and `target`, if it exists,
    // is a regular file this user may replace. Then reserves the temporary, a
    // hidden name in that folder with the target's extension (writers pick the
    // format by it). Null, with the reason in `error`, otherwise.
    static std::unique_ptr<ReplacedFile> prepare(const std::filesystem::path& target, std::string& error);
    // Removes the temporary unless it was committed.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    const std::filesystem::path& temporaryPath() const { return temporary; }
    // Syncs the temporary and renames it over the target with the replaced
    // target's permissions, or those of a new file in its folder.
    bool commit(std::string& error);

private:
    ReplacedFile(std::filesystem::path target, std::filesystem::path temporary, int keptMode);

    std::filesystem::path target;
    std::filesystem::path temporary;
    int keptMode; // the permission bits the target gets
    bool committed = false;
};

} // namespace cli
