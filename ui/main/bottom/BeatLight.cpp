/*
 * Blinks between two images by flipping a flag on a timer and repainting.
 */
#include "ui/main/bottom/BeatLight.h"

#include "ui/kit/ImageStore.h"

BeatLight::BeatLight(const std::string& imageName)
    : dark(ImageStore::shared().imageNamed(imageName)),
      bright(ImageStore::shared().imageNamed(imageName + "_highlighted"))
{
    setInterceptsMouseClicks(false, false);
}

void BeatLight::startAnimating(double seconds)
{
    duration = seconds;
    lit = true;
    // Half the duration in milliseconds, as a run has two frames: 0.5 seconds gives 250 per frame.
    // The minimum of 1 covers a zero duration.
    startTimer(juce::jmax(1, juce::roundToInt(seconds * 500.0)));
    repaint();
}

void BeatLight::stopAnimating()
{
    stopTimer();
    lit = false;
    repaint();
}

void BeatLight::timerCallback()
{
    lit = !lit;
    repaint();
}

void BeatLight::paint(juce::Graphics& g)
{
    const NamedImage& shown = lit ? bright : dark;
    if (shown.isValid())
        g.drawImage(shown.image, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}
