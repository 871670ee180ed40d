#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Platform
{
class UserDefaults;
}
class HttpTransfer;
struct HttpAnswer;

class GlobalMenuUpdaterDelegate
{
public:
    virtual ~GlobalMenuUpdaterDelegate() = default;
    // The unzipped menu folder holds usable content.
    virtual void appMenuUpdateComplete() = 0;
};

// Keeps the menu's content folder current. It asks the router for a descriptor of the latest archive
// ({"appurl", "appmd5"}), downloads the archive when its MD5 differs from the one kept, and unpacks it on a
// thread of its own into a fresh folder that replaces the content folder only once it is whole. Without a
// downloaded archive, and whenever one does not unpack (not a zip, a damaged entry, an entry that would
// leave the folder), the content embedded with the program ("menu.<bundle identifier>" in the resources)
// is put in place instead, so the menu always has whole content. A download whose MD5 is not the one the
// descriptor advertised is dropped. Progress is told by the menu's notifications; the owner answers the
// download's end with `checkForDefaultMenus`, which unpacks it. Without a router address nothing is
// fetched. Made, used and ended on the message thread.
class GlobalMenuUpdater
{
public:
    static constexpr int descriptorTimeoutSeconds = 15;
    static constexpr int archiveTimeoutSeconds = 60;

    // `descriptorUrl` gives the signed descriptor request, empty when there is no router.
    explicit GlobalMenuUpdater(Platform::UserDefaults& defaults, std::function<std::string()> descriptorUrl);
    // With the standard store and the router of the user settings.
    GlobalMenuUpdater();
    ~GlobalMenuUpdater();

    void setDelegate(GlobalMenuUpdaterDelegate* owner) { delegate = owner; }

    // The version check, the local check (which unpacks or copies content when needed), then the
    // descriptor request.
    void checkForDefaultMenus();
    void requestMenuUpdate();
    bool isUnzipping() const { return unzipping; }
    // Whether a request, a download or an unpacking is under way.
    bool isBusy() const { return unzipping || descriptorRequest || archiveDownload; }

    // "<bundle identifier>.app.zip".
    static std::string menuZipName();
    static std::string archivePath();
    static std::string embeddedMenuFolder();

private:
    void clearCacheForNewAppVersion();
    void checkAppMenu();
    void useEmbeddedGlobalMenu();
    void unzipMenu();
    void unzipEnded(const std::string& md5, bool whole);
    void descriptorArrived(const HttpAnswer& answer);
    void createMenuUpdateConnection();
    void archiveArrived(const HttpAnswer& answer);
    void postNeedsUpdate(bool update) const;
    void complete();

    Platform::UserDefaults& defaults;
    std::function<std::string()> descriptorUrl;
    GlobalMenuUpdaterDelegate* delegate = nullptr;
    std::unique_ptr<HttpTransfer> descriptorRequest, archiveDownload;
    std::string menuZipUrl, advertisedMd5;
    bool unzipping = false;
    std::thread unzipper;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
