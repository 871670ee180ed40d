/*
 * Runs an accept loop on one thread and a worker thread per connection. start opens the listener
 * and a wake pipe and launches serve, which gives each accepted socket to serveConnection; that
 * checks the head, feeds the body to the handler and sends the answer through an Exchange. The
 * pipe is the stop signal: stop writes one byte that nobody reads, so the pipe stays readable and
 * ends every poll, in serve and in the workers alike.
 */
#include "platform/services/HttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr size_t pieceSize = 65536;
// How long a closing connection is drained, so that the client reads the answer before the socket goes.
constexpr std::chrono::milliseconds lingering{1000};

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The request line and the header lines of a head (without its blank line); none when malformed.
std::optional<HttpRequest> parsedHead(const std::string& head)
{
    HttpRequest request;
    size_t lineStart = 0;
    bool first = true;
    // The last line has no line break and ends the loop: in "GET / HTTP/1.1\r\nHost: a", of 23
    // characters, it sets lineStart to 25.
    while (lineStart <= head.size())
    {
        size_t lineEnd = head.find("\r\n", lineStart);
        if (lineEnd == std::string::npos) lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        if (first)
        {
            const size_t space = line.find(' ');
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the method "GET"
            // and the target "/a?b=1". A further space inside the target fails the "HTTP/" test.
            const size_t second = space == std::string::npos ? space : line.find(' ', space + 1);
            if (second == std::string::npos || line.compare(second + 1, 5, "HTTP/") != 0) return std::nullopt;
            request.method = line.substr(0, space);
            request.target = line.substr(space + 1, second - space - 1);
            if (request.method.empty() || request.target.empty() || request.target.front() != '/')
                return std::nullopt;
            // The query is cut off before decoding, so an encoded "%3F" becomes a '?' in the path
            // instead of starting a query. Without a query, find gives npos and substr takes the
            // whole target.
            request.path = percentDecoded(request.target.substr(0, request.target.find('?')));
            first = false;
            continue;
        }
        const size_t colon = line.find(':');
        // A line that starts with a space or tab would continue the header before it; such folding
        // is refused, not joined.
        if (colon == std::string::npos || colon == 0 || line.front() == ' ' || line.front() == '\t')
            return std::nullopt;
        request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    return request;
}

// A Content-Length value: decimal digits only.
std::optional<uint64_t> parsedLength(const std::string& text)
{
    // 18 digits stay below 2^64, so stoull cannot overflow and throw. The digit test also keeps
    // out signs and spaces, which stoull would accept.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(text);
}
} // namespace

// The socket of the connection being served, read and written with a time limit and given up at once
// when the server stops.
struct HttpServer::Exchange
{
    int socket;
    // Read end of the wake pipe, shared by all workers: polled, never read.
    int wake;
    std::chrono::milliseconds timeout;
    std::mutex& delayTurn;

    // Waits for the socket; false on a timeout, an error or a stop.
    bool ready(short events, std::chrono::milliseconds limit) const
    {
        pollfd fds[2] = {{socket, events, 0}, {wake, POLLIN, 0}};
        const int n = ::poll(fds, 2, static_cast<int>(limit.count()));
        // A stop wins even when the socket is ready too. An error or hang-up on the socket counts
        // as ready, and the recv or send that follows reports it.
        return n > 0 && fds[1].revents == 0 && fds[0].revents != 0;
    }
    // Bytes read, 0 at the end of the stream, -1 on a timeout (after `limit`, at most the idle timeout),
    // an error or a stop.
    long readSome(char* into, size_t size,
                  std::chrono::milliseconds limit = std::chrono::milliseconds::max()) const
    {
        // The default limit shrinks to the idle timeout, and one already past becomes 0, a check
        // without waiting; a negative value would make poll wait without end.
        if (!ready(POLLIN, std::max(std::chrono::milliseconds(0), std::min(limit, timeout)))) return -1;
        // poll can report a socket ready and recv still find nothing. MSG_DONTWAIT then leads to
        // another wait, where a blocking recv would not notice a stop.
        const ssize_t n = ::recv(socket, into, size, MSG_DONTWAIT);
        return n >= 0 ? long(n) : (errno == EAGAIN || errno == EINTR ? readSome(into, size, limit) : -1);
    }
    bool writeAll(const char* data, size_t size) const
    {
        while (size > 0)
        {
            // The time limit holds for each wait, not the whole answer, so a slow client that
            // keeps taking bytes is served to the end.
            if (!ready(POLLOUT, timeout)) return false;
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE, which by default ends the process.
            const ssize_t n = ::send(socket, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (n > 0)
            {
                data += n;
                size -= size_t(n);
            }
        }
        return true;
    }
    // Sleeps for `duration`; false when the server stops meanwhile.
    bool pause(std::chrono::milliseconds duration) const
    {
        pollfd fd = {wake, POLLIN, 0};
        return ::poll(&fd, 1, static_cast<int>(duration.count())) == 0;
    }

    bool send(const HttpResponse& response, bool withBody) const
    {
        if (response.delay.count() > 0)
        {
            // The lock is held through the sleep, so delays add up across connections: two answers
            // of 1000 ms asked for together leave after about 1 and 2 seconds.
            const std::lock_guard turn(delayTurn);
            if (!pause(response.delay)) return false;
        }
        std::FILE* file = response.filePath.empty() ? nullptr : std::fopen(response.filePath.c_str(), "rb");
        // The 404 page has no filePath, so this recursion goes one level deep at most.
        if (!response.filePath.empty() && file == nullptr) return send(HttpConnection::notFound(), withBody);
        long long length = static_cast<long long>(response.body.size());
        if (file != nullptr && (std::fseek(file, 0, SEEK_END) != 0 || (length = std::ftell(file)) < 0 ||
                                std::fseek(file, 0, SEEK_SET) != 0))
            length = 0;
        char head[512];
        const int headSize = std::snprintf(head, sizeof head,
                                           "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %lld\r\n"
                                           "Cache-Control: no-store\r\nConnection: close\r\n\r\n",
                                           response.status, httpReasonPhrase(response.status),
                                           response.contentType.c_str(), length);
        // snprintf returns the length it wanted to write; 512 or more means the head was cut
        // short, and then nothing is sent.
        bool sent = headSize > 0 && size_t(headSize) < sizeof head && writeAll(head, size_t(headSize));
        if (sent && withBody && file == nullptr) sent = writeAll(response.body.data(), response.body.size());
        for (std::string piece(pieceSize, '\0'); sent && withBody && file != nullptr && length > 0;)
        {
            const size_t n = std::fread(piece.data(), 1, piece.size(), file);
            if (n == 0) break;
            sent = writeAll(piece.data(), n);
        }
        if (file != nullptr) std::fclose(file);
        return sent;
    }

    // Hands the body to the connection piece by piece, starting with the bytes that came with the head,
    // until it is whole or the connection wants no more; false when the client goes before.
    bool readBody(HttpConnection& connection, uint64_t length, std::string& piece) const
    {
        connection.beginBody(length);
        // piece arrives holding what followed the head and then becomes the read buffer. With a
        // length of 10 and 4 bytes already here, first is 4 and missing starts at 6; bytes beyond
        // the length are not handed over.
        const size_t first = size_t(std::min<uint64_t>(length, piece.size()));
        // True although the body is not whole: a handler that wants no more still gets to answer.
        if (first > 0 && !connection.takeBodyChunk(piece.data(), first)) return true;
        piece.resize(pieceSize);
        for (uint64_t missing = length - first; missing > 0;)
        {
            const long n = readSome(piece.data(), size_t(std::min<uint64_t>(missing, piece.size())));
            if (n <= 0) return false;
            missing -= uint64_t(n);
            if (!connection.takeBodyChunk(piece.data(), size_t(n))) return true;
        }
        return true;
    }

    // Ends the sending side and reads what the client still sends for a while, then the socket may close.
    void linger() const
    {
        ::shutdown(socket, SHUT_WR);
        // Closing a socket with unread input can make TCP reset the connection and lose an answer
        // on its way. This matters after an early refusal such as 413, while the client is still
        // sending.
        const auto until = std::chrono::steady_clock::now() + lingering;
        char sink[4096];
        while (std::chrono::steady_clock::now() < until)
        {
            if (!ready(POLLIN, lingering)) return;
            if (::recv(socket, sink, sizeof sink, MSG_DONTWAIT) <= 0) return;
        }
    }
};

// One connection served on a thread of its own; `done` once it has closed its socket.
struct HttpServer::Worker
{
    std::thread thread;
    std::atomic<bool> done{false};
};

HttpServer::HttpServer(Options options_) : options(std::move(options_)) {}

HttpServer::~HttpServer()
{
    stop();
}

bool HttpServer::start()
{
    // Calling an empty factory would throw on a worker's thread and end the process, so it is
    // refused here.
    if (isRunning() || !options.connectionClass) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Lets a restarted server bind the port while old connections on it are still in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(options.port);
    socklen_t size = sizeof address;
    int wake[2] = {-1, -1};
    // getsockname overwrites address with the port really bound, which matters when port 0 was
    // asked for. The pipe comes last, so a failure leaves only fd to close.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        ::close(fd);
        return false;
    }
    listener = fd;
    wakeRead = wake[0];
    wakeWrite = wake[1];
    port = ntohs(address.sin_port);
    // Must come before the thread starts: after an earlier stop the flag is still true, and serve
    // would end at once.
    stopping = false;
    thread = std::thread([this] { serve(); });
    return true;
}

void HttpServer::stop()
{
    if (!isRunning()) return;
    stopping = true;
    const char byte = 0;
    // serve may be in a poll without a time limit, where the flag alone would go unnoticed.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    // serve joins its workers before it returns, so none of these threads still uses the
    // descriptors closed below.
    thread.join();
    for (int* fd : {&listener, &wakeRead, &wakeWrite})
    {
        ::close(*fd);
        *fd = -1;
    }
    port = 0;
}

// Accepts while fewer than the limit of connections are served; at the limit it looks again every 50 ms.
void HttpServer::serve()
{
    constexpr int busyWait = 50;
    while (!stopping)
    {
        reapWorkers(false);
        const bool full = int(workers.size()) >= options.connectionLimit;
        // At the limit the listener is watched for no events, since a waiting client would
        // otherwise make the loop spin. A worker that finishes does not wake this poll, hence the
        // short timeout.
        pollfd fds[2] = {{listener, short(full ? 0 : POLLIN), 0}, {wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, full ? busyWait : -1) < 0 && errno != EINTR) break;
        if (fds[1].revents != 0) break;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        auto worker = std::make_unique<Worker>();
        // Stays valid after the move into the vector: the Worker lives on the heap and is erased
        // only once its thread is joined.
        Worker* w = worker.get();
        worker->thread = std::thread(
            [this, socket, w]
            {
                serveConnection(socket);
                ::close(socket);
                // Set last, so that joining a worker marked done takes next to no time.
                w->done = true;
            });
        workers.push_back(std::move(worker));
    }
    reapWorkers(true);
}

void HttpServer::reapWorkers(bool all)
{
    std::erase_if(workers,
                  [all](const std::unique_ptr<Worker>& worker)
                  {
                      if (!all && !worker->done) return false;
                      worker->thread.join();
                      return true;
                  });
}

void HttpServer::serveConnection(int socket)
{
    const Exchange io{socket, wakeRead, options.idleTimeout, delayTurn};
    const auto answer = [&io](const HttpResponse& response, bool withBody = true)
    {
        // Lingers only after an answer that went out whole; a failed send or a stop closes the
        // socket at once.
        if (io.send(response, withBody)) io.linger();
    };
    const auto refuse = [&](int status)
    {
        answer(HttpResponse::page(status, "<html><body><h1>" + std::to_string(status) + " " +
                                              httpReasonPhrase(status) + "</h1></body></html>"));
    };
    std::string buffer;
    size_t headEnd = std::string::npos;
    std::string piece(pieceSize, '\0');
    // The whole head must come within one idle timeout, so that a client sending it byte by byte cannot
    // hold the connection for long.
    const auto headDeadline = std::chrono::steady_clock::now() + options.idleTimeout;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
    {
        // Stops a head that has no end yet; the test after the loop covers one that arrived whole,
        // and there body bytes from the same read do not count.
        if (buffer.size() > options.headLimit) return refuse(431);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            headDeadline - std::chrono::steady_clock::now());
        const long n = io.readSome(piece.data(), piece.size(), left);
        if (n <= 0) return;
        buffer.append(piece.data(), size_t(n));
    }
    if (headEnd > options.headLimit) return refuse(431);
    std::optional<HttpRequest> head = parsedHead(buffer.substr(0, headEnd));
    if (!head) return refuse(400);
    const std::unique_ptr<HttpConnection> connection = options.connectionClass();
    const std::string method = head->method;
    const std::string path = head->path;
    const std::string lengthText = head->header("Content-Length");
    const bool chunked = !head->header("Transfer-Encoding").empty();
    const bool expectsContinue = !head->header("Expect").empty();
    // The head is moved away here, so what is needed later was copied above. The handler holds the
    // request before supportsMethod is asked.
    connection->beginRequest(std::move(*head));
    if (!connection->supportsMethod(method, path)) return refuse(405);
    // Bodies are read by their length alone, so any Transfer-Encoding is refused, even beside a
    // Content-Length.
    if (chunked || (lengthText.empty() && (method == "POST" || method == "PUT"))) return refuse(411);
    const std::optional<uint64_t> length =
        lengthText.empty() ? std::optional<uint64_t>() : parsedLength(lengthText);
    if (!lengthText.empty() && !length) return refuse(400);
    if (length && *length > options.bodyLimit) return refuse(413);
    if (length)
    {
        // A client that sent Expect may hold its body back until this line, which goes out only
        // after the checks above. 25 is the byte count of the text.
        if (expectsContinue && !io.writeAll("HTTP/1.1 100 Continue\r\n\r\n", 25)) return;
        buffer.erase(0, headEnd + 4);
        if (!io.readBody(*connection, *length, buffer)) return; // cut off: no answer
    }
    // An answer to HEAD still states the length the body would have.
    answer(connection->httpResponseForMethod(method, path), method != "HEAD");
}

} // namespace Platform
