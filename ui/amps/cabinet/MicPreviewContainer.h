#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The floor in front of the speaker, seen from above, in which the preview's handles move: a ten-by-ten grid,
// a rounded border and the centre line. Main thread only.
class MicPreviewContainer final : public juce::Component
{
public:
    explicit MicPreviewContainer(Idiom idiom);
    void paint(juce::Graphics& g) override;

private:
    Idiom layoutIdiom;
};
