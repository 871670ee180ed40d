/*
 * Answers a request with a file under the document root or a 404. beginRequest comes first, then
 * beginBody and takeBodyChunk for a request with a body, which keep the counters and forward to
 * the overridable hooks, and last httpResponseForMethod. The file is only named in the answer, not
 * read here.
 */
#include "platform/services/HttpConnection.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Platform
{
namespace
{
std::string contentTypeOf(const std::filesystem::path& file)
{
    // The match is case-sensitive: "logo.PNG" goes out as application/octet-stream.
    const std::string extension = file.extension().string();
    if (extension == ".html" || extension == ".htm") return "text/html; charset=utf-8";
    if (extension == ".gif") return "image/gif";
    if (extension == ".png") return "image/png";
    if (extension == ".ico") return "image/x-icon";
    if (extension == ".css") return "text/css";
    if (extension == ".js") return "text/javascript";
    return "application/octet-stream";
}
} // namespace

HttpConnection::HttpConnection(std::string documentRoot) : root(std::move(documentRoot)) {}

bool HttpConnection::supportsMethod(const std::string& method, const std::string&)
{
    return method == "GET" || method == "HEAD";
}

void HttpConnection::prepareForBodyWithSize(uint64_t) {}

bool HttpConnection::processDataChunk(const char*, size_t)
{
    return true;
}

HttpResponse HttpConnection::httpResponseForMethod(const std::string&, const std::string& path)
{
    const auto file = filePathForURI(path);
    return file ? fileResponse(*file) : notFound();
}

void HttpConnection::beginRequest(HttpRequest request)
{
    head = std::move(request);
    bodyAnnounced = false;
    // Clears the body state of an earlier request, so hadBody() is false until beginBody runs.
    announced = received = 0;
}

void HttpConnection::beginBody(uint64_t size)
{
    bodyAnnounced = true;
    announced = size;
    received = 0;
    prepareForBodyWithSize(size);
}

bool HttpConnection::takeBodyChunk(const char* data, size_t size)
{
    received += size;
    return processDataChunk(data, size);
}

std::optional<std::string> HttpConnection::filePathForURI(const std::string& path) const
{
    namespace fs = std::filesystem;
    const size_t start = path.find_first_not_of('/');
    // The order matters: an empty path gives npos, so back() is not reached on an empty string.
    if (start == std::string::npos || path.back() == '/' || root.empty()) return std::nullopt;
    const fs::path relative(path.substr(start));
    // Both "a/../b" and "a/.git/x" end here, before the disk is touched.
    for (const fs::path& part : relative)
        if (part.empty() || part.string().front() == '.') return std::nullopt;
    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return std::nullopt;
    // canonical resolves links and fails when the file does not exist, so the check below sees the
    // real location.
    const fs::path file = fs::canonical(base / relative, error);
    if (error || !fs::is_regular_file(file, error)) return std::nullopt;
    // Compares whole path components, not characters: with the base /srv/www, the file
    // /srv/www-old/a differs at "www" and is refused, while /srv/www/a uses up the base.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (end != base.end()) return std::nullopt;
    return file.string();
}

HttpResponse HttpConnection::fileResponse(const std::string& filePath)
{
    HttpResponse response;
    response.contentType = contentTypeOf(filePath);
    response.filePath = filePath;
    return response;
}

HttpResponse HttpConnection::notFound()
{
    return HttpResponse::page(404, "<html><body><h1>404 Not Found</h1></body></html>");
}

} // namespace Platform
