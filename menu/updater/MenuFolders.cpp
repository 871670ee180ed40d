/*
 * Fills a temporary folder next to the target and then exchanges the two. Both public functions go
 * through `replaceWith` and differ only in the `fill` step they give it; when that step fails, the
 * temporary folder is removed and the target is not touched.
 */
#include "menu/updater/MenuFolders.h"

#include "menu/updater/MenuArchive.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace MenuFolders
{
namespace
{
// A new empty folder beside the target; empty when it cannot be made.
std::string freshFolderBeside(const std::string& target)
{
    // A rename works only within one file system, hence a sibling folder. Its parent must exist
    // already, since `mkdtemp` makes just the last component.
    std::string pattern = fs::path(target).parent_path().string() + "/.incoming-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) != nullptr ? std::string(name.data()) : std::string();
}

// Puts the fresh folder in the target's place in one step and drops what stood there.
bool swapIn(const std::string& fresh, const std::string& target)
{
    std::error_code error;
    const bool existed = fs::exists(target, error);
    // A plain rename cannot replace a folder that has content, so an existing target is exchanged
    // instead.
    const int renamed = existed ? renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE)
                                : rename(fresh.c_str(), target.c_str());
    // `fresh` now names the old content after an exchange, nothing after a plain rename, or the
    // unused new content after a failure; one removal covers all three.
    fs::remove_all(fresh, error);
    return renamed == 0;
}

bool replaceWith(const std::string& target, const std::function<bool(const std::string&)>& fill)
{
    const std::string fresh = freshFolderBeside(target);
    if (fresh.empty()) return false;
    if (!fill(fresh))
    {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        return false;
    }
    return swapIn(fresh, target);
}
} // namespace

bool replaceWithCopy(const std::string& from, const std::string& target)
{
    return replaceWith(target, [&from](const std::string& fresh) {
        std::error_code error;
        // Copies what is inside `from`, since `fresh` exists: "from/a.html" becomes
        // "fresh/a.html".
        fs::copy(from, fresh, fs::copy_options::recursive, error);
        return !error;
    });
}

bool replaceWithArchive(const std::string& archive, const std::string& target)
{
    return replaceWith(target, [&archive](const std::string& fresh) {
        return MenuArchive::extractInto(archive, fresh) == MenuArchive::Extraction::done;
    });
}

} // namespace MenuFolders
