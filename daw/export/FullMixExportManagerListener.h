#pragma once

#include <juce_core/juce_core.h>

namespace QN::Products::VN4IP::Studio::Audio
{

// What a mixdown reports, on the message thread.
class FullMixExportManagerListener
{
public:
    virtual ~FullMixExportManagerListener() = default;
    virtual void fullMixExportEnded(const juce::String& path) = 0;
    virtual void fullMixExportAborted() = 0;
};

} // namespace QN::Products::VN4IP::Studio::Audio
