#pragma once

#include "ui/amps/panels/FollowingAmpPanel.h"

#include <span>

// The panel of a two-input head whose "Mode" (parameter 0) is the combination of its two input switches
// (the instrument/microphone switch, parameter 6, and the single/bridge switch, parameter 7), shown by a
// main cable that slides to the input in use and by patch cables:
//   Mode  input  bridge  patch cable 1  patch cable 2  spare patch cable
//    0     on     off      hidden         hidden         shown
//    1     off    off      hidden         hidden         shown
//    2     off    on       shown          hidden         hidden
//    3     on     on       hidden         shown          hidden
// A switch touch or a report of either switch writes "Mode" and redraws the cables; a report of "Mode"
// alone moves nothing until the next refresh from the engine, which sets the switches from it. Main thread
// only.
class PatchCableAmpPanel final : public FollowingAmpPanel
{
public:
    static constexpr int mode = 0, inputSwitch = 6, bridgeSwitch = 7;
    // The main cable's x while the input switch is off and while it is on, in points.
    static constexpr int mainCableOffX = -56, mainCableOnX = 0;
    static constexpr const char* mainCableImage = "Calder57MainCable";
    static constexpr const char* patchCable1Image = "Calder57PatchCable1";
    static constexpr const char* patchCable2Image = "Calder57PatchCable2";
    static constexpr const char* spareCableImage = "Calder57SparePatchCable";
    static constexpr const char* switchOffImage = "ToggleOff";
    static constexpr const char* switchOnImage = "ToggleOn";

    using FollowingAmpPanel::FollowingAmpPanel;

    void loadView() override;

    juce::ImageComponent* mainCable = nullptr;
    juce::ImageComponent* patchCable1 = nullptr;
    juce::ImageComponent* patchCable2 = nullptr;
    juce::ImageComponent* nonUsedPatchCable = nullptr;

private:
    // The layout record keeps the two switches, which reach no sound of their own, off the front: the
    // panel adds them by the inputs.
    void addInputSwitch(int tag, float y);
    UXButton* switchWithTag(int tag) const;
    bool follows(int parameter) const override { return parameter == inputSwitch || parameter == bridgeSwitch; }
    // The switches from "Mode", then the cables.
    void refreshFromEngine() override;
    // "Mode" from the switches, then the cables.
    void redraw(int parameter) override;
    void updateCables();
};
