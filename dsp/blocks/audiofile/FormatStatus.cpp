/*
 * Formats a status code as text, trying four characters first, then a decimal number, then
 * hexadecimal.
 */
#include "dsp/blocks/audiofile/FormatStatus.h"

#include <cctype>
#include <cstdio>

namespace LAF
{

char* formatStatus(char* buffer, int32_t status)
{
    // Unsigned, with the highest byte first: 0x666D743F gives 'fmt?', while -1 has unprintable
    // bytes and gives -1.
    const auto code = uint32_t(status);
    const char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    bool printable = true;
    for (char c : chars)
        printable = printable && std::isprint(static_cast<unsigned char>(c));
    if (printable)
        std::snprintf(buffer, 12, "'%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
    else if (status > -200000 && status < 200000)
        std::snprintf(buffer, 12, "%d", int(status));
    else
        std::snprintf(buffer, 12, "0x%x", unsigned(code));
    return buffer;
}

} // namespace LAF
