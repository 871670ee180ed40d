#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

// The FX button of a track, with three looks: effect off (normal), live rig (selected) and frozen. Its
// control state is the button's state (highlighted 1, selected 4) with the frozen bit added while it is
// frozen, and each state may have an image of its own; a state without one shows the image of the state
// without its highlight, then the frozen or the selected image, then the normal one. Without any image it
// draws itself. A click reaches `onClick`; the owner decides the new look. Main thread only.
class VN4FxButton final : public juce::Button
{
public:
    static constexpr int highlightedState = 1;
    static constexpr int selectedState = 4;
    static constexpr int frozenState = 0x10000;

    VN4FxButton();

    bool isSelected() const { return getToggleState(); }
    void setSelected(bool on);
    bool freezed() const { return frozen; }
    // Lays the button out again only when the flag changes, so that the image of the new state shows.
    void setFreezed(bool on);
    int state() const;

    void setImage(int state, NamedImage image);
    const NamedImage& imageForState(int state) const;
    // How many times the button was laid out for a new look.
    int layoutPasses() const { return layouts; }

protected:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    void relayout();

    bool frozen = false;
    int layouts = 0;
    std::map<int, NamedImage> images;
};
