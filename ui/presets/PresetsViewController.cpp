/*
 * Stacks the preset lists above a bottom bar that holds the favourites strip, and tells the strip
 * when the panel appears.
 */
#include "ui/presets/PresetsViewController.h"

#include "ui/presets/PresetsRootViewController.h"

PresetsViewController::PresetsViewController(Idiom idiom) : lists(idiom)
{
    setComponentID("PresetsViewController.content");
    auto root = std::make_unique<PresetsRootViewController>(idiom);
    // The root needs the stack before its first tap, or its push would do nothing.
    root->setNavigation(&lists);
    lists.push(std::move(root), false);
    addAndMakeVisible(lists);
    bar.addAndMakeVisible(favorites);
    addAndMakeVisible(bar);
}

void PresetsViewController::resized()
{
    auto area = getLocalBounds();
    bar.setBounds(area.removeFromBottom(bottomBarHeight));
    lists.setBounds(area);
    favorites.setBounds(bar.getLocalBounds());
}

void PresetsViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void PresetsViewController::visibilityChanged()
{
    if (isVisible() && getParentComponent() != nullptr) favorites.willAppear();
}

void PresetsViewController::parentHierarchyChanged()
{
    // Covers a panel made visible before it has a parent, when the check above fails.
    visibilityChanged();
}
