#pragma once

#include "platform/base/ScopedObservers.h"
#include "platform/services/HttpServer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// What the song transfer tells the task that runs it, on the main thread.
class WebImportDelegate
{
public:
    virtual ~WebImportDelegate() = default;
    // The address (and code) to show.
    virtual void visibleWebAddress(const std::string& text) = 0;
    virtual void transferStarts() = 0;
    virtual void transferEnds() = 0;
    virtual void transferProgress(float percent) = 0;
    // A whole file waits at `path` in the songs folder; it was sent as `name`.
    virtual void transferredSuccessful(const std::string& path, const std::string& name) = 0;
};

// The front of the song transfer's server: its folders (the web root in Application Support, its songs
// folder emptied each time one is made), the page resources copied into the web root, the server started
// and stopped, and the upload notifications turned into delegate calls. An upload must send the short
// code this import draws (shown beside the address) and be an audio file of at most `uploadLimit` bytes.
class WebImport
{
public:
    struct Options
    {
        uint16_t port = 8080; // 0: any free port
        uint64_t uploadLimit = uint64_t(512) << 20;
        std::chrono::milliseconds wrongCodeDelay{1000};
    };

    WebImport(); // the default options
    explicit WebImport(Options options);
    ~WebImport();
    WebImport(const WebImport&) = delete;
    WebImport& operator=(const WebImport&) = delete;

    WebImportDelegate* delegate = nullptr; // not owned

    // Starts serving on the port, reports the address and watches the uploads; false when the port cannot
    // be had.
    bool start();
    void stop();
    bool isRunning() const { return httpServer != nullptr; }
    uint16_t port() const { return httpServer ? httpServer->listeningPort() : 0; }

    // Copies the resource of that name from the application's resource folder into the web root.
    void publicRootSyncResourceName(const std::string& name);
    // Copies the file into the web root under its own name, unless a file with the same bytes is there.
    void publicRootSyncPath(const std::string& path);

    const std::string& webRoot() const { return root; }
    const std::string& accessCode() const { return code; }

private:
    Options options;
    std::string root;
    std::string code;
    std::unique_ptr<Platform::HttpServer> httpServer;
    Platform::ScopedObservers observers;
};
