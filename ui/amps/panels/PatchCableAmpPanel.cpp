/*
 * Translates between the "Mode" value and a pair of switches in both directions. A refresh reads
 * the mode and sets the switches, while a followed switch change computes the mode and writes it;
 * both then call updateCables, which reads the switch and the mode again. The cables are used
 * unchecked, so loadView must come before either path.
 */
#include "ui/amps/panels/PatchCableAmpPanel.h"

#include "ui/amps/panels/AmpCable.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/stomps/ControlOfTag.h"

#include <algorithm>

#include <array>

namespace
{
// The switches and the patch cables of each "Mode": input, bridge, patch cable 1, patch cable 2, spare.
struct ModeLook
{
    // The rows of the table are filled by position, so a change in this order must be made there
    // too.
    bool input, bridge, patch1, patch2, spare;
};
// The index is the mode. The numbers redraw computes from the switches must match these rows, or a
// refresh would set the switches differently from the touch that wrote the mode.
constexpr std::array<ModeLook, 4> looks = {{
    {true, false, false, false, true},
    {false, false, false, false, true},
    {false, true, true, false, false},
    {true, true, false, true, false},
}};

// The cables' frames in the panel's points: the main cable from the inputs to the chassis, the patch cables
// between the inputs.
const juce::Rectangle<int> mainFrame{0, 236, 300, 70}, patch1Frame{40, 200, 110, 40}, patch2Frame{40, 244, 110, 40},
    spareFrame{160, 262, 110, 40};
// The input switches, by the inputs at the left of the front, when the layout record has none.
constexpr float inputSwitchX = 0.05f, inputSwitchY = 0.35f, bridgeSwitchY = 0.6f;
constexpr float switchWidth = 0.03f, switchHeight = 0.045f;
} // namespace

void PatchCableAmpPanel::addInputSwitch(int tag, float y)
{
    // A switch the layout already provides stays in use, and with no free outlet none is made.
    if (controlOfTag(switches, tag)) return;
    const auto free = std::ranges::find(switches, nullptr);
    if (free == switches.end()) return;
    auto& made = addView(std::make_unique<UXSwitch>());
    made.setTag(tag);
    made.setImage(UXButton::State::normal, ImageStore::shared().imageNamed(switchOffImage));
    made.setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed(switchOnImage));
    connect(made, &StompControllerBase::onButton);
    place(made, inputSwitchX, y, switchWidth, switchHeight);
    *free = &made;
}

void PatchCableAmpPanel::loadView()
{
    // The base goes first, because addInputSwitch looks at the outlets to see which switches exist
    // and which places are free.
    FilmStripAmpPanel::loadView();
    addInputSwitch(inputSwitch, inputSwitchY);
    addInputSwitch(bridgeSwitch, bridgeSwitchY);
    mainCable = &addView(makeAmpCable(mainCableImage, mainFrame));
    patchCable1 = &addView(makeAmpCable(patchCable1Image, patch1Frame));
    patchCable2 = &addView(makeAmpCable(patchCable2Image, patch2Frame));
    nonUsedPatchCable = &addView(makeAmpCable(spareCableImage, spareFrame));
}

UXButton* PatchCableAmpPanel::switchWithTag(int tag) const
{
    return controlOfTag(buttons, tag);
}

void PatchCableAmpPanel::refreshFromEngine()
{
    const int value = int(engineValue(mode));
    // A mode outside 0 to 3 has no row, so the switches stay as they were.
    if (value >= 0 && value < int(looks.size()))
    {
        if (UXButton* input = switchWithTag(inputSwitch)) input->setValue(looks[size_t(value)].input ? 1.0f : 0.0f);
        if (UXButton* bridge = switchWithTag(bridgeSwitch)) bridge->setValue(looks[size_t(value)].bridge ? 1.0f : 0.0f);
    }
    // Comes after the switches are set, since the main cable's place is taken from the input
    // switch.
    updateCables();
}

void PatchCableAmpPanel::redraw(int)
{
    const UXButton* input = switchWithTag(inputSwitch);
    const UXButton* bridge = switchWithTag(bridgeSwitch);
    // Both switches are needed to tell the mode; with one missing, nothing is written and only the
    // cables are redrawn.
    if (input && bridge)
    {
        const bool inputOn = input->value() != 0.0f;
        // Inverse of the table: bridge on with input off gives 2, and both off gives 1.
        write(mode, float(bridge->value() != 0.0f ? (inputOn ? 3 : 2) : (inputOn ? 0 : 1)));
    }
    // Must follow the write, because the patch cables are chosen from the engine's mode and not
    // from the switches.
    updateCables();
}

void PatchCableAmpPanel::updateCables()
{
    const UXButton* input = switchWithTag(inputSwitch);
    // The main cable follows the switch itself; a missing switch counts as off and puts the cable
    // at x -56.
    slideCableTo(*mainCable, input && input->value() != 0.0f ? mainCableOnX : mainCableOffX);
    const int value = int(engineValue(mode));
    // For a mode without a row the patch cables keep their last visibility, though the main cable
    // has already moved.
    if (value < 0 || value >= int(looks.size())) return;
    const ModeLook& look = looks[size_t(value)];
    patchCable1->setVisible(look.patch1);
    patchCable2->setVisible(look.patch2);
    nonUsedPatchCable->setVisible(look.spare);
}
