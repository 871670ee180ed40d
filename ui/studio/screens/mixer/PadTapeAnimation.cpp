/*
 * Drives four film-strip knobs from two values: the travel in seconds, which picks the frame of
 * the tape and the reels, and the mechanism's step, which each tick moves by one towards running
 * or rest. Starting and stopping only record the wish and the tick carries it out, so a stop
 * during engagement turns back from the step reached.
 */
#include "ui/studio/screens/mixer/PadTapeAnimation.h"

#include "ui/kit/ImageStore.h"

#include <array>
#include <cmath>

namespace
{
// The mechanism's frame at each step.
constexpr std::array<int, 7> mechanismFrames{0, 4, 10, 12, 16, 20, 24};

void setUp(UXKnob& knob, const char* film, juce::Component& parent)
{
    const NamedImage strip = ImageStore::shared().imageNamed(film);
    // A frame of the film is its width square for the reels and the mechanism, a 25th of it for the tape.
    NamedImage sample = strip;
    if (strip.isValid())
        sample.image = strip.image.getClippedImage({0, 0, strip.image.getWidth(), strip.image.getHeight() / 25});
    knob.setImage(UXButton::State::normal, sample);
    knob.bindFilmStrips(strip, sample);
    knob.prefersIntegerControlValues = true;
    knob.setInterceptsMouseClicks(false, false);
    parent.addAndMakeVisible(knob);
}
} // namespace

PadTapeAnimation::PadTapeAnimation()
{
    setInterceptsMouseClicks(false, false);
    setUp(tape, "PadTape", *this);
    setUp(wheelLeft, "PadWheel", *this);
    setUp(wheelRight, "PadWheel", *this);
    setUp(mechanism, "PadRecMechanism", *this);
    updatePosition();
}

PadTapeAnimation::~PadTapeAnimation()
{
    stopTimer();
}

void PadTapeAnimation::setPosition(float seconds)
{
    travel = seconds;
    updatePosition();
}

void PadTapeAnimation::updatePosition()
{
    // Travel wraps once a second: 1.3 s gives 32.5, which is 7.5 past a full turn, so the tape
    // shows frame 7 and the reels 24 - 7 = 17.
    const int frame = int(std::fmod(travel * float(framesPerSecond), float(framesPerSecond)));
    tape.setValue(float(frame));
    wheelLeft.setValue(float(framesPerSecond - 1 - frame));
    wheelRight.setValue(float(framesPerSecond - 1 - frame));
}

void PadTapeAnimation::animateStart()
{
    requestedPlay = true;
    if (!isTimerRunning()) startTimer(tickMs);
}

void PadTapeAnimation::animateStop()
{
    // The timer is left running so that the mechanism can step back; the tick that reaches rest
    // stops it.
    requestedPlay = false;
}

void PadTapeAnimation::showStep()
{
    mechanism.setValue(float(mechanismFrames[size_t(step)]));
    mechanism.setVisible(step != runningStep);
}

void PadTapeAnimation::playTick()
{
    if (requestedPlay)
    {
        if (step < runningStep)
        {
            ++step;
            showStep();
        }
        // Not an else: from rest, the sixth tick both completes the engagement and moves the tape
        // by its first 0.04 s.
        if (step == runningStep) setPosition(travel + tickSeconds);
        return;
    }
    if (step == restStep) return stopTimer();
    --step;
    showStep();
    if (step == restStep) stopTimer();
}

void PadTapeAnimation::resized()
{
    const auto area = getLocalBounds();
    const int reel = juce::jmin(area.getHeight(), 60);
    wheelLeft.setBounds(area.getX(), area.getCentreY() - reel / 2, reel, reel);
    wheelRight.setBounds(area.getRight() - reel, area.getCentreY() - reel / 2, reel, reel);
    tape.setBounds(area.withSizeKeepingCentre(area.getWidth() - reel, 24).withY(area.getBottom() - 24));
    mechanism.setBounds(area.withSizeKeepingCentre(40, 40));
}
