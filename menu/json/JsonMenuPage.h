#pragma once

#include "menu/MenuFooterBar.h"
#include "ui/kit/Idiom.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

// A table page of the menu described by a JSON object: "name" (its title), "tablecellsfixedheight" (its
// presence, whatever its value, sizes rows by their images), "categories" (the rows) and "footer" (the
// bar's buttons, each {"name", "action"}). A row is a category object: "name", "image" (the base name of a
// PNG in the menu's images folder), and an action URL ("action", or on tablets "actionipad" and on phones
// "actioniphone" when present); a row without an action opens the category itself as a sub-page.
struct JSONCellModel
{
    juce::var dictionary;
    std::string action; // empty when the row has none
};

struct JsonMenuPageModel
{
    std::string title;
    bool tableCellFixedHeight = false;
    std::vector<JSONCellModel> rows;
    // None without a "footer"; an empty list for an empty one.
    std::optional<std::vector<MenuFooterBar::Item>> footer;
};

JsonMenuPageModel parseMenuPage(const juce::var& config, Idiom idiom);

// A text value of the object, empty when it has none.
std::string textOf(const juce::var& object, const char* key);

// Performs an action URL of a row or a footer button: the menu's notifications for "appevent://" and
// "appurl://" actions, the desktop's browser for "https://" ones; anything else does nothing.
void reactToMenuAction(const std::string& action);
