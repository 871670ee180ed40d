#pragma once

#include "ui/kit/SectionButton.h"

#include <string>

// A button of the studio's bars: a section button that looks dimmed while it is disabled (undo with
// nothing to undo, clone with no tile selected), and writes its title, when it has one, over its image.
class StudioBarButton final : public SectionButton
{
public:
    // No title until one is given: a section button starts with its image's name as its text.
    StudioBarButton(const std::string& imageName, int tag) : SectionButton(imageName, tag) { setButtonText({}); }
    static constexpr float disabledOpacity = 0.35f;

protected:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};
