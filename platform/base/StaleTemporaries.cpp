/*
 * Recognises leftover temporary files by name and deletes the old ones. The walk tests the type
 * and name of each entry first and reads its write time only for a match. An error on one entry
 * passes over that entry, while an error of the walk itself ends the walk of that folder.
 */
#include "platform/base/StaleTemporaries.h"

#include <algorithm>
#include <filesystem>

namespace Platform
{
namespace
{
constexpr size_t suffixDigits = 8;

bool isLowerHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// ".NAME.XXXXXXXX"
bool isReplacementTemporary(std::string_view name)
{
    // For ".a.0123abcd", 11 characters, this is 11 - 9 = 2. The min keeps the subtraction from
    // wrapping on short names, and the least length of 11 leaves a character between the dots.
    const size_t dot = name.size() - std::min(name.size(), suffixDigits + 1);
    return name.size() >= suffixDigits + 3 && name[0] == '.' && name[dot] == '.' &&
           isLowerHex(name.substr(dot + 1));
}

// "NAME_tempXXXXXXXX", then an extension or nothing.
bool isTemporaryFileCopy(std::string_view name)
{
    constexpr std::string_view marker = "_temp";
    // Starting at 1 demands a name before the marker. A failed match moves on, since the name may
    // itself contain "_temp".
    for (size_t at = name.find(marker, 1); at != std::string_view::npos; at = name.find(marker, at + 1))
    {
        const std::string_view digits = name.substr(at + marker.size(), suffixDigits);
        const std::string_view rest = name.substr(std::min(name.size(), at + marker.size() + suffixDigits));
        if (digits.size() == suffixDigits && isLowerHex(digits) &&
            (rest.empty() || (rest[0] == '.' && rest.find('.', 1) == std::string_view::npos)))
            return true;
    }
    return false;
}
} // namespace

bool isWritersTemporaryName(const std::string& fileName)
{
    return isReplacementTemporary(fileName) || isTemporaryFileCopy(fileName);
}

int removeStaleTemporaries(const std::vector<std::string>& folders, std::chrono::seconds age, int depth)
{
    namespace fs = std::filesystem;
    const auto oldest = fs::file_time_type::clock::now() - age;
    int removed = 0;
    for (const std::string& folder : folders)
    {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
        {
            // Entries directly in the folder have depth 0, so a depth of 0 stays there and 1 goes
            // one level down.
            if (it.depth() >= depth) it.disable_recursion_pending();
            std::error_code entryError;
            if (!it->is_regular_file(entryError) || it->is_symlink(entryError) ||
                !isWritersTemporaryName(it->path().filename().string()))
                continue;
            const auto written = it->last_write_time(entryError);
            if (!entryError && written < oldest && fs::remove(it->path(), entryError)) ++removed;
        }
    }
    return removed;
}

} // namespace Platform
