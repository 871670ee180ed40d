#pragma once

#include <string>
#include <vector>

namespace Platform
{

struct AudioPort
{
    std::string portType; // one of RouteNames, or another type the backend reports
    std::string portName; // the device's own name
};

// The ports audio currently flows through.
struct AudioRoute
{
    std::vector<AudioPort> inputs;
    std::vector<AudioPort> outputs;

    // "<inputs: MicrophoneWired "name"; outputs: Headphones "name">"
    std::string description() const;
    bool operator==(const AudioRoute& other) const;
};

} // namespace Platform
