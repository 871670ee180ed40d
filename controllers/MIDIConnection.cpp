/*
 * Reads an endpoint's description once, when the connection is made, and joins its device and
 * endpoint names into one bounded display name.
 */
#include "controllers/MIDIConnection.h"

#include <algorithm>
#include <cctype>

namespace
{
// At most `limit` bytes of a UTF-8 text, never half a character.
std::string bounded(const std::string& text, size_t limit)
{
    if (text.size() <= limit) return text;
    // text[end] is the first byte left out; while it continues a character, the cut moves back.
    // With a limit of 63 and a two-byte character at bytes 62 and 63, 62 bytes are kept.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y)
                      { return std::tolower(x) == std::tolower(y); });
}
} // namespace

MIDIConnection::MIDIConnection(CoreMIDIEngine* owner, Platform::MIDIEndpointRef endpoint,
                               Platform::MidiSystem& system)
    : ownerEngine(owner), endpointRef(endpoint)
{
    // An endpoint the system can't describe keeps an empty name, id 0 and no network session.
    if (const auto info = system.describe(endpoint))
    {
        displayName = displayNameOf(info->deviceName, info->endpointName);
        id = info->uniqueId;
        networkSession = info->networkSession;
    }
}

std::string MIDIConnection::displayNameOf(const std::string& deviceName, const std::string& endpointName)
{
    const std::string device = bounded(deviceName, maxNamePart), own = bounded(endpointName, maxNamePart);
    if (!device.empty() && !own.empty()) return equalIgnoringCase(device, own) ? own : device + " " + own;
    return own.empty() ? device : own;
}
