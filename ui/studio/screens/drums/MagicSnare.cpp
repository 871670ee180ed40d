/*
 * Plays a film strip by clock time. startAnimation resets the counters and attaches a
 * display-refresh callback, each refresh goes through displayTick, which moves on by one frame at
 * most, and paint cuts the current frame out of the tall film image. The spin ends itself by
 * dropping the callback.
 */
#include "ui/studio/screens/drums/MagicSnare.h"

#include "app/storage/DeviceInfo.h"
#include "ui/kit/ImageStore.h"

#include <algorithm>

MagicSnare::MagicSnare()
{
    const bool small = ImageStore::shared().idiom() == Idiom::phone && QNUEDeviceInfo::isiPhone4ScreenSize();
    const std::string suffix = small ? "" : "-568h";
    film = ImageStore::shared().imageNamed("Drums_Animation" + suffix);
    sample = ImageStore::shared().imageNamed("Drums_AnimationFirst" + suffix);
    setInterceptsMouseClicks(false, false);
}

void MagicSnare::startAnimation()
{
    stopAnimation();
    animating = true;
    nextFrameTime = now();
    animationFrame = 0;
    displayLink = std::make_unique<juce::VBlankAttachment>(this, [this] { displayTick(now()); });
}

void MagicSnare::stopAnimation()
{
    displayLink.reset();
    animating = false;
}

void MagicSnare::displayTick(double at)
{
    if (!animating || at < nextFrameTime) return;
    // Adding to the due time, not to the current time, lets a late refresh catch up: after a
    // stall, each following refresh advances one frame until the schedule is met.
    nextFrameTime += frameDuration;
    ++animationFrame;
    shown = animationFrame % frameCount;
    repaint();
    if (animationFrame >= animationFrames) stopAnimation();
}

// Frame `shown` of the film, each frame the sample's size, fitted into the view.
void MagicSnare::paint(juce::Graphics& g)
{
    if (!film.isValid() || !sample.isValid()) return;
    const int frameHeight = sample.image.getHeight();
    const int frames = std::max(1, film.image.getHeight() / frameHeight);
    const auto frame = film.image.getClippedImage({0, (shown % frames) * frameHeight, sample.image.getWidth(), frameHeight});
    g.drawImage(frame, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}
