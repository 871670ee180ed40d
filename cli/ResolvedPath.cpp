/*
 * Turns command-line paths into one canonical form and tells whether two such paths name the same
 * file on disk.
 */
#include "cli/ResolvedPath.h"

#include <sys/stat.h>

namespace cli
{

std::optional<std::filesystem::path> resolvePath(const std::string& given, std::string& error)
{
    std::error_code ec;
    if (given.empty())
        error = "an empty path";
    else if (const auto absolute = std::filesystem::absolute(given, ec); !ec)
    {
        auto resolved = std::filesystem::weakly_canonical(absolute, ec);
        if (!ec) return resolved;
    }
    // An empty path leaves ec clear, so its own message stands; a failure of either filesystem
    // call is reported here.
    if (ec) error = ec.message();
    return std::nullopt;
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    if (a == b) return true;
    struct stat sa = {};
    struct stat sb = {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace cli
