#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/NavigationStack.h"
#include "ui/presets/FavoritesViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TrelkDornBoxIntegration;

// The presets panel: the stack of list screens (the packs and the user's presets, from the root list) above
// a bottom bar that holds the favourite slots strip. Shown again, the strip shows the current slot. Main
// thread only.
class PresetsViewController final : public juce::Component
{
public:
    static constexpr int bottomBarHeight = 73;

    explicit PresetsViewController(Idiom idiom);

    const juce::String& title() const { return heading; }
    // The foot-controller interface, which the strip tells the page it shows; none for no interface.
    void setDornBox(TrelkDornBoxIntegration* box) { favorites.setDornBox(box); }
    NavigationStack& listNavigation() { return lists; }
    FavoritesViewController& favoritesViewController() { return favorites; }
    juce::Component& bottomBar() { return bar; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    juce::String heading{"Presets"};
    NavigationStack lists;
    juce::Component bar;
    FavoritesViewController favorites;
};
