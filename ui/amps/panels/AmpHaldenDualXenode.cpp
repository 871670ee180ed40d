/*
 * Places three channel rows and a back view from one table of positions per device, then keeps
 * them in step with the engine. Presses write a parameter and the update methods read it back, so
 * the write has to come before the refresh. A MIDI companion's change is first turned into a
 * position and written to the channel or mode parameter. The order of the knob and switch outlets,
 * fixed while loading, is what updateVisibleChannel counts on to find a channel's controls.
 */
#include "ui/amps/panels/AmpHaldenDualXenode.h"

#include "app/core/AppManager.h"
#include "app/storage/DeviceInfo.h"
#include "ui/amps/panels/HaldenThreeWaySwitch.h"
#include "ui/amps/panels/ThirdsPosition.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
constexpr int channels = 3, rowKnobs = 6;
// A channel's knobs, by their parameters' order in the model: gain, bass, mid, treble, presence, master,
// each a block of one per channel.
constexpr int knobTag(int channel, int knob)
{
    // Channels count from 0 here, so the bass (knob 1) of channel 3 is 1 * 3 + 2 = 5, and the ids
    // run from 0 to 17 without gaps.
    return knob * channels + channel;
}
// The channel 1 push switch and the back's supply, power-mode and pentode switches.
constexpr int pushParam = 19;
constexpr int backParams[] = {22, 23, 24};

// Where a device puts the panel's views: centres as fractions of the panel's width and height, sizes as
// fractions of its width. `rowY` is the height of the channels' rows (all one on a phone).
struct XenodeGeometry
{
    std::array<float, channels> rowY;
    float buttonX, buttonY, buttonSize, modeX, modeY, modeSize, knobX, knobStep, knobSize;
    float footX, footY, footSize, backX, backY, backSize;
    float switchesY, switchesX, switchesStep, switchSize;
    float valvesY, valvesWidth, valvesHeight;
};
constexpr XenodeGeometry tabletGeometry{{0.22f, 0.5f, 0.78f}, 0.05f, 0, 0.035f, 0.11f, 0, 0.03f, 0.2f, 0.08f, 0.055f,
                                        0.9f, 0.62f, 0.07f, 0.9f, 0.2f, 0.04f, 0.8f, 0.3f, 0.15f, 0.04f,
                                        0.38f, 0.5f, 0.12f};
constexpr XenodeGeometry phoneGeometry{{0.4f, 0.4f, 0.4f}, 0.2f, 0.78f, 0.1f, 0.4f, 0.78f, 0.09f, 0.1f, 0.16f, 0.13f,
                                       0.8f, 0.78f, 0.14f, 0.62f, 0.78f, 0.08f, 0.8f, 0.2f, 0.2f, 0.1f,
                                       0.4f, 0.8f, 0.25f};
constexpr float labelY = 0.12f, labelWidth = 0.4f, labelHeight = 0.08f;

const XenodeGeometry& geometry()
{
    return ImageStore::shared().idiom() == Idiom::tablet ? tabletGeometry : phoneGeometry;
}

// A row's controls stand at the row's height on a tablet and below the knobs on a phone.
float besideRow(float fixedY, float rowY)
{
    // 0 marks "no fixed height" and so cannot serve as a real position: the tablet's modeY of 0
    // gives channel 1 its row's 0.22, while the phone's 0.78 wins over the row's 0.4.
    return fixedY != 0.0f ? fixedY : rowY;
}
} // namespace

std::string AmpHaldenDualXenode::pictureFor(const ValvePictures& pictures)
{
    if (ImageStore::shared().idiom() == Idiom::tablet) return pictures.tablet;
    return QNUEDeviceInfo::isiPhone4ScreenSize() ? pictures.smallPhone : pictures.phone;
}

std::string AmpHaldenDualXenode::L6ValvesImageName() const
{
    return pictureFor(l6Valves);
}

std::string AmpHaldenDualXenode::EL34ValvesImageName() const
{
    return pictureFor(el34Valves);
}

std::vector<PanelControl> AmpHaldenDualXenode::layout() const
{
    const XenodeGeometry& at = geometry();
    std::vector<PanelControl> controls;
    // The last channel goes first, so the first six knobs are channel 3's, with tags 2, 5, 8, 11,
    // 14 and 17.
    for (int channel = channels - 1; channel >= 0; --channel)
        for (int k = 0; k < rowKnobs; ++k)
            controls.push_back({ParamId(knobTag(channel, k)), ControlKind::knob, at.knobX + float(k) * at.knobStep,
                                at.rowY[size_t(channel)], at.knobSize});
    controls.push_back({ParamId(pushParam), ControlKind::toggle, at.modeX, besideRow(at.modeY, at.rowY[0]), at.modeSize});
    for (size_t s = 0; s < std::size(backParams); ++s)
        controls.push_back({ParamId(backParams[s]), ControlKind::toggle, at.switchesX + float(s) * at.switchesStep,
                            at.switchesY, at.switchSize});
    controls.push_back({ParamId(bypassParam()), ControlKind::toggle, at.footX, at.footY, at.footSize});
    return controls;
}

void AmpHaldenDualXenode::loadView()
{
    const XenodeGeometry& at = geometry();
    loadFront(layout(), bypassParam());
    // The layout's switches, in order: push, then the back's; the mode switches go in front of them.
    const std::array<UXButton*, 4> made{switches[0], switches[1], switches[2], switches[3]};
    // The copy above must be taken before these slots are overwritten, or the push and supply
    // switches would be lost. Afterwards slots 0, 1 and 2 belong to channels 3, 2 and 1, and slots
    // 3 to 5 to the back.
    switches[0] = &addModeSwitch(mode2Param(), at.modeX, besideRow(at.modeY, at.rowY[2]), at.modeSize);
    switches[1] = &addModeSwitch(mode1Param(), at.modeX, besideRow(at.modeY, at.rowY[1]), at.modeSize);
    std::ranges::copy(made, switches.begin() + 2);

    for (int c = 0; c < channels; ++c)
    {
        channelButton[size_t(c)] = &addButton(channelButtonImage, [this](UXButton& b) { channelPressed(b); },
                                              at.buttonX, besideRow(at.buttonY, at.rowY[size_t(c)]), at.buttonSize);
        // The tag is the channel's number from 0, which channelPressed writes and
        // setChannelButtons compares.
        channelButton[size_t(c)]->setTag(c);
    }
    backButton = &addButton(backButtonImage, [this](UXButton& b) { backPressed(b); }, at.backX, at.backY, at.backSize);
    if (!isTablet()) channelLabelsImage = &addPicture(0.5f, labelY, labelWidth, labelHeight);

    makeBack(backPicture, at.backX, at.backY, at.backSize);
    valvesImage = &addPicture(0.5f, at.valvesY, at.valvesWidth, at.valvesHeight, backView);
    moveToBack({switches[3], switches[4], switches[5]});
}

HaldenThreeWaySwitch& AmpHaldenDualXenode::addModeSwitch(int tag, float x, float y, float size)
{
    auto& made = own(std::make_unique<HaldenThreeWaySwitch>());
    made.setTag(tag);
    connect(made, &StompControllerBase::onButton);
    addAndMakeVisible(made);
    place(made, x, y, size * 2.0f / 3.0f, size);
    return made;
}

int AmpHaldenDualXenode::channel() const
{
    return wholeValue(channelParam());
}

void AmpHaldenDualXenode::setChannelButtons(int selected)
{
    for (UXButton* button : channelButton)
        if (button) button->setValue(button->tag() == selected ? 1.0f : 0.0f);
}

void AmpHaldenDualXenode::engineValuesToControls()
{
    BodyAmpPanel::engineValuesToControls();
    setChannelButtons(channel());
    updateThreeWaySwitches();
    updateValvesImage();
    updateVisibleChannel();
}

void AmpHaldenDualXenode::onButton(UXButton& control)
{
    const int tag = control.tag();
    if (tag == mode1Param() || tag == mode2Param())
    {
        // The switch steps itself and its new state is what gets written; the return keeps the
        // base from handling the same press.
        if (auto* flip = dynamic_cast<HaldenThreeWaySwitch*>(&control))
        {
            flip->nextState();
            write(tag, float(flip->internalState()));
        }
        return;
    }
    BodyAmpPanel::onButton(control);
    if (tag == pentodeParam()) updateValvesImage();
}

void AmpHaldenDualXenode::onHoldTimeOut(UXButton& control)
{
    const int tag = control.tag();
    if (tag != mode1Param() && tag != mode2Param()) return BodyAmpPanel::onHoldTimeOut(control);
    // Learning starts for the continuous companion, not for the switch's own tag, and a hold while
    // a learn is running does nothing.
    Controllers& midi = midiManager();
    if (!midi.midiLearnActive())
        midi.midiLearnStartSection(::index(engineSection()), tag == mode1Param() ? mode1MidiParam() : mode2MidiParam());
}

void AmpHaldenDualXenode::onMidiGuiParameterChanged(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterChanged(parameterId);
    // Built on each call because the ids are virtual and a sibling head may give others. A
    // companion's change is only written on; the views are refreshed in the branches for the
    // channel and mode parameters themselves.
    const std::array<std::pair<int, int>, 3> companions{
        {{mode1MidiParam(), mode1Param()}, {mode2MidiParam(), mode2Param()}, {channelMidiParam(), channelParam()}}};
    const auto companion = std::ranges::find(companions, parameterId, &std::pair<int, int>::first);
    if (parameterId == pentodeParam() || parameterId == bypassParam())
        updateValvesImage();
    else if (companion != companions.end())
        write(companion->second, float(thirdsPosition(engineValue(parameterId))));
    else if (parameterId == channelParam())
        updateVisibleChannel();
    else if (parameterId == mode1Param() || parameterId == mode2Param())
        updateThreeWaySwitches();
}

void AmpHaldenDualXenode::onMidiGuiParameterAutomated(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterAutomated(parameterId);
    // The mode switches are tagged with the mode ids, not the companions' ids, so a companion's
    // tint is handed to them here.
    if (parameterId == mode1MidiParam() && switches[1]) tint(*switches[1], parameterId);
    if (parameterId == mode2MidiParam() && switches[0]) tint(*switches[0], parameterId);
}

void AmpHaldenDualXenode::updateThreeWaySwitches()
{
    if (auto* mode1 = dynamic_cast<HaldenThreeWaySwitch*>(switches[1])) mode1->setInternalState(wholeValue(mode1Param()));
    if (auto* mode2 = dynamic_cast<HaldenThreeWaySwitch*>(switches[0])) mode2->setInternalState(wholeValue(mode2Param()));
}

void AmpHaldenDualXenode::updateValvesImage()
{
    const std::string base = wholeValue(pentodeParam()) != 0 ? EL34ValvesImageName() : L6ValvesImageName();
    // With the pentode parameter at 1 and the bypass at 0, a tablet shows
    // HaldenDualXenodeEL34_4x2On; any pentode value but 0 picks the EL34 picture.
    valvesName = base + (wholeValue(bypassParam()) != 0 ? "Off" : "On");
    if (valvesImage && !base.empty()) showPicture(*valvesImage, valvesName);
}

void AmpHaldenDualXenode::updateVisibleChannel()
{
    const int c = channel();
    if (isTablet()) return setChannelButtons(c);
    // Channel k's controls: its knobs (channel 3 from knob0), its channel button and its switch.
    for (int k = 0; k < channels; ++k)
    {
        const bool shown = k == c;
        // Counts back through the order layout() made: k = 0 starts at (3 - 1 - 0) * 6 = 12 and k
        // = 2 at 0. The switch slots below run the same way, as 2 - k.
        const int firstKnob = (channels - 1 - k) * rowKnobs;
        for (int i = firstKnob; i < firstKnob + rowKnobs; ++i)
            if (knob[size_t(i)]) knob[size_t(i)]->setVisible(shown);
        // The phone stacks the three channel buttons on one spot, so only the current channel's
        // may be visible.
        if (channelButton[size_t(k)]) channelButton[size_t(k)]->setVisible(shown);
        if (UXButton* rowSwitch = switches[size_t(channels - 1 - k)]) rowSwitch->setVisible(shown);
    }
    if (channelLabelsImage) showPicture(*channelLabelsImage, channelLabelFormat + std::to_string(c + 1));
}

void AmpHaldenDualXenode::channelPressed(UXButton& sender)
{
    // On a phone the button pressed is the current channel's, so its tag is stepped on: 0 to 1, 1
    // to 2, and 2 back to 0. On a tablet the tag is the choice itself.
    if (isTablet())
    {
        setChannelButtons(sender.tag());
        write(channelParam(), float(sender.tag()));
    }
    else
        write(channelParam(), sender.tag() > 1 ? 0.0f : float(sender.tag() + 1));
    updateVisibleChannel();
}

void AmpHaldenDualXenode::backPressed(UXButton& sender)
{
    showBack(sender);
    // onButton refreshes the valves only for the pentode switch, so this picks up a bypass
    // switched while the front was showing.
    updateValvesImage();
}
