#pragma once

#include "platform/services/HttpMessage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform
{

// The handler of one connection of the embedded HTTP server (HttpServer makes one per accepted
// connection and drops it when the connection ends). By default it serves the files of its document root
// to GET and HEAD; a subclass takes request bodies and gives its own answers. All calls come from the
// server's thread, one after another.
class HttpConnection
{
public:
    explicit HttpConnection(std::string documentRoot);
    virtual ~HttpConnection() = default;
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Whether the method is answered at the path (others get 405); GET and HEAD by default.
    virtual bool supportsMethod(const std::string& method, const std::string& path);
    // A body of `size` bytes follows the request's head.
    virtual void prepareForBodyWithSize(uint64_t size);
    // One piece of the body, already counted in bodyReceived(); false reads no more of it.
    virtual bool processDataChunk(const char* data, size_t size);
    // The answer, once the body (if any) is read: the file the path names, else 404.
    virtual HttpResponse httpResponseForMethod(const std::string& method, const std::string& path);

    // The server's side: a request's head arrived; then its body, piece by piece.
    void beginRequest(HttpRequest head);
    void beginBody(uint64_t size);
    bool takeBodyChunk(const char* data, size_t size);

    const std::string& documentRoot() const { return root; }
    const HttpRequest& request() const { return head; }
    bool hadBody() const { return bodyAnnounced; }
    uint64_t bodyLength() const { return announced; }
    uint64_t bodyReceived() const { return received; }

    // The regular file inside the document root that a request path names: leading "/" dropped, a path
    // ending in "/" or holding a hidden or ".." component names none, nor one that leads outside the root
    // through a link.
    std::optional<std::string> filePathForURI(const std::string& path) const;
    static HttpResponse fileResponse(const std::string& filePath);
    static HttpResponse notFound();

private:
    std::string root;
    HttpRequest head;
    bool bodyAnnounced = false;
    uint64_t announced = 0;
    uint64_t received = 0;
};

} // namespace Platform
