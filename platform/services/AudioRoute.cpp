/*
 * Writes a route as text and compares routes through that text.
 */
#include "platform/services/AudioRoute.h"

namespace Platform
{
namespace
{
std::string describe(const std::vector<AudioPort>& ports)
{
    std::string text;
    for (const auto& p : ports)
        text += (text.empty() ? "" : ", ") + p.portType + " \"" + p.portName + "\"";
    return text;
}
} // namespace

std::string AudioRoute::description() const
{
    return "<inputs: " + describe(inputs) + "; outputs: " + describe(outputs) + ">";
}

bool AudioRoute::operator==(const AudioRoute& other) const
{
    // Types, names and order of the ports all count, so the same ports listed in another order
    // make a different route.
    return description() == other.description();
}

} // namespace Platform
