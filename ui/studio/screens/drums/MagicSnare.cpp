#include "ui/studio/screens/drums/MagicSnare.h"

MagicSnare::MagicSnare()
{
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
    nextFrameTime += frameDuration;
    ++animationFrame;
    shown = animationFrame % frameCount;
    repaint();
    if (animationFrame >= animationFrames) stopAnimation();
}

// A snare seen from above at a slant: shell, head and rim, with its lugs turned by the frame.
void MagicSnare::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(4.0f);
    const auto head = area.withHeight(area.getHeight() * 0.6f);
    const auto shell = head.withY(head.getCentreY()).withHeight(area.getBottom() - head.getCentreY());
    g.setColour(juce::Colour(0xff8c1d18));
    g.fillRect(shell.withBottom(shell.getBottom() - head.getHeight() * 0.5f));
    g.fillEllipse(shell.withTop(shell.getBottom() - head.getHeight()));
    g.setColour(juce::Colour(0xffe9e4d8));
    g.fillEllipse(head);
    g.setColour(juce::Colour(0xffb8bcc2));
    g.drawEllipse(head, 3.0f);
    const auto centre = head.getCentre();
    for (int lug = 0; lug < 8; ++lug)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float(lug) / 8.0f + float(shown) / frameCount);
        const juce::Point<float> at{centre.x + std::cos(angle) * head.getWidth() * 0.5f,
                                    centre.y + std::sin(angle) * head.getHeight() * 0.5f};
        g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre(at));
    }
}
