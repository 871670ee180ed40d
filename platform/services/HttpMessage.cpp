/*
 * Holds the stateless text helpers of the HTTP code. Input they do not know gets a fallback
 * instead of an error: an empty string, "Unknown" or the text unchanged.
 */
#include "platform/services/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace Platform
{
namespace
{
bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // tolower is undefined for negative values other
                                                  // than EOF, so a char that may be negative is cast
                                                  // first.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string HttpRequest::header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (sameLetters(key, name)) return value;
    // A missing header and one with an empty value look the same to the caller.
    return {};
}

HttpResponse HttpResponse::page(int status, std::string html)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(html);
    return response;
}

const char* httpReasonPhrase(int status)
{
    switch (status)
    {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    default:
        return "Unknown";
    }
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Two characters must follow the '%': in "%2F" i + 2 is 2 and the size 3, so it decodes to
        // 2 * 16 + 15 = 47, '/'. For "%2" or "%zz" high is -1 and the '%' is copied as text.
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0)
        {
            out.push_back(static_cast<char>(high * 16 + low));
            // Skips the two digits. The output is not scanned again, so "%252F" gives "%2F".
            i += 2;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

} // namespace Platform
