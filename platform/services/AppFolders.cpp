/*
 * Works out the program's folders from environment variables, with fallbacks for those unset or
 * empty. VANTOR_HOME decides first: when it is set, the XDG variables and the system's temporary
 * folder have no say in the result. The resource folder is chosen apart from it.
 */
#include "platform/services/AppFolders.h"

#include <cstdlib>
#include <filesystem>

#ifndef VANTOR_RESOURCE_DIR
#define VANTOR_RESOURCE_DIR "resources"
#endif

namespace Platform
{
namespace
{
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string withoutTrailingSeparators(std::string path)
{
    // Stops at one character, so the root "/" survives and an empty path stays empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// $variable/vantor, else ~/fallback/vantor.
std::string xdgFolder(const char* variable, const char* fallback)
{
    std::string base = environment(variable);
    // A relative value counts as unset: XDG_DATA_HOME "/srv/data/" gives "/srv/data/vantor", while
    // "data" leads to the fallback under HOME.
    if (base.empty() || base.front() != '/') base = environment("HOME") + "/" + fallback;
    return withoutTrailingSeparators(base) + "/vantor";
}
} // namespace

AppFolders currentAppFolders()
{
    AppFolders folders;
    const std::string resources = environment("VANTOR_RESOURCES");
    folders.resources = withoutTrailingSeparators(resources.empty() ? VANTOR_RESOURCE_DIR : resources);
    const std::string home = withoutTrailingSeparators(environment("VANTOR_HOME"));
    std::error_code error;
    // The overload with an error code does not throw; on failure "/tmp" is used below.
    const auto temporary = std::filesystem::temp_directory_path(error);
    folders.temporary = !home.empty() ? home + "/tmp"
                        : withoutTrailingSeparators(error ? "/tmp" : temporary.lexically_normal().string());
    const std::string data = home.empty() ? xdgFolder("XDG_DATA_HOME", ".local/share") : home + "/data";
    folders.documents = data + "/Documents";
    folders.applicationSupport = data + "/Application Support";
    folders.caches = home.empty() ? xdgFolder("XDG_CACHE_HOME", ".cache") : home + "/cache";
    folders.configuration = home.empty() ? xdgFolder("XDG_CONFIG_HOME", ".config") : home + "/config";
    return folders;
}

} // namespace Platform
