/*
 * Builds the harmoniser's controls, fills them from the engine and writes the user's choices back.
 * Two members, `voice` and `scale`, hold the current choice: the handlers change them, write them
 * to the engine and then refresh the views that depend on them. The volume and pan knobs of the
 * three voices are stacked in two places, and only the picked voice's pair is visible. The
 * intervals are not cached, so each step and each label reads the engine afresh. loadView has to
 * run before the other steps, which use the controls it creates.
 */
#include "ui/stomps/panels/StompChoir.h"

#include "app/core/ProductInformation.h"
#include "tools/MusicMapper.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
constexpr int keySteps = 12;
constexpr int widestInterval = 7;
// The pan knobs stay centred and locked unless the edition's identifier names this.
constexpr const char* pannedEdition = "cantrel";

constexpr const char* intervalNames[] = {"Uni", "2nd", "3rd", "4th", "5th", "6th", "7th", "Oct"};

// The interval label's frame inside its enable switch, in reference points: below the switch's top.
constexpr float labelTop = 8.0f, labelHeight = 14.0f;

std::unique_ptr<UXButton> buttonWith(const std::string& image)
{
    auto made = std::make_unique<UXButton>();
    made->setImage(UXButton::State::normal, ImageStore::shared().imageNamed(image));
    return made;
}
} // namespace

StompChoir::StompChoir() : PedalStompPanel(modelIndex) {}

const char* StompChoir::textForVoiceInterval(int interval)
{
    // The bound must match the name table: 0 gives "Uni", 7 gives "Oct", and 8 or -1 gives null.
    // Callers pass the size of the interval without its sign.
    return interval >= 0 && interval <= widestInterval ? intervalNames[interval] : nullptr;
}

void StompChoir::loadView()
{
    addModelPanelImage();
    for (int id = 0; id <= mixId; ++id)
    {
        // The key knob is the trigger kind; setupKnobsConnections relies on that when it casts
        // this slot.
        UXKnob& made = id == keyId ? show(std::make_unique<UXKnobTrigger>()) : show(std::make_unique<UXKnob>());
        made.setTag(id);
        connect(made, &StompControllerBase::onKnob);
        // The slot equals the parameter id, so voice v finds its volume at v and its pan at voices
        // + v. For voice 2 these are slots 2 and 5.
        knob[size_t(id)] = &made;
    }
    for (int v = 0; v < voices; ++v)
    {
        const std::string name = "ChoirVoiceSelect" + std::to_string(v);
        // A select switch carries the voice number as its tag, not a parameter id. Those numbers
        // are also the ids of the volumes, so the switch has its own handler, which writes the
        // selector parameter.
        UXButton& select = show(PedalPanelParts::switchWith(v, name, name + "On"));
        // The reference capture refers to the button itself, not to the loop's local name, so it
        // stays good after the loop for as long as the button lives.
        select.onValueChanged = [this, &select] { onSelectVoice(select); };
        selects[size_t(v)] = &select;
        // An enable switch shows its lit image only: off, the label stands alone.
        UXButton& enable = show(PedalPanelParts::switchWith(firstEnableId + v, "", "ChoirVoiceEnableOn"));
        enable.onValueChanged = [this, &enable] { onBypassVoice(enable); };
        switches[size_t(v)] = &enable;
        auto label = std::make_unique<UXDigitLabel>();
        label->setDigitImagePrefix("white_fontsize17_digit_");
        intervals[size_t(v)] = &own(std::move(label));
        // The label is a child of the enable switch, so it moves with it and its bounds are
        // relative to it.
        enable.addAndMakeVisible(*intervals[size_t(v)]);
    }
    scaleName = &show(std::make_unique<UXDigitLabel>());
    scaleKey = &show(buttonWith("ChoirScaleButton"));
    scaleKey->onTouchUpInside = [this] { onKey(); };
    up = &show(buttonWith("ChoirArrowUp"));
    up->onTouchUpInside = [this] { onUpArrow(); };
    down = &show(buttonWith("ChoirArrowDown"));
    down->onTouchUpInside = [this] { onDownArrow(); };
    onOffSwitch = &show(PedalPanelParts::footswitch(bypassId));
    connect(*onOffSwitch, &StompControllerBase::onButton);
    onOffLed = &show(PedalPanelParts::lamp());
}

void StompChoir::setupKnobsConnections()
{
    // The cast is unchecked and holds only because loadView put a UXKnobTrigger in this slot.
    static_cast<UXKnobTrigger&>(*knob[keyId]).triggerValuesCount = keySteps;
    StompControllerBase::setupKnobsConnections();
}

void StompChoir::engineValuesToControls()
{
    scaleName->setDigitImagePrefix("fontsize22_digit_");
    StompControllerBase::engineValuesToControls();
    for (int v = 0; v < voices; ++v)
        voiceEnable(v).setValue(stateValue(engineValue(firstEnableId + v)));
    // Both members must be read before the calls below, which work from them and not from the
    // engine. The conversion to int drops any fraction, so 2.7 becomes 2.
    voice = int(engineValue(selectorId));
    scale = int(engineValue(scaleId));
    currentScaleChanged();
    updateVoiceSelectIcons();
    updateVolumePanKnobs();
    for (int v = 0; v < voices; ++v)
        updateIntervalLabel(v);
}

void StompChoir::updateIntervalLabel(int v)
{
    const int interval = int(engineValue(firstIntervalId + v));
    UXDigitLabel& label = *intervals[size_t(v)];
    const char* name = textForVoiceInterval(std::abs(interval));
    // The name comes from the size and the arrow from the sign: -3 shows "4th" with a down arrow,
    // 3 the same name with an up arrow, and 0 "Uni" with none.
    label.setText(name ? name : "");
    if (interval > 0) label.appendUpArrow();
    if (interval < 0) label.appendDownArrow();
}

void StompChoir::currentScaleChanged()
{
    // This also runs while the panel fills from the engine, so the scale just read is written back
    // as a whole number.
    write(scaleId, float(scale));
    const char* name = QN::ZRB::TK::MusicMapper::threeLetterScaleForIndex(scale);
    scaleName->setText(name ? name : "");
}

void StompChoir::onKey()
{
    // The remainder wraps the last scale to the first: 7 becomes 8 % 8 = 0.
    scale = (scale + 1) % scaleCount;
    currentScaleChanged();
}

void StompChoir::onUpArrow()
{
    stepInterval(1);
}

void StompChoir::onDownArrow()
{
    stepInterval(-1);
}

// Steps the picked voice's interval within -7 to 7.
void StompChoir::stepInterval(int by)
{
    // The voice can come straight from the engine, so it is checked before it is used to form a
    // parameter id and index a label.
    if (voice < 0 || voice >= voices) return;
    const int id = firstIntervalId + voice;
    const int interval = int(engineValue(id));
    // A step past either end is dropped, not wrapped: from 7 a step up would give 8, so nothing is
    // written and the label is redrawn unchanged.
    if (std::abs(interval + by) <= widestInterval) write(id, float(interval + by));
    updateIntervalLabel(voice);
}

void StompChoir::onSelectVoice(UXButton& sender)
{
    // A tap on the voice already picked writes nothing and refreshes nothing.
    if (sender.tag() == voice) return;
    voice = sender.tag();
    write(selectorId, float(voice));
    updateVoiceSelectIcons();
    updateVolumePanKnobs();
}

void StompChoir::onBypassVoice(UXButton& sender)
{
    // The tag of an enable switch is its parameter id, 9 to 11, so it can be written to directly.
    write(sender.tag(), sender.value());
}

void StompChoir::updateVoiceSelectIcons()
{
    for (UXButton* select : selects)
        select->setValue(select->tag() == voice ? 1.0f : 0.0f);
}

void StompChoir::updateVolumePanKnobs()
{
    // Only the visible pair is given values; a hidden pair catches up when its voice is picked.
    // For voice 1, knobs 1 and 4 show and the other four hide. A voice out of range leaves the
    // knobs as they are.
    if (voice >= 0 && voice < voices)
        for (int v = 0; v < voices; ++v)
            for (UXKnob* shown : {knob[size_t(v)], knob[size_t(voices + v)]})
            {
                shown->setVisible(v == voice);
                if (v == voice) shown->setValue(engineValue(shown->tag()));
            }
    // This follows the loop above because the lock must have the last word: the loop puts the
    // engine's pan on the knob, and the lines below replace it with the centre, 0.5, for all three
    // voices.
    if (ProductInformation::bundleIdentifier().value_or("").find(pannedEdition) != std::string::npos) return;
    for (int v = 0; v < voices; ++v)
    {
        UXKnob& pan = *knob[size_t(voices + v)];
        pan.setAlpha(0.99f);
        pan.setEnabled(false);
        pan.setValue(0.5f);
    }
}

void StompChoir::resized()
{
    StompControllerBase::resized();
    // A resize can come before loadView has made the controls; this pointer stands for all of
    // them.
    if (!scaleName) return;
    const float scaleBy = PedalPanelParts::scaleOf(*this);
    for (int v = 0; v < voices; ++v)
    {
        // The three columns are centred at 0.2, 0.5 and 0.8 of the width. The knobs below do not
        // use x, since the voices share one place for volume and one for pan.
        const float x = 0.2f + 0.3f * float(v);
        PedalPanelParts::place(*selects[size_t(v)], {x, 0.08f}, 44, 30);
        PedalPanelParts::place(*knob[size_t(v)], {0.16f, 0.27f}, 50, 50);
        PedalPanelParts::place(*knob[size_t(voices + v)], {0.39f, 0.27f}, 50, 50);
        UXButton& enable = voiceEnable(v);
        PedalPanelParts::place(enable, {x, 0.46f}, 60, 30);
        // The label spans its switch's width, and its top and height follow the panel's scale: at
        // a scale of 2 it starts at 16 and is 28 high.
        intervals[size_t(v)]->setBounds(0, juce::roundToInt(labelTop * scaleBy), enable.getWidth(),
                                        juce::roundToInt(labelHeight * scaleBy));
    }
    PedalPanelParts::place(*knob[keyId], {0.62f, 0.27f}, 50, 50);
    PedalPanelParts::place(*knob[mixId], {0.85f, 0.27f}, 50, 50);
    PedalPanelParts::place(*down, {0.16f, 0.6f}, 30, 30);
    PedalPanelParts::place(*up, {0.32f, 0.6f}, 30, 30);
    PedalPanelParts::place(*scaleName, {0.7f, 0.57f}, 90, 24);
    PedalPanelParts::place(*scaleKey, {0.7f, 0.65f}, 60, 30);
    PedalPanelParts::place(*onOffSwitch, {0.5f, 0.86f}, 50, 50);
    PedalPanelParts::place(*onOffLed, {0.5f, 0.74f}, 16, 16);
}
