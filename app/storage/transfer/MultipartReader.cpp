/*
 * Parses a multipart body with a state machine that can stop at any byte and resume with the next
 * piece. Each step consumes input in the current state: the boundary line fixes the delimiter,
 * header lines gather until a blank one, data runs to the delimiter, and the two bytes after it
 * choose between another part and the end. Unfinished input waits in buffers between calls, and
 * any step that answers false fails the reader until it is reset.
 */
#include "app/storage/transfer/MultipartReader.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
constexpr size_t lineLimit = 4096;
constexpr size_t boundaryLimit = 72; // "--" and at most 70 characters
constexpr size_t partLineLimit = 32;

bool startsWithLetters(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}
} // namespace

std::optional<std::string> quotedParameter(const std::string& line, const std::string& key)
{
    // The leading "; " keeps the key "name" from matching inside "filename=".
    const size_t at = line.rfind("; " + key + "=");
    if (at == std::string::npos) return std::nullopt;
    const size_t open = line.find('"', at);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

MultipartReader::MultipartReader(Handlers handlers_) : handlers(std::move(handlers_)) {}

void MultipartReader::reset()
{
    state = State::boundary;
    delimiter.clear();
    line.clear();
    pending.clear();
    partLines.clear();
    lineCount = 0;
}

bool MultipartReader::feed(const char* data, size_t size)
{
    const char* end = data + size;
    // Once done, further bytes are ignored and the answer stays true; once failed, it stays false.
    while (data < end && state != State::done && state != State::failed)
        if (!step(data, end)) state = State::failed;
    return state != State::failed;
}

// Takes bytes into `whole` up to the end of a line; true once the line is complete, its CR LF taken off.
bool MultipartReader::readLine(std::string& whole, const char*& data, const char* end)
{
    const char* newline = std::find(data, end, '\n');
    line.append(data, newline);
    data = newline == end ? end : newline + 1;
    if (newline == end) return false;
    // Leaves the shared buffer empty for the next line.
    whole = std::exchange(line, {});
    if (!whole.empty() && whole.back() == '\r') whole.pop_back();
    return true;
}

bool MultipartReader::step(const char*& data, const char* end)
{
    std::string whole;
    switch (state)
    {
    case State::boundary:
        // An unfinished line is no error until it outgrows the limit.
        if (!readLine(whole, data, end)) return line.size() <= boundaryLimit;
        if (whole.size() < 3 || whole.size() > boundaryLimit || whole.compare(0, 2, "--") != 0) return false;
        // The line break before a boundary belongs to the delimiter, not to the part's data:
        // "--AB" gives a delimiter of six bytes.
        delimiter = "\r\n" + whole;
        ++lineCount;
        state = State::headers;
        return true;
    case State::headers:
        if (!readLine(whole, data, end)) return line.size() <= lineLimit;
        return headerLine(whole);
    case State::data:
        return dataBytes(data, end);
    case State::afterDelimiter:
        // Taken one at a time, since the two bytes may arrive in different pieces.
        line.push_back(*data++);
        if (line.size() < 2) return true;
        if (line == "--")
            state = State::done;
        else if (line == "\r\n")
            state = State::headers;
        else
            return false;
        // readLine appends to this same buffer, so leftovers would corrupt the next header.
        line.clear();
        return true;
    case State::done:
    case State::failed:
        break;
    }
    return false;
}

bool MultipartReader::headerLine(const std::string& text)
{
    if (!text.empty())
    {
        partLines.push_back(text);
        ++lineCount;
        return partLines.size() <= partLineLimit;
    }
    Part part;
    for (const std::string& header : partLines)
        if (startsWithLetters(header, "Content-Disposition:"))
        {
            part.name = quotedParameter(header, "name").value_or("");
            part.fileName = quotedParameter(header, "filename");
        }
    partLines.clear();
    // A blank line ends the head; the state moves on before the handler runs, and a false answer
    // turns it into failed.
    state = State::data;
    return handlers.begins(part);
}

// Hands on the part's bytes up to its delimiter, keeping back a tail that may be the delimiter's start.
bool MultipartReader::dataBytes(const char*& data, const char* end)
{
    const size_t held = pending.size();
    pending.append(data, end);
    const size_t at = pending.find(delimiter);
    if (at == std::string::npos)
    {
        // With a six-byte delimiter and eight bytes pending, three are handed on and five kept.
        const size_t emit = pending.size() - std::min(pending.size(), delimiter.size() - 1);
        const bool ok = emit == 0 || handlers.data(pending.data(), emit);
        pending.erase(0, emit);
        data = end;
        return ok;
    }
    // The held bytes were consumed in earlier calls. With five held and the sixth delimiter byte
    // opening this piece, the position advances by 0 + 6 - 5 = 1.
    data += at + delimiter.size() - held;
    const bool ok = at == 0 || handlers.data(pending.data(), at);
    pending.clear();
    state = State::afterDelimiter;
    return ok && handlers.ends();
}
