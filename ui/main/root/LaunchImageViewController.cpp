/*
 * Plays the launch images by the clock: displayAdvertising loads the names set beforehand and
 * notes the start, a timer asks for repaints, and paint derives the image and its fade from the
 * elapsed time.
 */
#include "ui/main/root/LaunchImageViewController.h"

#include "ui/kit/ImageStore.h"

#include <algorithm>

void LaunchImageViewController::setImageNames(std::vector<std::string> imageNames)
{
    names = std::move(imageNames);
}

void LaunchImageViewController::displayAdvertising()
{
    images.clear();
    for (const std::string& name : names)
        images.push_back(ImageStore::shared().imageNamed(name));
    started = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    startTimerHz(30);
    repaint();
}

double LaunchImageViewController::totalDisplayTime() const
{
    // Three images take 3 * 0.6 + 2 * 0.3 = 2.4 seconds; the max keeps an empty list at 0.
    const auto count = double(names.size());
    return count * imageSeconds + std::max(0.0, count - 1.0) * crossFadeSeconds;
}

void LaunchImageViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    if (images.empty()) return;
    // Each image stands for its time, then fades into the next over the cross-fade.
    const double elapsed = juce::Time::getMillisecondCounterHiRes() / 1000.0 - started;
    const double step = imageSeconds + crossFadeSeconds;
    const auto index = std::min(size_t(std::max(0.0, elapsed) / step), images.size() - 1);
    // Not above zero while the image stands alone. At 0.75 seconds index is 0 and this is 0.15, so
    // the next image is drawn at half opacity.
    const double into = elapsed - double(index) * step - imageSeconds;
    const auto draw = [&](const NamedImage& image, float alpha) {
        if (!image.isValid()) return;
        g.setOpacity(alpha);
        g.drawImage(image.image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    };
    draw(images[index], 1.0f);
    if (index + 1 < images.size() && into > 0.0) draw(images[index + 1], float(into / crossFadeSeconds));
}
