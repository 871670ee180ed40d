/*
 * Keeps the offered items and runs the chosen one, either from the pop-up's asynchronous answer or
 * from a direct call to choose. show stores the items before it opens anything, so for a target
 * that is not on screen no pop-up appears, yet choose still works.
 */
#include "ui/studio/screens/lanes/LaneEditMenu.h"

void LaneEditMenu::show(juce::Component& target, juce::Point<float> point, std::vector<Item> offered)
{
    items = std::move(offered);
    showing = !items.empty();
    if (!showing || !target.isShowing()) return;
    juce::PopupMenu menu;
    // Ids start at 1 because JUCE reports 0 when the menu is dismissed without a choice.
    for (size_t k = 0; k < items.size(); ++k)
        menu.addItem(int(k) + 1, items[k].title);
    const auto at = target.localPointToGlobal(point.roundToInt());
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetScreenArea({at.x, at.y, 1, 1}),
                       [this, owner = juce::Component::SafePointer<juce::Component>(&target), names = titles()](int chosen)
                       {
                           // The menu belongs to its target: gone with it, nothing is chosen.
                           if (owner == nullptr) return;
                           // Where the menu stood is drawn again, whatever was chosen.
                           owner->getTopLevelComponent()->repaint();
                           if (chosen > 0 && size_t(chosen) <= names.size())
                               choose(names[size_t(chosen) - 1]);
                           else
                               hide();
                       });
}

void LaneEditMenu::hide()
{
    showing = false;
    juce::PopupMenu::dismissAllActiveMenus();
}

std::vector<juce::String> LaneEditMenu::titles() const
{
    std::vector<juce::String> names;
    for (const auto& item : items)
        names.push_back(item.title);
    return names;
}

bool LaneEditMenu::choose(const juce::String& title)
{
    if (!showing) return false;
    for (const auto& item : items)
        if (item.title == title)
        {
            // The action is copied and the menu closed first, because the action may call show
            // again and replace the items being walked here.
            const auto action = item.action;
            hide();
            action();
            return true;
        }
    return false;
}
