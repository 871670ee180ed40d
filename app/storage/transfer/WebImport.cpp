/*
 * Prepares the folders an import serves from, runs the HTTP server over them and passes what
 * happens to a delegate. The constructor draws the code and empties the songs folder; page files
 * are then copied into the web root, and start brings up the server, reports the address and
 * subscribes to the upload notifications. Connections share no state with this object: they get
 * copies of the root and the rules, and their news comes back as notifications. stop undoes start,
 * and the destructor calls it.
 */
#include "app/storage/transfer/WebImport.h"

#include "app/storage/transfer/MyHTTPConnection.h"
#include "app/storage/transfer/localhostAddresses.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace
{
namespace fs = std::filesystem;
namespace Names = Platform::Notifications::WebImport;

// Six decimal digits, drawn afresh for each import.
std::string freshCode()
{
    std::random_device device;
    char text[8];
    // Zero padding keeps the length fixed: a draw of 42 becomes "000042". Six digits and the
    // terminator take 7 of the 8 bytes.
    std::snprintf(text, sizeof text, "%06u",
                  unsigned(std::uniform_int_distribution<unsigned>(0, 999999)(device)));
    return text;
}

// A file that cannot be read makes this false, so a target that does not exist yet leads to a
// copy.
bool sameBytes(const std::string& a, const std::string& b)
{
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    return readFileToBytes(a, first) && readFileToBytes(b, second) && first == second;
}
} // namespace

WebImport::WebImport() : WebImport(Options{}) {}

WebImport::WebImport(Options options_)
    : options(options_), root(Platform::currentAppFolders().applicationSupport + "/webroot"),
      code(freshCode())
{
    std::error_code error;
    if (!fs::is_directory(root, error)) fs::create_directories(root, error);
    const std::string songs = root + "/songs";
    // Songs left by an earlier import go here, so a file that is still wanted must be moved out
    // before another WebImport is constructed. The error code overloads keep a failure from
    // throwing.
    fs::remove_all(songs, error);
    fs::create_directory(songs, error);
}

WebImport::~WebImport()
{
    stop();
}

bool WebImport::start()
{
    if (isRunning()) return true;
    const UploadRules rules{code, Platform::currentAppFolders().resources, options.wrongCodeDelay};
    Platform::HttpServer::Options serving;
    serving.port = options.port;
    serving.bodyLimit = options.uploadLimit;
    serving.connectionClass = [webRoot = root, rules]
    { return std::make_unique<MyHTTPConnection>(webRoot, rules); };
    auto server = std::make_unique<Platform::HttpServer>(std::move(serving));
    if (!server->start()) return false;
    // The server must be stored before the address is put together, because port() reads it and
    // gives 0 while httpServer is null. With options.port at 0 the text then shows the port
    // actually taken.
    httpServer = std::move(server);
    // Without a network the page can still be reached from this machine.
    const std::string address = localhostAddresses::getWiFiIPAddress().value_or("127.0.0.1");
    if (delegate != nullptr)
        delegate->visibleWebAddress("http://" + address + ":" + std::to_string(port()) + "   code " + code);
    // The handlers capture this and look at delegate at the time of the call, so it may be changed
    // or cleared while the server runs. stop removes them before the object goes away.
    observers.observe(Names::uploadStarted,
                      [this](const Platform::Notification&)
                      {
                          if (delegate != nullptr) delegate->transferStarts();
                      });
    observers.observe(Names::uploadEnded,
                      [this](const Platform::Notification&)
                      {
                          if (delegate != nullptr) delegate->transferEnds();
                      });
    observers.observe(Names::uploadPercentage,
                      [this](const Platform::Notification& n)
                      {
                          if (delegate != nullptr)
                              delegate->transferProgress(float(n.userInfo.get(Names::percentage, 0.0)));
                      });
    // Without a path there is nothing to hand over and the notification is dropped; without a sent
    // name, the last component of the path stands in.
    observers.observe(Names::uploadSuccessful,
                      [this](const Platform::Notification& n)
                      {
                          const auto path = n.userInfo.get(Names::filePath);
                          if (delegate != nullptr && path)
                              delegate->transferredSuccessful(
                                  *path,
                                  n.userInfo.get(Names::fileName, fs::path(*path).filename().string()));
                      });
    return true;
}

void WebImport::stop()
{
    if (!isRunning()) return;
    // Observers go first, so an upload broken off by the shutdown no longer reaches the delegate.
    observers.removeAll();
    httpServer->stop();
    httpServer.reset();
}

void WebImport::publicRootSyncResourceName(const std::string& name)
{
    publicRootSyncPath(Platform::currentAppFolders().resources + "/" + name);
}

void WebImport::publicRootSyncPath(const std::string& path)
{
    // "/res/header.gif" lands at ROOT/header.gif. A path without a slash is used whole, since npos
    // + 1 wraps to 0.
    const std::string target = root + "/" + path.substr(path.rfind('/') + 1);
    if (!sameBytes(path, target)) copyFileReplacing(path, target);
}
