/*
 * Lays the favourite slots out as pages of buttons in a sideways scroller: a tap loads a slot and
 * a hold saves into it. The buttons are made at the first layout that has a width, and bank turns
 * are heard from then on. The highlighted slot comes from the presets manager or from its
 * notifications, and drives both the selection and the page. Page changes are passed on to the
 * foot controller as a slot index.
 */
#include "ui/presets/FavoritesViewController.h"

#include "app/storage/PresetsManager.h"
#include "controllers/TrelkDornBoxIntegration.h"
#include "platform/base/Notifications.h"

#include <algorithm>
#include <cmath>

namespace names = Platform::Notifications;

FavoritesViewController::FavoritesViewController()
{
    setComponentID("FavoritesViewController");
    // False because the content is a member here: the scroller must not delete it.
    scroller.setViewedComponent(&content, false);
    scroller.setScrollBarsShown(false, false);
    scroller.onPageChanged = [this](int) { sendBankIndexToDornBox(); };
    addAndMakeVisible(scroller);
    // True also brings the events of the nested buttons here, so the buttons need no click
    // handlers; the destructor takes the listener off again.
    content.addMouseListener(this, true);
    hold.onHold = [this](juce::Point<float> where)
    {
        if (auto* button = dynamic_cast<FavoriteButton*>(content.getComponentAt(where.toInt())))
        {
            // Marks the press as used, so that its release is not taken for a tap that would load
            // the slot as well.
            held = true;
            favoriteLongPressed(*button);
        }
    };
    observers.observe(names::Presets::favoriteLoaded, this,
                      &FavoritesViewController::favoriteLoadedNotificationObserver);
    observers.observe(names::Presets::favoriteIndexChanged, this,
                      &FavoritesViewController::favoriteIndexChangedNotificationObserver);
}

FavoritesViewController::~FavoritesViewController()
{
    content.removeMouseListener(this);
}

int FavoritesViewController::numberOfSections() const
{
    const int perPage = buttonCountForSection();
    // Rounded up, so a last page that is partly filled counts: 10 slots at 4 a page make 2 + 1 = 3
    // pages.
    return slotCount / perPage + (slotCount % perPage > 0 ? 1 : 0);
}

std::unique_ptr<FavoriteButton> FavoritesViewController::createButton(juce::Rectangle<int> frame)
{
    return std::make_unique<FavoriteButton>(frame);
}

void FavoritesViewController::resized()
{
    scroller.setBounds(getLocalBounds());
    // Without a width there are no pages to place, so building waits for a later layout.
    if (scroller.getWidth() <= 0) return;
    const bool built = buttons.empty();
    if (built) initializeButtons();
    if (getBounds() == storedBounds) return;
    storedBounds = getBounds();
    // A first build has already sized the content in initializeButtons, so this is for later
    // changes of the bounds.
    if (!built) resizeButtons();
}

// The buttons page by page, each page's four from its left edge; then the current slot, scrolled to.
void FavoritesViewController::initializeButtons()
{
    // The content gets its full width before the end of this method scrolls to the current slot,
    // as a scroller cannot move beyond its content.
    resizeButtons();
    const int width = scroller.getWidth(), perPage = buttonCountForSection();
    const juce::Point<int> size = preferredButtonSize(), inset = preferredButtonInset();
    for (int page = 0; page < numberOfSections() && int(buttons.size()) < slotCount; ++page)
        for (int j = 0; j < perPage && int(buttons.size()) < slotCount; ++j)
        {
            // With pages 400 wide, buttons 80 wide and an inset of 10, the third button of the
            // second page stands at 10 + 400 + 2 * 90 = 590; at four a page it is slot 6.
            auto button =
                createButton({inset.x + page * width + j * (size.x + inset.x), inset.y, size.x, size.y});
            button->setTag(j + page * perPage);
            button->setTitle(PresetsManager::favoriteAtIndex(button->tag()));
            content.addAndMakeVisible(*button);
            buttons.push_back(std::move(button));
        }
    highlight = PresetsManager::getCurrentFavoriteIndex();
    updateSelection(true);
    bankObservers.observe(names::DornBox::bankUpTriggered, this, &FavoritesViewController::bankUp);
    bankObservers.observe(names::DornBox::bankDownTriggered, this, &FavoritesViewController::bankDown);
}

void FavoritesViewController::resizeButtons()
{
    const int width = scroller.getWidth();
    // One button's share of the page times the slots: 1024 / 4 * 128 = 32768, which is 32 pages.
    content.setSize(width / buttonCountForSection() * slotCount, scroller.getHeight());
}

void FavoritesViewController::willAppear()
{
    // Read again at each appearance, as the current slot may have changed meanwhile; the page is
    // left where it was.
    highlight = PresetsManager::getCurrentFavoriteIndex();
    updateSelection(false);
}

void FavoritesViewController::updateSelection(bool scroll)
{
    // With no slot to highlight, the selection and the page stay as they are.
    if (highlight == -1) return;
    for (const auto& button : buttons)
        button->setSelected(button->tag() == highlight);
    // Whole division finds the slot's page: slot 10 at four a page is on page 2, counting from 0.
    if (scroll) scroller.setCurrentPage(highlight / buttonCountForSection(), true);
}

void FavoritesViewController::mouseDown(const juce::MouseEvent&)
{
    held = false;
}

void FavoritesViewController::mouseUp(const juce::MouseEvent& event)
{
    auto* button = dynamic_cast<FavoriteButton*>(event.eventComponent);
    // A drag that scrolls the strip does not count as a click, and a release after a hold or on a
    // blinking button is dropped.
    if (button == nullptr || held || !event.mouseWasClicked() || button->isBlinking()) return;
    favoriteTapped(*button);
}

void FavoritesViewController::favoriteTapped(FavoriteButton& tapped)
{
    // When the load fails, the earlier selection stays.
    if (!PresetsManager::loadFavoriteAtIndex(tapped.tag())) return;
    for (const auto& button : buttons)
        button->setSelected(button.get() == &tapped);
}

// The slot takes the rig; the strip takes no touch until the pressed button has blinked.
void FavoritesViewController::favoriteLongPressed(FavoriteButton& pressed)
{
    // Saved before the blink, so that the title read at its end is the slot's new one. The
    // selection is cleared first because the blink ends by selecting the pressed button alone.
    PresetsManager::saveFavoriteAtIndex(pressed.tag());
    setButtonsTakeTouches(false);
    for (const auto& button : buttons)
        button->setSelected(false);
    pressed.blinkWithCompletion(
        [this, &pressed]
        {
            setButtonsTakeTouches(true);
            pressed.setTitle(PresetsManager::favoriteAtIndex(pressed.tag()));
        });
}

void FavoritesViewController::setButtonsTakeTouches(bool on)
{
    for (const auto& button : buttons)
        button->setInterceptsMouseClicks(on, on);
}

void FavoritesViewController::favoriteLoadedNotificationObserver(const Platform::Notification& notification)
{
    // A notification without an index gives -1, which updateSelection ignores. Before the buttons
    // exist nothing is shown, and initializeButtons reads the current slot itself.
    highlight = int(notification.userInfo.get(names::Presets::favoriteIndex, int64_t(-1)));
    if (!buttons.empty()) updateSelection(true);
}

void FavoritesViewController::favoriteIndexChangedNotificationObserver(
    const Platform::Notification& notification)
{
    // Refreshes one title and leaves the selection alone; an index of -1 matches no button.
    const int slot = int(notification.userInfo.get(names::Presets::favoriteIndex, int64_t(-1)));
    for (const auto& button : buttons)
        if (button->tag() == slot) button->setTitle(PresetsManager::favoriteAtIndex(slot));
}

void FavoritesViewController::turnBank(int pages)
{
    const int width = scroller.getWidth();
    if (width <= 0) return;
    // Kept between the first and the last page, so turning past an end stays there. With pages 400
    // wide, a strip at 500 turned by one goes to 900, which is page 2.
    const int x =
        std::clamp(scroller.getViewPositionX() + pages * width, 0, width * (numberOfSections() - 1));
    scroller.setCurrentPage(x / width, true);
}

// The page the strip rests on, counting a page partly shown as the next one.
void FavoritesViewController::sendBankIndexToDornBox()
{
    const int width = scroller.getWidth(), x = scroller.getViewPositionX();
    if (dornBox == nullptr || width <= 0) return;
    const int page = x / width + (x % width > 0 ? 1 : 0);
    // The box gets the page's first slot, not the page number: at x 450 with pages 400 wide, the
    // page is 2, and four a page give 8.
    dornBox->setBankIndex(page * buttonCountForSection());
}
