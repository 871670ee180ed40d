#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/PagingViewport.h"
#include "ui/presets/FavoriteButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class TrelkDornBoxIntegration;

// The favourite slots strip: 128 slot buttons in a row that scrolls a page (four slots, the strip's width)
// at a time. A tap loads the slot's favourite, a long press stores the rig in it; the selected button
// follows the current slot, also when MIDI loads one, and the strip pages with the foot-controller
// interface's bank switches and tells it the first slot of the page it rests on. The live screens change
// the look and sizes through the hooks. The buttons are made at the first layout with a width. Main
// thread only.
class FavoritesViewController : public juce::Component
{
public:
    static constexpr int slotCount = 128;

    FavoritesViewController();
    ~FavoritesViewController() override;

    // The interface that hears the page shown; none for no interface.
    void setDornBox(TrelkDornBoxIntegration* box) { dornBox = box; }
    // Before each appearance: the current slot shows selected, without scrolling.
    void willAppear();

    // The hooks.
    virtual int buttonCountForSection() const { return 4; }
    int numberOfSections() const;
    virtual juce::Point<int> preferredButtonSize() const { return {65, 65}; }
    virtual juce::Point<int> preferredButtonInset() const { return {12, 4}; }
    virtual std::unique_ptr<FavoriteButton> createButton(juce::Rectangle<int> frame);

    const std::vector<std::unique_ptr<FavoriteButton>>& favoriteButtons() const { return buttons; }
    PagingViewport& scrollView() { return scroller; }
    // The long press, listening to the buttons.
    HoldRecogniser& longPress() { return hold; }
    int favoriteButtonToHighlight() const { return highlight; }

    void updateSelection(bool scroll);
    void sendBankIndexToDornBox();
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void initializeButtons();
    void resizeButtons();
    void favoriteTapped(FavoriteButton& button);
    void favoriteLongPressed(FavoriteButton& button);
    void favoriteLoadedNotificationObserver(const Platform::Notification& notification);
    void favoriteIndexChangedNotificationObserver(const Platform::Notification& notification);
    void bankUp() { turnBank(1); }
    void bankDown() { turnBank(-1); }
    void turnBank(int pages);
    void setButtonsTakeTouches(bool on);

    int highlight = -1;
    TrelkDornBoxIntegration* dornBox = nullptr;
    PagingViewport scroller;
    juce::Component content;
    HoldRecogniser hold{content};
    std::vector<std::unique_ptr<FavoriteButton>> buttons;
    juce::Rectangle<int> storedBounds;
    // Whether the press under way became a long press, which no tap follows.
    bool held = false;
    Platform::ScopedObservers observers, bankObservers;
};
