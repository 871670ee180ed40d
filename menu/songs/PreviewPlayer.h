#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The player of a song's short audio preview: it starts when asked and plays until stopped or dropped.
class PreviewPlayer
{
public:
    virtual ~PreviewPlayer() = default;
    // Loads the preview (off the message thread) and plays it as soon as it can.
    virtual void prepareToPlayAndPlay() = 0;
    virtual void stop() = 0;
};

// Makes the player of a preview address.
using PreviewPlayerFactory = std::function<std::unique_ptr<PreviewPlayer>(const juce::URL& preview)>;
