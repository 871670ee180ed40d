#pragma once

#include <string>

namespace Platform
{

// The application's folders on this machine, without a trailing separator.
//
// The user's folders follow the XDG base directories: Documents and Application Support under
// $XDG_DATA_HOME/vantor (default ~/.local/share/vantor), the caches under $XDG_CACHE_HOME/vantor and the
// user-defaults store under $XDG_CONFIG_HOME/vantor. VANTOR_HOME, when set, holds all of them instead
// (VANTOR_HOME/config, /data/Documents, /data/Application Support, /cache, /tmp), so that tests and users
// can point the program elsewhere and two programs so pointed never share a temporary file. The resources
// are the build's resource folder (read-only), or the folder VANTOR_RESOURCES names. The folders are read
// from the environment at each call and not created here.
struct AppFolders
{
    std::string resources;
    std::string documents;
    std::string applicationSupport;
    std::string caches;
    std::string temporary; // the system's temporary folder, or VANTOR_HOME/tmp
    std::string configuration;
};

AppFolders currentAppFolders();

} // namespace Platform
