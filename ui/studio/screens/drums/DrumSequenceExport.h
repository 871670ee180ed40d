#pragma once

#include "platform/base/ScopedObservers.h"

#include <juce_core/juce_core.h>

#include <functional>

class StudioManager;

// Exports the drum track as a WAV: the studio renders it into the documents folder, then, for a copy to the
// clipboard, the file goes on the pasteboard and is deleted; for file sharing it stays there and, when the
// user named a destination, replaces the file there atomically. `onAlert` tells the user how a clipboard copy
// ended (title, message). Main thread only.
class DrumSequenceExport final
{
public:
    struct Alert
    {
        juce::String title, message, action;
    };

    explicit DrumSequenceExport(StudioManager& studio);

    void onCopyExport();
    // `destination` may be empty: the file then stays in the documents folder alone.
    void onFileSharingExport(const juce::File& destination = {});
    bool exportsToPasteboard() const { return exportToPasteboard; }
    std::function<void(const Alert&)> onAlert;
    std::function<void(const juce::File& written)> onWritten;

    static const Alert copySucceeded;
    static const Alert copyFailed;

private:
    void exportEnded(const juce::String& path);

    StudioManager& studio;
    bool exportToPasteboard = false;
    juce::File destination;
    Platform::ScopedObservers observers;
};
