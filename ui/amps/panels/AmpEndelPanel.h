#pragma once

#include "ui/amps/panels/BodyAmpPanel.h"

#include <span>
#include <string>
#include <vector>

// What the two Endel heads share: knobs and switches that do not act in the current channel or mode are
// hidden, the maker's logo plate, and on a tablet a body lit while the amp plays and unlit while it is
// bypassed, cross-faded when the on/off switch is pressed and changed at once otherwise. Main thread only.
class AmpEndelPanel : public BodyAmpPanel
{
public:
    using BodyAmpPanel::BodyAmpPanel;

    static constexpr int bypassId = 11;

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    juce::ImageComponent* brandLogo = nullptr;

    virtual void adjustKnobsVisible() = 0;
    // The tablet's body for the on/off switch's state, cross-faded or not.
    void updateBackgroundImage(bool fade = false);
    void updateBackgroundAnimation() { updateBackgroundImage(true); }

protected:
    // The head's controls (the bypass among them), the switches whose change rearranges them, its tablet
    // bodies lit and unlit and its logo.
    struct Front
    {
        std::vector<PanelControl> controls;
        std::span<const int> rearranging;
        const char* litBody;
        const char* unlitBody;
        const char* logo;
    };
    virtual Front front() const = 0;
    // A switch's value is not 0.
    bool isOn(size_t outlet) const;
    bool rearranges(int parameter) const;
    void show(size_t knobOutlet, bool shown);
};
