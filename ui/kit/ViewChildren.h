#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <typeinfo>
#include <vector>

// Finding, removing and ordering the direct children of a view.

enum class ClassMatch
{
    exactly,
    orSubclass,
};

template <typename T> T* childAs(juce::Component* child, ClassMatch match)
{
    if (match == ClassMatch::orSubclass) return dynamic_cast<T*>(child);
    return typeid(*child) == typeid(T) ? static_cast<T*>(child) : nullptr;
}

// The first direct child of the class, or null.
template <typename T>
T* firstChildOfClass(const juce::Component& parent, ClassMatch match = ClassMatch::orSubclass)
{
    for (juce::Component* child : parent.getChildren())
        if (T* found = childAs<T>(child, match)) return found;
    return nullptr;
}

// The direct children of the class, in order.
template <typename T>
std::vector<T*> childrenOfClass(const juce::Component& parent, ClassMatch match = ClassMatch::orSubclass)
{
    std::vector<T*> found;
    for (juce::Component* child : parent.getChildren())
        if (T* one = childAs<T>(child, match)) found.push_back(one);
    return found;
}

// Removes the direct children, the last one first; their owners keep them.
void removeSubviews(juce::Component& parent);

// A view's tag: a control's tag, else its component id read as an integer.
int viewTag(const juce::Component& view);
// The views by tag, ascending; equal tags in no fixed order.
std::vector<juce::Component*> sortViewsByTag(std::vector<juce::Component*> views);

// Shows the view among the parent's children directly in front of (behind) `reference`, a child of the
// parent; in front of all (behind all) when it is not one.
void insertChildAbove(juce::Component& parent, juce::Component& view, juce::Component& reference);
void insertChildBelow(juce::Component& parent, juce::Component& view, juce::Component& reference);
