#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One microphone of the cabinet preview: a round, numbered handle. Its tag is the microphone (0 the first);
// a double click on it reaches `onDoubleTap`. Main thread only.
class MicPreviewHandle final : public juce::Component
{
public:
    MicPreviewHandle(Idiom idiom, int tag);

    int tag() const { return micTag; }
    std::function<void()> onDoubleTap;

    void paint(juce::Graphics& g) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;

private:
    Idiom layoutIdiom;
    int micTag;
};
