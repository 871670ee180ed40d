#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Whether a page is on screen: it and every view above it up to the root visible (the root is the
// window's content, or a screen drawn without a window), the root being neither the page itself nor the
// studio's page frame standing alone (the main screen takes that frame out when the studio closes). It watches the page and all its parents, so the owner hears each change, and a page starts its
// timers and observations as it appears and stops them as it leaves.
class ScreenPresence final : private juce::ComponentMovementWatcher
{
public:
    ScreenPresence(juce::Component& page, std::function<void(bool shown)> changed)
        : juce::ComponentMovementWatcher(&page), page(page), changed(std::move(changed))
    {
    }

    // Also called by the page from its `parentHierarchyChanged` and `visibilityChanged`.
    void update()
    {
        bool now = page.isVisible();
        for (auto* up = page.getParentComponent(); now && up != nullptr && up->getParentComponent() != nullptr;
             up = up->getParentComponent())
            now = up->isVisible();
        const auto* top = page.getTopLevelComponent();
        now = now && top != &page && top->getComponentID() != "StudioViewController";
        if (now != shown) changed(shown = now);
    }
    bool isShown() const { return shown; }

private:
    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    juce::Component& page;
    std::function<void(bool)> changed;
    bool shown = false;
};
