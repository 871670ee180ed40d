#include "tests/ui/presets/PresetsPanelFixture.h"

#include "app/storage/FileManager.h"
#include "controllers/TrelkDornBoxIntegration.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/presets/FavoritesViewController.h"

namespace names = Platform::Notifications;

namespace
{
struct FavoritesTest : PresetsPanelTest
{
    FavoritesViewController& strip() { return panel->favoritesViewController(); }
    FavoriteButton& button(int slot) { return *strip().favoriteButtons().at(size_t(slot)); }
    std::vector<int> selectedSlots()
    {
        std::vector<int> slots;
        for (const auto& each : strip().favoriteButtons())
            if (each->isSelected()) slots.push_back(each->tag());
        return slots;
    }
    // A press on the button's middle, reaching what listens to the strip's buttons as JUCE delivers it.
    void press(int slot)
    {
        FavoriteButton& b = button(slot);
        const auto at = b.getLocalBounds().getCentre().toFloat();
        pressedAt = at;
        strip().longPress().mouseDown(pointerAt(b, at, 0.0, at));
        strip().mouseDown(pointerAt(b, at, 0.0, at));
    }
    void release(int slot, double ms)
    {
        FavoriteButton& b = button(slot);
        strip().longPress().mouseUp(pointerAt(b, pressedAt, ms, pressedAt));
        strip().mouseUp(pointerAt(b, pressedAt, ms, pressedAt));
    }
    void tap(int slot)
    {
        press(slot);
        release(slot, 80.0);
    }
    bool restsOnPage(int page)
    {
        return runUntil([&] { return strip().scrollView().getViewPositionX() == page * strip().getWidth(); },
                        3.0);
    }
    // Whether a press where the button shows reaches it.
    bool takesTouches(int slot)
    {
        FavoriteButton& b = button(slot);
        return panel->getComponentAt(panel->getLocalPoint(&b, b.getLocalBounds().getCentre())) == &b;
    }
    // Empties the slot, as a user removing its file would.
    static void empty(int slot) { std::filesystem::remove(PresetsManager::favoritePathAtIndex(slot)); }

    juce::Point<float> pressedAt;
};
} // namespace

// 32 pages of four buttons, each page as wide as the strip, numbered 01 to 128 and titled by their slots'
// favourites (an empty slot by nothing); with no current slot none is selected.
TEST_F(FavoritesTest, TheStripShowsThirtyTwoPagesOfFourNumberedButtons)
{
    start();
    core->waitForConversions();
    empty(6);
    open();
    ASSERT_EQ(strip().favoriteButtons().size(), 128u);
    EXPECT_EQ(strip().numberOfSections(), 32);
    EXPECT_EQ(strip().scrollView().getViewedComponent()->getWidth(), 320 / 4 * 128);
    struct Case
    {
        int slot;
        const char* number;
        int x;
    };
    for (const Case& c : {Case{0, "01", 12}, Case{3, "04", 12 + 3 * 77}, Case{8, "09", 12 + 2 * 320},
                          Case{9, "10", 12 + 2 * 320 + 77}, Case{127, "128", 12 + 31 * 320 + 3 * 77}})
    {
        FavoriteButton& b = button(c.slot);
        EXPECT_EQ(b.tag(), c.slot);
        EXPECT_EQ(b.number(), c.number);
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(c.x, 4, 65, 65)) << c.slot;
    }
    for (int slot = 0; slot < 128; ++slot)
        EXPECT_EQ(button(slot).title(), PresetsManager::favoriteAtIndex(slot)) << slot;
    EXPECT_FALSE(button(0).title().empty()) << "the edition's favourites fill the slots at the first start";
    EXPECT_EQ(button(6).title(), "");
    EXPECT_TRUE(selectedSlots().empty());
}

// The stored current slot shows selected at the first display, on its page.
TEST_F(FavoritesTest, TheCurrentSlotIsSelectedAndScrolledToAtTheFirstDisplay)
{
    start();
    PresetsManager::storeLastSelectedFavorite(21);
    open();
    EXPECT_EQ(selectedSlots(), std::vector<int>{21});
    EXPECT_TRUE(restsOnPage(5));
}

// A program change from MIDI loads the slot it names through the core, and the strip selects that slot and
// scrolls to its page; a program naming an empty slot changes nothing on the strip.
TEST_F(FavoritesTest, AProgramChangeMovesTheStripToTheLoadedSlot)
{
    startWithMidi();
    empty(40);
    open();
    const auto programChange = [&](int program)
    {
        midi->play(pedalboard, {0xC0, uint8_t(program)});
        playBlock();
        Platform::MainQueue::main().drain();
    };
    programChange(10);
    EXPECT_EQ(selectedSlots(), std::vector<int>{10});
    EXPECT_EQ(button(10).number(), "11");
    EXPECT_TRUE(restsOnPage(2));
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 10);
    EXPECT_EQ(PresetsManager::lastUserPresetName(), PresetsManager::favoriteAtIndex(10));

    programChange(40);
    EXPECT_EQ(selectedSlots(), std::vector<int>{10});
    EXPECT_TRUE(restsOnPage(2));
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 10);
}

// A tap loads the slot and selects its button alone; a tap on an empty slot changes nothing.
TEST_F(FavoritesTest, ATapLoadsTheSlotAndAnEmptySlotChangesNothing)
{
    start();
    core->waitForConversions();
    empty(3);
    open();
    tap(2);
    EXPECT_EQ(selectedSlots(), std::vector<int>{2});
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 2);
    EXPECT_EQ(PresetsManager::lastUserPresetName(), button(2).title());
    // The selected tile is dark, the others light (seen beside the number, inside the rounded corners).
    EXPECT_EQ(seenAt(button(2), {8, 32}), juce::Colours::darkgrey);
    EXPECT_EQ(seenAt(button(1), {8, 32}), juce::Colours::lightgrey);
    tap(3);
    EXPECT_EQ(selectedSlots(), std::vector<int>{2});
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 2);
}

// A long press on button 05 stores the rig in slot 4 under the last preset's name; the button blinks twice,
// the strip taking no touch meanwhile, then shows selected with its new title.
TEST_F(FavoritesTest, ALongPressStoresTheRigInTheSlotAndBlinksIt)
{
    start();
    core->waitForConversions();
    ASSERT_TRUE(PresetsManager::saveUserCategory("Live"));
    ASSERT_TRUE(PresetsManager::saveUserPreset("Lead", 0));
    open();
    const std::string before = PresetsManager::favoritePathAtIndex(4);
    ASSERT_FALSE(before.empty());
    tap(5);
    PresetsManager::loadUserPreset(0, 0);
    strip().scrollView().setCurrentPage(1, false);
    ASSERT_TRUE(takesTouches(4) && takesTouches(5));
    press(4);
    ASSERT_TRUE(runUntil([&] { return button(4).isBlinking(); }, 2.0));
    release(4, 600.0);
    EXPECT_EQ(PresetsManager::favoriteAtIndex(4), "Lead");
    EXPECT_TRUE(std::filesystem::exists(PresetsManager::favoritesDirectory() + "/004_Lead.xml"));
    EXPECT_FALSE(std::filesystem::exists(before));
    EXPECT_TRUE(selectedSlots().empty());
    EXPECT_FALSE(takesTouches(4) || takesTouches(5));
    EXPECT_TRUE(runUntil([&] { return button(4).getAlpha() < 0.5f; }, 1.0)) << "the button does not blink";

    EXPECT_TRUE(runUntil([&] { return !button(4).isBlinking(); }, 2.0));
    EXPECT_EQ(button(4).getAlpha(), 1.0f);
    EXPECT_EQ(selectedSlots(), std::vector<int>{4});
    EXPECT_EQ(button(4).title(), "Lead");
    EXPECT_TRUE(takesTouches(4) && takesTouches(5));
    EXPECT_EQ(PresetsManager::getCurrentFavoriteIndex(), 4);
}

// The interface's bank switches turn the strip a page, never past its ends; where the strip comes to rest,
// the interface is told the first slot of the page shown.
TEST_F(FavoritesTest, TheInterfacesBankSwitchesPageTheStrip)
{
    open();
    TrelkDornBoxIntegration* box = core->dornBoxIntegration();
    ASSERT_NE(box, nullptr);
    const auto bank = [](Platform::NotificationName name)
    {
        Platform::NotificationCenter::shared().post(name);
        runUntil([] { return false; }, 0.02);
    };
    bank(names::DornBox::bankDownTriggered);
    EXPECT_TRUE(restsOnPage(0));
    bank(names::DornBox::bankUpTriggered);
    EXPECT_TRUE(restsOnPage(1));
    EXPECT_TRUE(runUntil([&] { return box->bankIndex() == 4; }, 2.0)) << box->bankIndex();
    strip().scrollView().setCurrentPage(31, false);
    bank(names::DornBox::bankUpTriggered);
    EXPECT_TRUE(restsOnPage(31));
    bank(names::DornBox::bankDownTriggered);
    EXPECT_TRUE(restsOnPage(30));
    EXPECT_TRUE(runUntil([&] { return box->bankIndex() == 120; }, 2.0)) << box->bankIndex();
}
