#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class NavigationStack;

// The screen in front of a navigation stack: its last presented screen, else its top screen, followed
// into that screen when it is itself a stack. Null for an empty stack.
juce::Component* topMostController(const NavigationStack& stack);
// The screen in front of the application: in the front-most window, the screen in front of the first
// navigation stack it holds, or the window itself when it holds none. Null without a window.
juce::Component* topMostController();
