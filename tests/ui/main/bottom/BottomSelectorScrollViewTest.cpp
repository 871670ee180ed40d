#include "tests/ui/main/bottom/BottomBarFixture.h"
#include "ui/kit/SliderThumb.h"

namespace
{
// A drag as JUCE delivers it: each event to the component pressed, then to the viewport's watchers of
// everything inside it (the press watcher, then the page drag), with positions in the pressed component as
// it is at that moment (a paging viewport moves it under the finger).
void dragOn(BottomSelectorScrollView& view, juce::Component& pressed, juce::Point<float> from, float by)
{
    const juce::Point<float> start = view.getLocalPoint(&pressed, from);
    const auto deliver = [&](auto method, juce::Point<float> inFrom, double ms)
    {
        const juce::Point<float> at = pressed.getLocalPoint(&view, start + (inFrom - from));
        const juce::MouseEvent event = pointerAt(pressed, at, ms, pressed.getLocalPoint(&view, start));
        (pressed.*method)(event);
        (view.pressWatcher().*method)(event);
        (view.pageDrag().*method)(event);
    };
    deliver(&juce::MouseListener::mouseDown, from, 0.0);
    for (int step = 1; step <= 10; ++step)
        deliver(&juce::MouseListener::mouseDrag, from + juce::Point<float>(by * float(step) / 10.0f, 0.0f),
                30.0 * step);
    deliver(&juce::MouseListener::mouseUp, from + juce::Point<float>(by, 0.0f), 600.0);
}
} // namespace

// On the levels page of a phone: a drag from the input slider's thumb moves the level and leaves the page;
// the same drag from the slider's track far from the thumb pages the bar and leaves the level.
TEST_F(BottomBarTest, ADragFromASlidersThumbMovesItAndFromItsTrackPagesTheBar)
{
    auto& b = makeBar(Idiom::phone);
    BottomSelectorScrollView& scroll = *b.scrollView();
    scroll.setCurrentPage(1, false);
    BottomLevelSlider& slider = b.inputSlider();
    ASSERT_FALSE(b.isInputRouteUSBAudio());
    core->setInputLevel(0.25f);
    const auto thumb = sliderThumbBounds(slider).getCentre();

    dragOn(scroll, slider, thumb, 40.0f);
    EXPECT_GT(slider.getValue(), 0.3) << "the thumb followed the drag";
    EXPECT_FLOAT_EQ(core->getInputLevel(), float(slider.getValue()));
    EXPECT_FALSE(scroll.isScrollEnabled());
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(scroll.currentPage(), 1);
    EXPECT_EQ(scroll.getViewPositionX(), 320) << "the bar did not page";

    const double level = slider.getValue();
    const juce::Point<float> track{float(slider.getWidth()) - 4.0f, thumb.y};
    ASSERT_FALSE(sliderThumbBounds(slider).contains(track));
    dragOn(scroll, slider, track, -200.0f);
    EXPECT_EQ(slider.getValue(), level) << "the track does not move the thumb";
    EXPECT_TRUE(scroll.isScrollEnabled());
    ASSERT_TRUE(runUntil([&] { return scroll.currentPage() == 2; }, 2.0));
    EXPECT_EQ(scroll.getViewPositionX(), 640);
}
