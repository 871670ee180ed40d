/*
 * Connects the controls to the MetronomeManager, from which the shown state and tempo are read. A
 * handler writes to the manager and then calls updateUI, which brings the result back into the
 * switch, the boxes and the flash timer. This cannot loop, because the boxes' setValue does not
 * call onValueChanged and the switch is set without notification.
 */
#include "ui/tools/metronome/MetronomePanel.h"

#include "tools/MetronomeManager.h"

#include <cmath>

MetronomePanel::MetronomePanel()
{
    setComponentID("MetronomePanel");
    onOff.setClickingTogglesState(true);
    onOff.onClick = [this] { onOffPressed(); };
    tap.onClick = [this] { tapPressed(); };
    tenths.setMinValue(0);
    tenths.setMaxValue(9);
    whole.onValueChanged = [this] { tempoChanged(); };
    tenths.onValueChanged = [this] { tempoChanged(); };
    caption.setColour(juce::Label::textColourId, juce::Colours::lightgrey);
    caption.setJustificationType(juce::Justification::centred);
    for (juce::Component* part : std::initializer_list<juce::Component*>{&onOff, &tap, &whole, &tenths, &caption})
        addAndMakeVisible(part);
}

MetronomePanel::~MetronomePanel()
{
    stopTimer();
}

void MetronomePanel::setMetronomeManager(QN::ZRB::TK::MetronomeManager* manager)
{
    metronome = manager;
    updateUI();
}

void MetronomePanel::updateUI()
{
    if (!metronome) return;
    onOff.setToggleState(metronome->getState() == 1, juce::dontSendNotification);
    showTempo(metronome->getTempo());
    if (metronome->getState() == 1)
        startTimer(juce::roundToInt(metronome->blinkAnimationDuration() * 1000.0));
    else
        stopTimer();
}

void MetronomePanel::showTempo(float bpm)
{
    // Rounding to tenths before splitting carries over correctly: 99.96 becomes 1000 and shows 100
    // and 0, where splitting first would give 99 and ten tenths.
    const int tenthsOfBpm = juce::roundToInt(bpm * 10.0f);
    whole.setValue(tenthsOfBpm / 10);
    tenths.setValue(tenthsOfBpm % 10);
}

void MetronomePanel::onOffPressed()
{
    if (!metronome) return;
    // The button toggles before onClick runs, so this reads the new state.
    if (onOff.getToggleState())
    {
        metronome->resetFirstBeat();
        metronome->setState(1);
        // The timer first fires after a full interval, so the flash of the first beat is made
        // here.
        flash();
    }
    else
        metronome->setState(0);
    updateUI();
}

void MetronomePanel::tapPressed()
{
    if (!metronome || !metronome->tapTempoTap()) return;
    metronome->setTempo(metronome->tapTempoBpm());
    updateUI();
}

void MetronomePanel::tempoChanged()
{
    if (!metronome) return;
    metronome->setTempo(float(whole.value()) + float(tenths.value()) / 10.0f);
    updateUI();
}

void MetronomePanel::timerCallback()
{
    flash();
}

void MetronomePanel::flash()
{
    lit = true;
    repaint(light);
    flashEnd.start(flashMs, [this] {
        lit = false;
        repaint(light);
    });
}

void MetronomePanel::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xf01a1a1a));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 8.0f);
    g.setColour(lit ? juce::Colour(253, 164, 51) : juce::Colour(29, 28, 25));
    g.fillEllipse(light.toFloat());
}

void MetronomePanel::resized()
{
    auto area = getLocalBounds().reduced(8);
    auto top = area.removeFromTop(36);
    light = top.removeFromRight(36).reduced(8);
    onOff.setBounds(top.removeFromLeft(juce::jmin(140, top.getWidth() / 2)));
    tap.setBounds(top.removeFromRight(juce::jmin(90, top.getWidth())).reduced(4, 0));
    area.removeFromTop(8);
    caption.setBounds(area.removeFromBottom(20));
    // An area 284 wide and 120 high gives min(120, 134, 100) = 100; two boxes and their gap of 8
    // then take 208, centred.
    const int box = juce::jmin(area.getHeight(), area.getWidth() / 2 - 8, 100);
    whole.setBounds(area.withSizeKeepingCentre(box * 2 + 8, box).removeFromLeft(box));
    tenths.setBounds(whole.getBounds().translated(box + 8, 0));
}
