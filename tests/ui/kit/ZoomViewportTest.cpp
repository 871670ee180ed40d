/*
 * Feeds pinch and wheel events straight to a ZoomViewport and reads back its scale, scroll
 * position and scrolled area. Each test builds its own Zoomed, a 100 by 100 viewport over 400 by
 * 400 content, and shown() maps a content point to the viewport, so one check covers scale and
 * scroll together.
 */
#include "ui/kit/ZoomViewport.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
struct Zoomed
{
    ZoomViewport viewport;
    juce::Component content;

    Zoomed()
    {
        content.setSize(400, 400);
        viewport.setBounds(0, 0, 100, 100);
        viewport.setScaleLimits(0.5f, 3.0f);
        viewport.setZoomedContent(&content);
    }

    // Where a content point shows in the viewport.
    juce::Point<float> shown(juce::Point<float> point) { return viewport.getLocalPoint(&content, point); }
};
} // namespace

TEST(ZoomViewport, APinchZoomsAboutThePointerBetweenTheLimits)
{
    Zoomed zoomed;
    const juce::Point<float> pointer{50.0f, 50.0f};
    zoomed.viewport.mouseMagnify(pointerAt(zoomed.viewport, pointer, 0.0, pointer), 2.0f);
    EXPECT_FLOAT_EQ(zoomed.viewport.zoomScale(), 2.0f);
    EXPECT_EQ(zoomed.shown({50.0f, 50.0f}), pointer) << "the point under the pointer stays under it";
    // At scale 2 a point 10 right of the pointer shows 20 right of it: 50 + 20 = 70.
    EXPECT_EQ(zoomed.shown({60.0f, 50.0f}), (juce::Point<float>{70.0f, 50.0f}));

    // 2 times 10 passes the upper limit, so the scale stops at 3 and 400 becomes 1200.
    zoomed.viewport.mouseMagnify(pointerAt(zoomed.viewport, pointer, 0.0, pointer), 10.0f);
    EXPECT_FLOAT_EQ(zoomed.viewport.zoomScale(), 3.0f);
    EXPECT_EQ(zoomed.viewport.getViewedComponent()->getWidth(), 1200)
        << "the scrolled area is the scaled content";
    zoomed.viewport.mouseMagnify(pointerAt(zoomed.viewport, pointer, 0.0, pointer), 0.01f);
    EXPECT_FLOAT_EQ(zoomed.viewport.zoomScale(), 0.5f);
    EXPECT_EQ(zoomed.content.getTransform().mat00, 0.5f);
}

TEST(ZoomViewport, TheWheelZoomsOnlyWithCtrlHeld)
{
    Zoomed zoomed;
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.5f;
    zoomed.viewport.mouseWheelMove(pointerAt(zoomed.viewport, {}, 0.0), wheel);
    EXPECT_FLOAT_EQ(zoomed.viewport.zoomScale(), 1.0f);
    const juce::ModifierKeys ctrl(juce::ModifierKeys::ctrlModifier);
    zoomed.viewport.mouseWheelMove(pointerAt(zoomed.viewport, {}, 0.0, {}, ctrl), wheel);
    EXPECT_GT(zoomed.viewport.zoomScale(), 1.0f);
    // So large a step back ends at the lower limit, however a wheel delta becomes a factor.
    wheel.deltaY = -50.0f;
    zoomed.viewport.mouseWheelMove(pointerAt(zoomed.viewport, {}, 0.0, {}, ctrl), wheel);
    EXPECT_FLOAT_EQ(zoomed.viewport.zoomScale(), 0.5f);
}
