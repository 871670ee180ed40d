#pragma once

#include "ui/studio/screens/drums/DrumsArcButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

// The buttons on the ring of the drum screen's mix strip: arc buttons that never drag, report touch-down
// and touch-up only, always show their status as the pressed look, and carry a fixed title, colours and
// place: 30 degrees of the ring between radii 85 and 141 points (69 and 113 on the 3.5-inch phone). The plain
// mix button has no title. Main thread only.
class VNMixButton : public DrumsArcButton
{
public:
    static constexpr float arcSize = 30.0f;

    explicit VNMixButton(bool smallPhoneScreen = false);

    void applyStatus() override;
    // The label's title; none for the plain button.
    virtual void updateButtonTitle() { setLabelText(std::nullopt); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void touchesCancelled() override {}

protected:
    // The released and pressed fill and stroke of the solo and mute buttons, with their glows.
    void setLooks(juce::Colour released, juce::Colour pressed, juce::Colour shadow1, juce::Colour shadow2);
};

class VNMixExportButton final : public VNMixButton
{
public:
    explicit VNMixExportButton(bool smallPhoneScreen = false);
    void updateButtonTitle() override { setLabelText("EXPORT"); }
};

class VNMixSoloButton final : public VNMixButton
{
public:
    explicit VNMixSoloButton(bool smallPhoneScreen = false);
    void updateButtonTitle() override { setLabelText("SOLO"); }
};

class VNMixMuteButton final : public VNMixButton
{
public:
    explicit VNMixMuteButton(bool smallPhoneScreen = false);
    void updateButtonTitle() override { setLabelText("MUTE"); }
};

// The button that chooses what the mix slider controls: each touch steps VOLUME, SEND 1, SEND 2 and round
// again, before the owner hears of the touch.
class VNMixFxButton final : public VNMixButton
{
public:
    explicit VNMixFxButton(bool smallPhoneScreen = false);

    const std::vector<juce::String>& fxList() const { return list; }
    const std::map<juce::String, int>& fxDictionary() const { return dictionary; }
    // 0, 1 or 2; any other selects 0.
    void setSelectedFx(int fx);
    int getSelectedFx() const { return fxIndex; }
    void updateButtonTitle() override;

    void mouseDown(const juce::MouseEvent& event) override;

private:
    std::vector<juce::String> list{"VOLUME", "SEND 1", "SEND 2"};
    std::map<juce::String, int> dictionary{{"VOLUME", 0}, {"SEND 1", 1}, {"SEND 2", 2}};
    int fxIndex = 0;
};
