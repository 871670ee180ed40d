#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{

// One request of the embedded HTTP server, as its head arrived.
struct HttpRequest
{
    std::string method;
    std::string target; // as sent, with its query
    std::string path;   // the target without its query, percent-decoding undone
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of the first header of that name (any case), or empty.
    std::string header(std::string_view name) const;
};

// An answer: a status, a body given as text or as a file the server sends, and a pause before it is sent
// (so that a handler can slow down guessing without holding its thread).
struct HttpResponse
{
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::string filePath; // when set, the file's bytes are the body
    std::chrono::milliseconds delay{0};

    static HttpResponse page(int status, std::string html);
};

// "OK", "Not Found", ... for the statuses the server and its handlers give.
const char* httpReasonPhrase(int status);
// Undoes percent-encoding ("%2F" is "/", "+" stays); a malformed escape is kept as it is.
std::string percentDecoded(std::string_view text);

} // namespace Platform
