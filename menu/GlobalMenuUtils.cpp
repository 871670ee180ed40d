/*
 * Builds the menu's folder paths, cuts and rewrites text from its content, and gates what leaves
 * the menu: network use and outside links. The folder functions call one another, so asking for a
 * deeper path makes the folders above it first.
 */
#include "menu/GlobalMenuUtils.h"

#include "platform/base/Diagnostics.h"
#include "platform/services/AppFolders.h"
#include "platform/services/NetworkReachability.h"
#include "ui/kit/QNUEAlertController.h"

#include <juce_core/juce_core.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace GlobalMenuUtils
{

void createDirectoryIfNecessary(const std::string& folder)
{
    std::error_code error;
    if (fs::exists(folder, error)) return;
    // An existing folder also makes this return false, but without an error, so one made by
    // another thread since the check above is not logged.
    if (!fs::create_directory(folder, error) && error)
        Platform::diagnostic("Create directory error: %s", error.message().c_str());
}

std::string getMenuFolder()
{
    const std::string caches = Platform::currentAppFolders().caches;
    std::error_code error;
    // The helper below makes one level only, so the caches folder must exist first. If this fails,
    // the helper fails too and logs it.
    fs::create_directories(caches, error);
    const std::string folder = caches + "/menu";
    createDirectoryIfNecessary(folder);
    return folder;
}

std::string getUnzippedMenuFolder()
{
    const std::string folder = getMenuFolder() + "/unzippedmenu";
    createDirectoryIfNecessary(folder);
    return folder;
}

std::string imagesPath()
{
    return getUnzippedMenuFolder() + "/Images";
}

std::string strippedPageName(const std::string& name, const std::string& text)
{
    const size_t at = text.empty() ? std::string::npos : name.find(text);
    const std::string rest = at == std::string::npos ? name : name.substr(std::min(text.size(), name.size()));
    // "pages/Home" gives "Home", and a name ending in a slash gives an empty string.
    const size_t slash = rest.find_last_of('/');
    return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

juce::var parseJson(const std::string& bytes)
{
    return juce::JSON::parse(juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size())));
}

std::string replacingOccurrences(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a `to` that contains `from` cannot loop
    // forever: replacing "a" by "aa" in "aXa" gives "aaXa", resumes at 2 and ends with "aaXaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool isConnectionAvailable()
{
    if (Platform::NetworkReachability::internetConnectionStatus() != 0) return true;
    QNUEAlertController::presentAlertControllerWithTitle(noConnectionTitle, std::nullopt,
                                                         {QNUEAlertAction::actionWithTitle("Ok", 1)});
    return false;
}

namespace
{
std::function<void(const std::string&)>& outsideLinkOpener()
{
    static std::function<void(const std::string&)> opener;
    return opener;
}
} // namespace

void openOutsideLink(const std::string& address)
{
    if (address.empty()) return;
    if (const auto& opener = outsideLinkOpener()) return opener(address);
    juce::URL(juce::String::fromUTF8(address.c_str())).launchInDefaultBrowser();
}

void setOutsideLinkOpener(std::function<void(const std::string&)> opener)
{
    outsideLinkOpener() = std::move(opener);
}

juce::Colour menuBackgroundColor()
{
    return juce::Colour(65, 64, 66);
}

} // namespace GlobalMenuUtils
