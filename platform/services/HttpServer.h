#pragma once

#include "platform/services/HttpConnection.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform
{

// A small HTTP/1.1 server on threads of its own: it listens on a TCP port of every IPv4 interface and
// serves up to `connectionLimit` connections at once, each on a thread of its own, one request per
// connection, through a handler it makes for each (so a client that holds a connection idle delays no
// other). Answers that ask for a delay wait their turn one after another. It
// reads a request's head (at most `headLimit` bytes, else 431), refuses a method the handler does not
// support (405), a body without a length (411) or longer than `bodyLimit` (413) before reading any of it,
// then hands the body to the handler in pieces as it arrives and sends the handler's answer. A client that
// stays silent for `idleTimeout` or goes before its body is whole gets no answer; its handler is dropped.
class HttpServer
{
public:
    using ConnectionFactory = std::function<std::unique_ptr<HttpConnection>()>;

    struct Options
    {
        uint16_t port = 8080; // 0: any free port
        ConnectionFactory connectionClass;
        uint64_t bodyLimit = uint64_t(1) << 30;
        size_t headLimit = 16384;
        std::chrono::milliseconds idleTimeout{30000};
        int connectionLimit = 8;
    };

    explicit HttpServer(Options options);
    // Stops the server.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the port and starts serving; false when the port cannot be had (or it runs already).
    bool start();
    // Ends the connection being served and stops listening; waits for the server's thread.
    void stop();
    bool isRunning() const { return listener >= 0; }
    // The port listened on (the one picked when the options asked for any), 0 when not running.
    uint16_t listeningPort() const { return port; }

private:
    struct Exchange;
    struct Worker;

    void serve();
    void serveConnection(int socket);
    void reapWorkers(bool all);

    Options options;
    int listener = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::vector<std::unique_ptr<Worker>> workers; // the server thread's own
    std::mutex delayTurn;
};

} // namespace Platform
