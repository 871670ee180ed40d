/*
 * Draws a cassette whose hubs turn with a tape time kept in `travel`. A timer tick or a call to
 * setPosition changes that time and hands it to applyTapeRotationForSeconds, which derives both
 * angles and asks for a repaint. Painting goes in layers: the body first, the tape packs as child
 * components, then the hubs over them.
 */
#include "ui/studio/screens/recorder/TapeCassetteView.h"

#include "ui/studio/screens/strips/StripImageNames.h"

namespace
{
constexpr float packDiameter = 0.5f;
constexpr const char* cassetteImage = "RecorderCassette";
constexpr const char* hubImage = "RecorderReelHub";
constexpr const char* tapeImage = "RecorderTapePack";
} // namespace

TapeCassetteView::TapeCassetteView()
    : body(StripImageNames::named(cassetteImage).image), hub(StripImageNames::named(hubImage).image)
{
    setComponentID("TapeCassetteView");
    for (auto* pack : {&tape1, &tape2})
    {
        pack->setImage(StripImageNames::named(tapeImage).image);
        pack->applyDiameter(packDiameter);
        addAndMakeVisible(pack);
    }
    applyTapeRotationForSeconds(0.0f);
}

TapeCassetteView::~TapeCassetteView()
{
    stopTimer();
}

void TapeCassetteView::applyTapeRotationForSeconds(float seconds)
{
    // One second of tape gives -169.2 degrees for the first hub and -69.2 for the second. `travel`
    // is left alone, so a direct call does not move the running clock.
    rotor1 = rotorDegrees(seconds);
    rotor2 = rotor1 + secondReelLead;
    repaint();
}

void TapeCassetteView::setPosition(float seconds, bool)
{
    travel = seconds;
    applyTapeRotationForSeconds(travel);
}

void TapeCassetteView::enableTimer(bool on)
{
    // A call while the timer runs is dropped, so it cannot restart the 40 ms interval.
    if (!on)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(juce::roundToInt(tick * 1000.0f));
}

void TapeCassetteView::playTick()
{
    // Time is counted in callbacks, not by the wall clock: each adds 0.04 s, or 6.768 degrees, so
    // a late one slows the reels instead of making them jump.
    travel += tick;
    applyTapeRotationForSeconds(travel);
}

// The reels' squares: a third of the width each, centred at a quarter and three quarters across.
juce::Rectangle<float> TapeCassetteView::reelArea(int reel) const
{
    const float w = float(getWidth()), h = float(getHeight());
    // A view of 300 by 150 gets min(100, 90) = 90, with centres at x 90 and 210.
    const float side = std::min(w / 3.0f, h * 0.6f);
    return juce::Rectangle<float>(side, side).withCentre({w * (reel == 0 ? 0.3f : 0.7f), h * 0.45f});
}

void TapeCassetteView::resized()
{
    tape1.setBounds(reelArea(0).toNearestInt());
    tape2.setBounds(reelArea(1).toNearestInt());
}

void TapeCassetteView::paint(juce::Graphics& g)
{
    if (body.isValid())
        g.drawImage(body, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll(juce::Colour(0xff2b2b2e));
}

// The hubs over the tape packs, each turned about its centre.
void TapeCassetteView::paintOverChildren(juce::Graphics& g)
{
    for (int reel = 0; reel < 2; ++reel)
    {
        const auto area = reelArea(reel).reduced(reelArea(reel).getWidth() * 0.3f);
        const float radians = juce::degreesToRadians(reel == 0 ? rotor1 : rotor2);
        const auto turn = juce::AffineTransform::rotation(radians, area.getCentreX(), area.getCentreY());
        if (hub.isValid())
        {
            // Undoes the rotation at the end of each pass; otherwise the second hub would also be
            // turned by the first one's angle.
            juce::Graphics::ScopedSaveState state(g);
            g.addTransform(turn);
            g.drawImage(hub, area, juce::RectanglePlacement::stretchToFit);
            continue;
        }
        g.setColour(juce::Colours::lightgrey);
        g.fillEllipse(area);
    }
}
