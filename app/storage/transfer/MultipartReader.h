#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads a multipart/form-data body as it arrives, piece by piece, and hands each part's head and bytes to
// its handlers, never holding more of a part than a delimiter's length. The boundary is the body's first
// line. A handler that answers false stops the reading.
class MultipartReader
{
public:
    struct Part
    {
        std::string name;                    // the form field's name
        std::optional<std::string> fileName; // as the client sent it, when the part is a file
    };
    struct Handlers
    {
        std::function<bool(const Part&)> begins;
        std::function<bool(const char* data, size_t size)> data;
        std::function<bool()> ends; // the part's closing delimiter arrived
    };

    explicit MultipartReader(Handlers handlers);

    void reset();
    // False when the body is malformed or a handler stopped the reading; the pieces after it are refused.
    bool feed(const char* data, size_t size);
    // Whether the closing delimiter has been read.
    bool finished() const { return state == State::done; }
    // The head lines read so far: the boundary line, then each part's header lines.
    size_t headLineCount() const { return lineCount; }

private:
    enum class State
    {
        boundary,
        headers,
        data,
        afterDelimiter,
        done,
        failed
    };

    bool readLine(std::string& whole, const char*& data, const char* end);
    bool step(const char*& data, const char* end);
    bool headerLine(const std::string& line);
    bool dataBytes(const char*& data, const char* end);

    Handlers handlers;
    State state = State::boundary;
    std::string delimiter; // CR LF "--" boundary
    std::string line;
    std::string pending;
    std::vector<std::string> partLines;
    size_t lineCount = 0;
};

// The value of a `key="value"` parameter of a header line (the last one of that key), or none.
std::optional<std::string> quotedParameter(const std::string& line, const std::string& key);
