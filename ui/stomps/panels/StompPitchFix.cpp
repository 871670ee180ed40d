/*
 * Connects the strength and scale knobs and a row of key buttons to the engine, and feeds a meter
 * from a polling timer. `viewDidLoad` creates the timer link, `followBypass` pauses or resumes it,
 * and `removeObservers` or the destructor destroys it. Key presses and refreshes share one path:
 * `onKey` updates `key` through `setCurrentKey`, then `updateKeyButtons` turns off the buttons
 * that no longer match. The views are made in `loadView` and used unchecked by the refresh, the
 * bypass handling and the polling, so it must run first.
 */
#include "ui/stomps/panels/StompPitchFix.h"

#include "app/core/AppManager.h"
#include "tools/MusicMapper.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXBarLevel.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <cmath>
#include <string>

namespace
{
constexpr int pollsPerSecond = 120;
// The meter's range to either side of no correction, in cents: half a semitone.
constexpr float widestCorrection = 50.0f;
constexpr int modeSteps = 3, scaleSteps = 8;
constexpr const char* modeNames[] = {"SOFT", "MEDIUM", "HARD"};
} // namespace

// The meter's display link: a repeating timer on the message thread, paused while the effect is bypassed.
class StompPitchFix::CorrectionLink : private juce::Timer
{
public:
    // Polling starts with construction; a bypassed panel needs a `pause` afterwards.
    explicit CorrectionLink(StompPitchFix& panel) : owner(panel) { resume(); }
    ~CorrectionLink() override { stopTimer(); }

    void pause() { stopTimer(); }
    void resume() { startTimerHz(pollsPerSecond); }
    bool runs() const { return isTimerRunning(); }

private:
    void timerCallback() override { owner.updateCorrectionLevel(); }

    // The panel owns this link, so the reference stays valid for the link's life.
    StompPitchFix& owner;
};

StompPitchFix::StompPitchFix() : PedalStompPanel(modelIndex) {}

StompPitchFix::~StompPitchFix()
{
    stopLink();
}

int StompPitchFix::segmentsForCorrection(float cents)
{
    // The range from -50 to 50 is mapped to 0 to 1 and then to segments: 25 cents give 0.75 and
    // segment 9. A value beyond the range is held at the end, so 80 cents give 12 rather than 16.
    const float share = (cents + widestCorrection) / (2.0f * widestCorrection);
    return juce::jlimit(0, meterSteps, int(std::round(share * float(meterSteps))));
}

bool StompPitchFix::hasCorrectionLink() const
{
    return link != nullptr;
}

bool StompPitchFix::correctionLinkRuns() const
{
    return link && link->runs();
}

void StompPitchFix::viewDidLoad()
{
    startLink();
    // Reset before the base's step, so that a key read from the engine during that step would not
    // be lost.
    key = 0;
    PedalStompPanel::viewDidLoad();
}

void StompPitchFix::loadView()
{
    addModelPanelImage();
    for (const auto& [id, steps] : {std::pair{modeId, modeSteps}, std::pair{scaleId, scaleSteps}})
    {
        UXNotifierTrigger& made = show(std::make_unique<UXNotifierTrigger>());
        made.setTag(id);
        made.triggerValuesCount = steps;
        connect(made, &StompControllerBase::onKnob);
        // The parameter id doubles as the index into `knob`, which later lookups rely on.
        knob[size_t(id)] = &made;
    }
    for (int k = 0; k < keyCount; ++k)
    {
        const std::string name = "PitchFixKey" + std::to_string(k);
        UXButton& made = show(PedalPanelParts::switchWith(firstKeyTag + k, name, name + "On"));
        // Keys call `onKey` directly: what gets stored is the key's index, not the button's own on
        // or off value.
        made.onValueChanged = [this, &made] { onKey(made); };
        keyButtons[size_t(k)] = &made;
    }
    auto level = std::make_unique<UXBarLevel>();
    level->setLevelImages(ImageStore::shared().imageNamed("PitchFixMeterStep"),
                          ImageStore::shared().imageNamed("PitchFixMeterStrip"));
    level->prefersIntegerControlValues = true;
    level->setInterceptsMouseClicks(false, false);
    meter = &show(std::move(level));
    // Shows the middle segment, 6, until the first poll.
    meter->setValue(float(segmentsForCorrection(0.0f)));
    modeName = &show(std::make_unique<UXDigitLabel>());
    scaleName = &show(std::make_unique<UXDigitLabel>());
    onOffSwitch = &show(PedalPanelParts::footswitch(bypassId));
    connect(*onOffSwitch, &StompControllerBase::onButton);
    onOffLed = &show(PedalPanelParts::lamp());
}

void StompPitchFix::setupKnobsConnections()
{
    // The cast holds because `loadView` makes both knobs as `UXNotifierTrigger`; another type
    // there would make it undefined behaviour.
    for (const int id : {modeId, scaleId})
        static_cast<UXNotifierTrigger&>(*knob[size_t(id)]).passKnobValue = [this](UXKnobTrigger& k) { updateLEDs(k); };
    StompControllerBase::setupKnobsConnections();
}

void StompPitchFix::engineValuesToControls()
{
    modeName->setDigitImagePrefix("fontsize22_digit_");
    scaleName->setDigitImagePrefix("fontsize22_digit_");
    StompControllerBase::engineValuesToControls();
    // The engine's key is held to 0 to 11 before it is used as an index: 14 lights the last key.
    UXButton& lit = *keyButtons[size_t(juce::jlimit(0, keyCount - 1, int(engineValue(keyId))))];
    lit.setValue(1.0f);
    // Takes the same path as a press. The button is on, so the scale is left alone, and the key is
    // written if it differs from `key`.
    onKey(lit);
    followBypass();
}

void StompPitchFix::removeObservers()
{
    StompControllerBase::removeObservers();
    stopLink();
}

void StompPitchFix::startLink()
{
    // The old link goes first, so two timers never poll the same meter.
    stopLink();
    link = std::make_unique<CorrectionLink>(*this);
}

void StompPitchFix::stopLink()
{
    link.reset();
}

// Bypassed, the meter hides and its polling pauses; on, both come back.
void StompPitchFix::followBypass()
{
    const bool bypassed = onOffSwitch->value() != 0.0f;
    // After `removeObservers` there is no link, so a later bypass change moves the meter's
    // visibility but cannot restart the polling.
    if (link)
    {
        if (bypassed)
            link->pause();
        else
            link->resume();
    }
    meter->setVisible(!bypassed);
}

void StompPitchFix::onButton(UXButton& control)
{
    StompControllerBase::onButton(control);
    // `front()` is undefined on an empty list, hence the check before it.
    if (!buttons.empty() && &control == buttons.front()) followBypass();
}

void StompPitchFix::onMidiGuiParameterChanged(int parameter)
{
    StompControllerBase::onMidiGuiParameterChanged(parameter);
    if (parameter == bypassId) followBypass();
}

void StompPitchFix::updateCorrectionLevel()
{
    const float cents = modelParametersDelegate().section(engineSection()).runtimeValue(0);
    meter->setValue(float(segmentsForCorrection(cents)));
}

void StompPitchFix::onKey(UXButton& keyButton)
{
    // The button has already changed when this runs: a value of 0 means the lit key was pressed
    // again. A button just turned on selects its index, so tag 27 gives key 7.
    if (keyButton.value() == 0.0f)
        setCurrentKey(0, true);
    else
        setCurrentKey(keyButton.tag() - firstKeyTag, false);
    updateKeyButtons();
}

void StompPitchFix::setCurrentKey(int newKey, bool forceChromatic)
{
    // An unchanged key is not written again, which spares the engine a write on a refresh.
    if (newKey != key)
    {
        key = newKey;
        write(keyId, float(key));
    }
    // Reached even when the key did not change: unlighting C, key 0, still has to reset the scale.
    // The parameter and its knob are both set, so that they agree.
    if (!forceChromatic) return;
    write(scaleId, 0.0f);
    knob[scaleId]->setValue(0.0f);
}

void StompPitchFix::updateKeyButtons()
{
    // Buttons are turned off here but never on. After the lit key is cleared, `key` is 0 and yet C
    // stays dark.
    for (UXButton* keyButton : keyButtons)
        if (keyButton->value() != 0.0f) keyButton->setValue(keyButton->tag() == key + firstKeyTag ? 1.0f : 0.0f);
}

void StompPitchFix::updateLEDs(UXKnobTrigger& knobShown)
{
    // The knob's 0 to 1 range becomes a step index: with three modes, 0.5 gives 1, MEDIUM; with
    // eight scales, 0.43 gives 3.01 and so index 3.
    const int at = int(std::round(knobShown.value() * float(knobShown.triggerValuesCount - 1)));
    if (knobShown.tag() == scaleId)
    {
        const char* name = QN::ZRB::TK::MusicMapper::shortScaleForIndex(at);
        // A null name would not do as text, so the label is emptied instead.
        scaleName->setText(name ? name : "");
    }
    if (knobShown.tag() == modeId) modeName->setText(at >= 0 && at < modeSteps ? modeNames[at] : "");
}

void StompPitchFix::resized()
{
    StompControllerBase::resized();
    // A resize can come before `loadView` has made the meter and the other views.
    if (!meter) return;
    PedalPanelParts::place(*modeName, {0.27f, 0.06f}, 110, 22);
    PedalPanelParts::place(*scaleName, {0.73f, 0.06f}, 110, 22);
    PedalPanelParts::place(*knob[modeId], {0.27f, 0.19f}, 60, 60);
    PedalPanelParts::place(*knob[scaleId], {0.73f, 0.19f}, 60, 60);
    // The meter keeps its size: its steps are its width in steps of the step image.
    meter->setBounds(PedalPanelParts::centred({float(getWidth()) * 0.5f, float(getHeight()) * 0.34f}, 156, 16, 1.0f));
    for (int k = 0; k < keyCount; ++k)
    {
        // Two rows of six, each key centred in a sixth of the middle 80 percent of the width. Key
        // 8 is column 2 of the lower row: 0.1 + 0.8 * 2.5 / 6, about 0.433.
        const float x = 0.1f + 0.8f * (float(k % 6) + 0.5f) / 6.0f;
        PedalPanelParts::place(*keyButtons[size_t(k)], {x, k < 6 ? 0.46f : 0.56f}, 34, 34);
    }
    PedalPanelParts::place(*onOffLed, {0.5f, 0.7f}, 16, 16);
    PedalPanelParts::place(*onOffSwitch, {0.5f, 0.85f}, 50, 50);
}
