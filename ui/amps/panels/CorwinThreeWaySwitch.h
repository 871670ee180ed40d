#pragma once

#include "ui/amps/panels/PictureCycleSwitch.h"

// The Corwin head's selectors: a picture per position, one position after the other and back to the first
// after the last. New pictures show from the next position change. Main thread only.
class CorwinThreeWaySwitch : public PictureCycleSwitch
{
public:
    void nextState() override;
    void setImageNames(std::vector<std::string> imageNames) { names = std::move(imageNames); }
};

// The phone's channel push button: a Corwin selector that shows its alternative picture while it is held,
// so a position change made under the finger shows lit until release.
class CorwinMomentaryThreeWaySwitch final : public CorwinThreeWaySwitch
{
public:
    void setInternalState(int position) override;
    bool isPressed = false;
    std::string altImage;

protected:
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
};
