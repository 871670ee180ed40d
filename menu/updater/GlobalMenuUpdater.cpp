/*
 * Brings the menu content up to date in steps on the message thread: version check, local check,
 * descriptor request, archive download. Three stored MD5 marks carry the state between the steps
 * and between runs of the program. `archiveArrived` only keeps the archive and marks it; a later
 * local check compares the marks and starts the unpacking. The unpacking thread works on copies
 * and reports back through a call queued for the message thread, guarded by the `alive` token.
 */
#include "menu/updater/GlobalMenuUpdater.h"

#include "app/core/ProductInformation.h"
#include "app/storage/HashEncryption.h"
#include "menu/GlobalMenuUtils.h"
#include "menu/net/HttpTransfer.h"
#include "menu/router/ServerInteractions.h"
#include "menu/updater/MenuFolders.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "platform/services/UserDefaults.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
namespace names = Platform::Notifications::GlobalMenu;

namespace
{
// The archive last handed to the unpacker, stored before the outcome is known.
constexpr const char* currentKey = "currentAppMenuMD5";
// The archive last downloaded; removed once that same archive has unpacked whole.
constexpr const char* downloadedKey = "downloadedAppMenuMD5";
// The archive last unpacked whole. When it equals the current mark, the local check can skip the
// unpacking.
constexpr const char* unzippedKey = "lastFullyUnzippedAppMenu";
constexpr const char* versionKey = "appVersionNumber";

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

// The MD5 of the file, empty when it cannot be read.
std::string md5OfFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    return readFileToBytes(path, bytes) ? HashEncryption::md5(bytes) : std::string();
}
} // namespace

GlobalMenuUpdater::GlobalMenuUpdater(Platform::UserDefaults& store, std::function<std::string()> descriptor)
    : defaults(store), descriptorUrl(std::move(descriptor))
{
}

GlobalMenuUpdater::GlobalMenuUpdater()
    : GlobalMenuUpdater(Platform::UserDefaults::standard(), [] { return ServerInteractions::getGlobalMenuUpdateURL(); })
{
}

// Clearing the token makes an `unzipEnded` call that is still queued drop itself. The join waits
// for a running unpacking, so destruction can take as long as the rest of that work.
GlobalMenuUpdater::~GlobalMenuUpdater()
{
    *alive = false;
    if (unzipper.joinable()) unzipper.join();
}

std::string GlobalMenuUpdater::menuZipName()
{
    return ProductInformation::bundleIdentifier().value_or("") + ".app.zip";
}

std::string GlobalMenuUpdater::archivePath()
{
    return GlobalMenuUtils::getMenuFolder() + "/" + menuZipName();
}

std::string GlobalMenuUpdater::embeddedMenuFolder()
{
    return Platform::currentAppFolders().resources + "/menu." + ProductInformation::bundleIdentifier().value_or("");
}

void GlobalMenuUpdater::checkForDefaultMenus()
{
    clearCacheForNewAppVersion();
    checkAppMenu();
    requestMenuUpdate();
}

void GlobalMenuUpdater::clearCacheForNewAppVersion()
{
    const std::string version = ProductInformation::appVersionNumber().value_or("");
    // A missing key counts as a new version, so the first run clears the folder too.
    if (defaults.objectForKey(versionKey) && defaults.stringForKey(versionKey) == version) return;
    std::error_code ignored;
    // The archive lies in this folder as well, so with the folder gone the local check that
    // follows takes the embedded content.
    fs::remove_all(GlobalMenuUtils::getMenuFolder(), ignored);
    defaults.set(versionKey, version);
    defaults.synchronize();
}

void GlobalMenuUpdater::checkAppMenu()
{
    // The running unpacking calls `complete` itself when it ends; a second one would compete for
    // the same target and thread member.
    if (unzipping) return;
    std::error_code error;
    if (!fs::is_regular_file(archivePath(), error)) return useEmbeddedGlobalMenu();
    const auto current = defaults.objectForKey(currentKey);
    const auto downloaded = defaults.objectForKey(downloadedKey);
    const std::string currentMd5 = current ? defaults.stringForKey(currentKey) : std::string();
    // With current "aa" and downloaded "bb" the new archive is unpacked, and so it is when there
    // is no current mark at all.
    if (downloaded && (!current || defaults.stringForKey(downloadedKey) != currentMd5))
    {
        postNeedsUpdate(true);
        return unzipMenu();
    }
    // Current "aa" and last unpacked "aa" means the content is in place. If the last unpacked mark
    // is missing or still "99", the earlier unpacking failed or was cut short, and the same
    // archive is unpacked again below.
    if (current && defaults.objectForKey(unzippedKey) && defaults.stringForKey(unzippedKey) == currentMd5)
    {
        postNeedsUpdate(false);
        return complete();
    }
    postNeedsUpdate(true);
    unzipMenu();
}

void GlobalMenuUpdater::useEmbeddedGlobalMenu()
{
    MenuFolders::replaceWithCopy(embeddedMenuFolder(), GlobalMenuUtils::getMenuFolder() + "/unzippedmenu");
    complete();
}

void GlobalMenuUpdater::unzipMenu()
{
    const std::string archive = archivePath();
    const std::string md5 = md5OfFile(archive);
    defaults.set(currentKey, md5);
    defaults.synchronize();
    unzipping = true;
    // An earlier thread has already queued its result, or `unzipping` would still be set, so this
    // hardly waits. It is needed because assigning to a joinable `std::thread` ends the program.
    if (unzipper.joinable()) unzipper.join();
    const std::string menuFolder = GlobalMenuUtils::getMenuFolder();
    unzipper = std::thread([archive, md5, menuFolder, token = alive, self = this] {
        const bool whole = MenuFolders::replaceWithArchive(archive, menuFolder + "/unzippedmenu");
        juce::MessageManager::callAsync([token, self, md5, whole] {
            // The destructor clears the token on this same thread, so a plain bool is enough and
            // `self` cannot go between the test and the call.
            if (*token) self->unzipEnded(md5, whole);
        });
    });
}

void GlobalMenuUpdater::unzipEnded(const std::string& md5, bool whole)
{
    unzipping = false;
    // The last unpacked mark is not moved here, which lets a later check try the archive again.
    if (!whole)
    {
        post(names::appMenuUnzipFailed);
        return useEmbeddedGlobalMenu();
    }
    // A newer archive may have been downloaded during the unpacking. Its mark differs from `md5`
    // and must stay, as it is what makes the next check unpack it.
    if (defaults.objectForKey(downloadedKey) && defaults.stringForKey(downloadedKey) == md5) defaults.remove(downloadedKey);
    defaults.set(unzippedKey, md5);
    defaults.synchronize();
    post(names::appMenuUnzipFinished);
    complete();
}

void GlobalMenuUpdater::requestMenuUpdate()
{
    const std::string url = descriptorUrl ? descriptorUrl() : std::string();
    if (url.empty()) return;
    descriptorRequest = std::make_unique<HttpTransfer>(url, descriptorTimeoutSeconds,
                                                       [this](HttpAnswer answer) { descriptorArrived(answer); });
}

void GlobalMenuUpdater::descriptorArrived(const HttpAnswer& answer)
{
    // Dropped before the answer is judged, so that `isBusy` stops counting this request after a
    // failure too.
    descriptorRequest.reset();
    if (!answer.ok) return;
    const juce::var descriptor = GlobalMenuUtils::parseJson(answer.body);
    std::error_code error;
    // An archive that is absent or unreadable gives an empty MD5, which differs from a real
    // advertised one and so leads to a download.
    const std::string local = fs::is_regular_file(archivePath(), error) ? md5OfFile(archivePath()) : std::string();
    const juce::var url = descriptor.getProperty("appurl", {}), md5 = descriptor.getProperty("appmd5", {});
    menuZipUrl = url.isString() ? url.toString().toStdString() : std::string();
    advertisedMd5 = md5.isString() ? md5.toString().toStdString() : std::string();
    if (!md5.isString() || local != advertisedMd5)
    {
        postNeedsUpdate(true);
        createMenuUpdateConnection();
    }
}

void GlobalMenuUpdater::createMenuUpdateConnection()
{
    // One archive download runs at a time. A descriptor that arrives meanwhile still overwrites
    // `advertisedMd5`, the value `archiveArrived` compares with.
    if (menuZipUrl.empty() || archiveDownload) return;
    archiveDownload = std::make_unique<HttpTransfer>(menuZipUrl, archiveTimeoutSeconds,
                                                     [this](HttpAnswer answer) { archiveArrived(answer); });
    post(names::appMenuDownloadStarted);
}

void GlobalMenuUpdater::archiveArrived(const HttpAnswer& answer)
{
    archiveDownload.reset();
    // A download that is not the archive the descriptor advertised is not kept: keeping it would start the
    // same download again at the next descriptor.
    const std::vector<uint8_t> bytes(answer.body.begin(), answer.body.end());
    // The write comes last in the condition, so the archive already kept is touched only once the
    // new bytes have matched.
    if (!answer.ok || HashEncryption::md5(bytes) != advertisedMd5 || !writeBytesToFile(bytes, archivePath()))
        return post(names::appMenuDownloadFailed);
    // Taken from the file as stored rather than from the received bytes, so the mark is set only
    // for an archive that reads back.
    const std::string md5 = md5OfFile(archivePath());
    if (!md5.empty())
    {
        defaults.set(downloadedKey, md5);
        defaults.synchronize();
    }
    post(names::appMenuDownloadFinished);
}

void GlobalMenuUpdater::postNeedsUpdate(bool update) const
{
    Platform::NotificationCenter::shared().post(names::appMenuNeedsUpdate,
                                                Platform::NotificationInfo().set(names::update, update));
}

void GlobalMenuUpdater::complete()
{
    if (delegate) delegate->appMenuUpdateComplete();
}
