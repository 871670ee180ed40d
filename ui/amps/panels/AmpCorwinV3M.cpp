/*
 * Lays out a three-channel amp panel and redraws its pictures from engine values. loadView creates
 * the controls and files them under fixed outlet numbers, which updateGui then uses to set
 * selector states and, on a phone, to show one channel's controls at a time. Touches step a
 * selector or write a channel number; reported changes to the parameters that affect pictures come
 * back through updateGui. Body pictures depend on lights, colour and bypass together, and are
 * refreshed after a flip between front and back as well.
 */
#include "ui/amps/panels/AmpCorwinV3M.h"

#include "app/core/ModelFace.h"
#include "ui/amps/panels/CorwinThreeWaySwitch.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
// Each channel's gain, bass, mid, treble, presence and volume, and its EQ switch.
constexpr std::array<std::array<int, 6>, 3> channelKnobs{{{2, 4, 5, 6, 7, 8}, {10, 12, 13, 14, 15, 16},
                                                          {18, 20, 21, 22, 23, 24}}};
constexpr std::array<int, 3> eqxIds{3, 11, 19};
constexpr std::array<int, 3> driveModeIds{AmpCorwinV3M::driveMode1Id, AmpCorwinV3M::driveMode2Id,
                                          AmpCorwinV3M::driveMode3Id};
// The shared knobs: master, boost level, reverb.
constexpr int masterId = 28, boostLevelId = 26, reverbId = 29;
// Outlets of the channels' controls: their first knob, their EQ switch and their drive-mode selector.
constexpr std::array<size_t, 3> firstKnob{0, 9, 15}, eqxSwitch{3, 5, 7}, driveSwitch{2, 6, 8};
constexpr float knobSize = 0.042f, switchSize = 0.03f;

// A tablet puts the channels side by side; a phone puts them in one place, one shown at a time.
float channelX(int channel, int k)
{
    // On a tablet, channel 2's third knob (k = 2) sits at 0.08 + 0.54 + 0.08 = 0.70. A phone
    // ignores the channel, so the three sets overlap and updateGui must hide two of them.
    return ImageStore::shared().idiom() == Idiom::tablet ? 0.08f + 0.27f * float(channel) + 0.04f * float(k)
                                                         : 0.1f + 0.16f * float(k);
}
} // namespace

void AmpCorwinV3M::loadView()
{
    const bool tablet = isTablet();
    std::vector<PanelControl> controls;
    const auto knobsOf = [&](int c) {
        for (int k = 0; k < 6; ++k)
            controls.push_back({ParamId(channelKnobs[size_t(c)][size_t(k)]), ControlKind::knob, channelX(c, k),
                                tablet ? 0.4f : 0.35f, tablet ? knobSize : 0.12f});
    };
    // The order of these calls fixes the knob outlets: channel 0 takes 0 to 5, the shared knobs 6
    // to 8, channel 1 takes 9 to 14 and channel 2 takes 15 to 20. firstKnob depends on it.
    knobsOf(0);
    for (const int id : {masterId, boostLevelId, reverbId})
        controls.push_back({ParamId(id), ControlKind::knob, 0.9f, id == masterId ? 0.2f : id == boostLevelId ? 0.45f : 0.7f,
                            tablet ? knobSize : 0.1f});
    knobsOf(1);
    knobsOf(2);
    const float switchesY = tablet ? 0.7f : 0.62f;
    // Boost, the three EQ switches, lights and colour must stay in this order, because the
    // renumbering below picks them out by position.
    controls.push_back({ParamId(boostId), ControlKind::toggle, 0.82f, 0.45f, switchSize});
    for (int c = 0; c < 3; ++c)
        controls.push_back({ParamId(eqxIds[size_t(c)]), ControlKind::toggle, channelX(c, 1), switchesY, switchSize});
    for (const int id : {lightsId, colourId})
        controls.push_back({ParamId(id), ControlKind::toggle, id == lightsId ? 0.4f : 0.6f, 0.75f, 0.04f});
    controls.push_back({ParamId(bypassId), ControlKind::toggle, 0.95f, 0.85f, 0.04f});
    loadFront(std::move(controls), bypassId);
    addBody();
    panelBackground = tablet ? ampBody : &addPicture(0.5f, 0.9f, 1.0f, 0.15f);
    // The strip is added after the knobs, so it has to be moved behind them.
    if (!tablet) panelBackground->toBehind(knob[0]);

    // The outlets as the panel names them: the layout made boost, the EQ switches and the lights in order.
    const std::array<UXButton*, 6> made{switches[0], switches[1], switches[2], switches[3], switches[4], switches[5]};
    // The pointers are saved in made first because the new slots overlap the old ones: the first
    // EQ switch moves to slot 3, where the third one was.
    switches.fill(nullptr);
    switches[0] = &addSelector(powerSelectId, powerHandles, 0.82f, 0.7f, 0.05f);
    switches[1] = made[0];
    for (int c = 0; c < 3; ++c)
    {
        switches[eqxSwitch[size_t(c)]] = made[size_t(c + 1)];
        switches[driveSwitch[size_t(c)]] =
            &addSelector(driveModeIds[size_t(c)], driveHandles, channelX(c, 0), switchesY, 0.04f);
    }
    switches[9] = made[4];
    switches[10] = made[5];
    boostLED = &addPicture(0.82f, 0.33f, 0.02f, 0.02f);
    // A tablet has a button per channel and leaves switches[4] null; a phone has one push button
    // in that slot, with an LED for the channel.
    if (tablet)
        for (int c = 0; c < 3; ++c)
        {
            channelSwitch[size_t(c)] = &addButton(channelButtonImage, [this](UXButton& b) { onChannelSwitch(b); },
                                                  channelX(c, 5) + 0.04f, switchesY, 0.03f);
            channelSwitch[size_t(c)]->setTag(c);
        }
    else
    {
        auto& push = own(std::make_unique<CorwinMomentaryThreeWaySwitch>());
        push.setTag(channelId);
        // The three states share one picture, since the channel is shown by the LED and not by the
        // button.
        push.setImageNames({channelButtonOff, channelButtonOff, channelButtonOff});
        push.altImage = channelButtonOn;
        push.setInternalState(0);
        connect(push, &StompControllerBase::onButton);
        addAndMakeVisible(push);
        place(push, 0.8f, switchesY, 0.1f, 0.1f);
        switches[4] = &push;
        channelLED = &addPicture(0.8f, 0.08f, 0.05f, 0.05f);
    }
    backSwitch = &addButton(backButtonImage, [this](UXButton& b) { onBackSwitch(b); }, 0.95f, 0.1f, 0.035f);
    makeBack("", 0.95f, 0.1f, 0.035f);
    // Going through onFrontSwitch makes the return to the front refresh the bodies too.
    frontButton->onValueChanged = [this] { onFrontSwitch(*frontButton); };
    backPanelBackground = backImage;
    // The lights and colour switches belong to the back, and slots 9 and 10 must be filled before
    // this call.
    moveToBack({switches[9], switches[10]});
}

CorwinThreeWaySwitch& AmpCorwinV3M::addSelector(int tag, std::span<const char* const> pictures, float x, float y,
                                                float size)
{
    auto& made = own(std::make_unique<CorwinThreeWaySwitch>());
    made.setTag(tag);
    made.setImageNames({pictures.begin(), pictures.end()});
    made.setInternalState(0);
    connect(made, &StompControllerBase::onButton);
    addAndMakeVisible(made);
    // Selectors are taller than wide: a size of 0.05 gives a width of 0.03.
    place(made, x, y, size * 0.6f, size);
    return made;
}

void AmpCorwinV3M::engineValuesToControls()
{
    BodyAmpPanel::engineValuesToControls();
    updateGui();
}

void AmpCorwinV3M::onButton(UXButton& control)
{
    const int tag = control.tag();
    auto* selector = dynamic_cast<CorwinThreeWaySwitch*>(&control);
    if (!selector) return BodyAmpPanel::onButton(control);
    // The selector is stepped first, and its new state is what gets written. The power selector
    // runs the other way round from its parameter: state 0 writes 2, 1 writes 1 and 2 writes 0.
    // updateGui applies the same reversal when reading.
    selector->nextState();
    write(tag, float(tag == powerSelectId ? 2 - selector->internalState() : selector->internalState()));
}

void AmpCorwinV3M::onMidiGuiParameterChanged(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterChanged(parameterId);
    // A parameter that changes a picture or a selector state must be listed here; others are left
    // to the base.
    constexpr int redrawn[] = {channelId, driveMode1Id, driveMode2Id, driveMode3Id, boostId,
                               powerSelectId, bypassId, lightsId, colourId};
    if (std::ranges::find(redrawn, parameterId) != std::end(redrawn)) updateGui();
}

void AmpCorwinV3M::showAt(juce::ImageComponent* picture, std::string& shown, const std::string& name)
{
    // The name is recorded even when there is no picture to show it on.
    shown = name;
    if (picture) showPicture(*picture, name);
}

void AmpCorwinV3M::updateGui()
{
    const bool bypassed = wholeValue(bypassId) != 0;
    // Bypass darkens the boost LED without touching the boost parameter, so the LED returns with
    // the power.
    boostOn = wholeValue(boostId) != 0 && !bypassed;
    if (boostLED) showPicture(*boostLED, boostOn ? "RedLEDOn" : "RedLEDOff");
    // The clamp keeps an out-of-range channel from indexing past channelLeds.
    const int c = std::clamp(wholeValue(channelId), 0, 2);
    auto* push = dynamic_cast<CorwinThreeWaySwitch*>(switches[4]);
    if (push) push->setInternalState(c);
    if (!isTablet())
    {
        showAt(panelBackground, strip, c == 2 ? channel3ControlStrip : controlStrip);
        showAt(channelLED, led, channelLeds[size_t(c)] + std::string(bypassed ? "Off" : "On"));
    }
    updateBackground();
    if (auto* power = dynamic_cast<CorwinThreeWaySwitch*>(switches[0])) power->setInternalState(2 - wholeValue(powerSelectId));
    for (int ch = 0; ch < 3; ++ch)
        if (auto* drive = dynamic_cast<CorwinThreeWaySwitch*>(switches[driveSwitch[size_t(ch)]]))
            drive->setInternalState(wholeValue(driveModeIds[size_t(ch)]));
    // Past this point is the phone's one-channel view; a tablet keeps the three channels visible
    // side by side.
    if (isTablet()) return;
    for (int ch = 0; ch < 3; ++ch)
    {
        const bool shown = ch == c;
        // A channel's six knobs have consecutive outlets, so channel 1 covers 9 to 14.
        for (size_t k = firstKnob[size_t(ch)]; k < firstKnob[size_t(ch)] + 6; ++k)
            if (knob[k]) knob[k]->setVisible(shown);
        for (const size_t s : {eqxSwitch[size_t(ch)], driveSwitch[size_t(ch)]})
            if (switches[s]) switches[s]->setVisible(shown);
    }
}

const char* AmpCorwinV3M::bodyFor(const Bodies& bodies, float lights, float colour, float bypass)
{
    // Colour counts only when the lights are on and the amp is not bypassed; otherwise the plain
    // body is used. Lights 1, colour 1 and bypass 0 give purple.
    const bool lit = int(lights) != 0 && int(bypass) == 0;
    return !lit ? bodies.plain : int(colour) == 0 ? bodies.red : bodies.purple;
}

void AmpCorwinV3M::updateBackground()
{
    const bool bypassed = wholeValue(bypassId) != 0;
    if (isTablet())
    {
        showBody(bodyOf(frontBodies));
        frontName = bodyOf(frontBodies);
        showAt(backPanelBackground, backName, bodyOf(backBodies));
        // While bypassed no channel button is lit, though the channel value is kept.
        for (UXButton* button : channelSwitch)
            if (button) button->setValue(button->tag() == wholeValue(channelId) && !bypassed ? 1.0f : 0.0f);
        return;
    }
    // The phone's body is replaced only when its name differs, which spares a reload on unrelated
    // updates.
    if (bodyImageName() != bodyOf(phoneBodies)) showBody(bodyOf(phoneBodies));
    frontName = bodyImageName();
}

void AmpCorwinV3M::onChannelSwitch(UXButton& sender)
{
    // The tag set in loadView is the channel number; lighting the button is left to
    // updateBackground.
    write(channelId, float(sender.tag()));
}

void AmpCorwinV3M::onBackSwitch(UXButton& sender)
{
    showBack(sender);
    // The flip comes first, then the bodies are brought up to date with lights, colour and bypass.
    updateBackground();
}

void AmpCorwinV3M::onFrontSwitch(UXButton& sender)
{
    showFront(sender);
    updateBackground();
}
