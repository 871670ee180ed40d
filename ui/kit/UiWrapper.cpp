/*
 * Hosts a fixed-size frame and scales it to the window with a transform, so views inside keep
 * their reference coordinates at any window size. Resizing changes the transform alone, never the
 * frame's bounds.
 */
#include "ui/kit/UiWrapper.h"

#include <algorithm>

UiWrapper::UiWrapper(Idiom idiom) : frameIdiom(idiom)
{
    setOpaque(true);
    frame.setOpaque(true);
    frame.setBounds(refRect());
    addAndMakeVisible(frame);
    setSize(refRect().getWidth(), refRect().getHeight());
}

juce::AffineTransform UiWrapper::fitTransform(Idiom idiom, juce::Rectangle<int> size)
{
    const auto reference = referenceBounds(idiom).toFloat();
    const auto area = size.toFloat();
    // The tighter axis wins: 1024 x 768 in 1920 x 1080 gives min(1.875, 1.406) = 1.406, so the
    // frame is 1440 wide with 240 left on each side.
    const float scale = std::min(area.getWidth() / reference.getWidth(), area.getHeight() / reference.getHeight());
    return juce::AffineTransform::scale(scale).translated(
        area.getX() + (area.getWidth() - scale * reference.getWidth()) / 2.0f,
        area.getY() + (area.getHeight() - scale * reference.getHeight()) / 2.0f);
}

void UiWrapper::addSubview(juce::Component& view)
{
    frame.addAndMakeVisible(view);
}

void UiWrapper::insertSubviewAbove(juce::Component& view, juce::Component& reference)
{
    insertAt(view, reference, 1);
}

void UiWrapper::insertSubviewBelow(juce::Component& view, juce::Component& reference)
{
    insertAt(view, reference, 0);
}

void UiWrapper::insertAt(juce::Component& view, juce::Component& reference, int offset)
{
    // Detaching first matters twice: JUCE does not reorder a view that is already a child, and the
    // index below must be counted without it.
    if (auto* parent = view.getParentComponent()) parent->removeChildComponent(&view);
    juce::Component* branch = &reference;
    while (branch != nullptr && branch->getParentComponent() != &frame)
        branch = branch->getParentComponent();
    // Taking the branch's own index pushes the branch forward, leaving the view behind it; one
    // more puts the view in front. The index -1 means in front of all.
    const int index = branch != nullptr ? frame.getIndexOfChildComponent(branch) + offset : -1;
    frame.addAndMakeVisible(view, index);
}

void UiWrapper::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void UiWrapper::resized()
{
    if (getLocalBounds().isEmpty()) return; // no scale fits nothing
    frame.setTransform(fitTransform(frameIdiom, getLocalBounds()));
}
