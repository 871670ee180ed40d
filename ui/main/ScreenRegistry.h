#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppManager;

// What a screen is made with: the application core, made by the first call (the multitrack engine brought
// up with it) and the same core at every later one; the idiom; and whether the screen is made for one
// picture, drawn as it looks once its opening show is over.
struct ScreenContext
{
    std::function<AppManager&()> core;
    Idiom idiom = Idiom::tablet;
    bool still = false;
};

// Makes a screen. Whoever shows it gives it the idiom's reference rectangle as its bounds, and it lays
// itself out in those points.
using ScreenFactory = std::function<std::unique_ptr<juce::Component>(const ScreenContext& context)>;

// Screens by name, in the order they were added: what the window opens and the snapshots draw.
class ScreenRegistry
{
public:
    // Adds a screen; false, keeping the first, when the name is taken or empty.
    bool add(std::string name, ScreenFactory factory);
    // The factory of that name; null when none is.
    const ScreenFactory* find(const std::string& name) const;
    // The names, in the order they were added.
    std::vector<std::string> names() const;
    bool empty() const { return screens.empty(); }

private:
    struct Entry
    {
        std::string name;
        ScreenFactory factory;
    };
    std::vector<Entry> screens;
};
