/*
 * Draws bar numbers along a scrolling ruler and keeps a loop mark placed over the looped beats.
 * Beats become x positions by multiplying by beatWidth and adding offsetX, for the numbers and the
 * mark alike, so both scroll together. The setters for offset and loop range store their values
 * and go through update, while visibility and blinking act on the mark directly.
 */
#include "ui/studio/screens/drums/DrumsRuler.h"

#include <cmath>

namespace
{
constexpr int blinkFrameMs = 40;
} // namespace

DrumsRuler::DrumsRuler()
{
    setComponentID("DrumsRuler");
    loopMark.setComponentID("loopView");
    loopMark.setInterceptsMouseClicks(false, false);
    loopMark.setPaintingIsUnclipped(true);
    addAndMakeVisible(loopMark);
}

void DrumsRuler::setOffsetX(double x)
{
    offsetX = x;
    update();
}

void DrumsRuler::setLoopPosition(float startBeat, float endBeat)
{
    loopStartBeat = startBeat;
    loopEndBeat = endBeat;
    update();
}

void DrumsRuler::setLoopEnabled(bool on)
{
    loopMark.setVisible(on);
}

void DrumsRuler::setLoopBlinkEnabled(bool on)
{
    if (on)
    {
        // Blinking starts from a visible, opaque mark even if the loop was switched off; stopping
        // it leaves the mark opaque and does not hide it.
        loopMark.setAlpha(1.0f);
        loopMark.setVisible(true);
        blinkPhase = 0.0;
        startTimer(blinkFrameMs);
        return;
    }
    stopTimer();
    loopMark.setAlpha(1.0f);
}

void DrumsRuler::timerCallback()
{
    // Opaque to transparent in blinkSeconds and back, round and round.
    blinkPhase = std::fmod(blinkPhase + blinkFrameMs / 1000.0 / blinkSeconds, 2.0);
    loopMark.setAlpha(float(blinkPhase < 1.0 ? 1.0 - blinkPhase : blinkPhase - 1.0));
}

std::vector<DrumsRuler::BarNumber> DrumsRuler::barNumbers() const
{
    std::vector<BarNumber> numbers;
    const float width = float(getWidth()), step = float(beatWidth);
    int bar = 1;
    // The test on step keeps a zero beat width from looping forever. With a width of 400, beats of
    // 50 and an offset of -100, bars 1, 2 and 3 land at -100, 100 and 300; those left of the edge
    // are kept too.
    for (float x = float(offsetX), k = 0; x <= width && step > 0.0f; x += step, ++k)
        if (int(k) % 4 == 0) numbers.push_back({bar++, x});
    return numbers;
}

void DrumsRuler::update()
{
    // With beats of 50 and an offset of -100, a loop from 4 to 8 covers x from 100 to 300. An
    // empty or reversed range gives the mark no area, so nothing shows even while it is visible.
    if (loopEndBeat > loopStartBeat)
        loopMark.setBounds(juce::Rectangle<double>(beatWidth * loopStartBeat + offsetX, 0.0,
                                                   beatWidth * (loopEndBeat - loopStartBeat), getHeight())
                               .toNearestInt());
    else
        loopMark.setBounds({});
    repaint();
}

void DrumsRuler::paint(juce::Graphics& g)
{
    g.setFont(textFont);
    g.setColour(juce::Colours::white);
    // The text is placed by its baseline, so adding the ascent puts its top about one point below
    // the upper edge.
    for (const auto& number : barNumbers())
        g.drawSingleLineText(juce::String(number.bar), juce::roundToInt(number.x),
                             1 + juce::roundToInt(textFont.getAscent()));
}
