/*
 * Finds the front window, searches it depth first for a navigation stack, then descends through
 * nested stacks to a screen that is not one.
 */
#include "ui/kit/TopMostController.h"

#include "ui/kit/NavigationStack.h"

namespace
{
const NavigationStack* firstStackIn(const juce::Component& component)
{
    // The component is tested before its children, so an outer stack wins over those nested in it.
    if (const auto* stack = dynamic_cast<const NavigationStack*>(&component)) return stack;
    for (const juce::Component* child : component.getChildren())
        if (const NavigationStack* stack = firstStackIn(*child)) return stack;
    return nullptr;
}
} // namespace

juce::Component* topMostController(const NavigationStack& stack)
{
    juce::Component* front = stack.presentedScreen() != nullptr ? stack.presentedScreen() : stack.topScreen();
    // The cast of a null screen is null, so an empty stack, nested or not, ends in null.
    if (const auto* inner = dynamic_cast<const NavigationStack*>(front)) return topMostController(*inner);
    return front;
}

juce::Component* topMostController()
{
    const juce::Desktop& desktop = juce::Desktop::getInstance();
    if (desktop.getNumComponents() == 0) return nullptr;
    // The desktop lists its components from back to front.
    juce::Component* window = desktop.getComponent(desktop.getNumComponents() - 1);
    const NavigationStack* stack = firstStackIn(*window);
    return stack != nullptr ? topMostController(*stack) : window;
}
