#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Whether a page is on screen: it and every view above it visible, inside a root other than itself. The
// page calls `update` from its `parentHierarchyChanged` and `visibilityChanged`; the owner hears each
// change, so a page starts its timers and observations as it appears and stops them as it leaves.
class ScreenPresence
{
public:
    ScreenPresence(juce::Component& page, std::function<void(bool shown)> changed)
        : page(page), changed(std::move(changed))
    {
    }

    void update()
    {
        bool now = page.isVisible() && page.getParentComponent() != nullptr;
        for (auto* up = page.getParentComponent(); now && up != nullptr; up = up->getParentComponent())
            now = up->isVisible();
        if (now != shown) changed(shown = now);
    }
    bool isShown() const { return shown; }

private:
    juce::Component& page;
    std::function<void(bool)> changed;
    bool shown = false;
};
