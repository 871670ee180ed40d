// The screen frame: the reference view fitted to the window by one transform, what shows in the bands,
// where a click lands, and where inserted views go.
#include "ui/kit/UiWrapper.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
struct Filled final : juce::Component
{
    explicit Filled(juce::Colour colour) : colour(colour) {}
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    juce::Colour colour;
};

struct Fit
{
    Idiom idiom;
    int width, height;
    juce::Rectangle<float> shown; // where the reference view shows in the window
};

std::string describe(const Fit& fit)
{
    return std::string(fit.idiom == Idiom::tablet ? "tablet" : "phone") + " in " + std::to_string(fit.width) +
           "x" + std::to_string(fit.height);
}

const Fit fits[] = {
    {Idiom::tablet, 1024, 768, {0, 0, 1024, 768}},
    {Idiom::tablet, 2048, 1536, {0, 0, 2048, 1536}},
    {Idiom::tablet, 512, 384, {0, 0, 512, 384}},
    {Idiom::tablet, 1280, 768, {128, 0, 1024, 768}},   // wider: bands left and right
    {Idiom::tablet, 1024, 1000, {0, 116, 1024, 768}},  // taller: bands above and below
    {Idiom::phone, 320, 568, {0, 0, 320, 568}},
    {Idiom::phone, 640, 1136, {0, 0, 640, 1136}},
    {Idiom::phone, 1024, 768, {512 - 160 * 768 / 568.0f, 0, 320 * 768 / 568.0f, 768}},
};
} // namespace

TEST(UiWrapper, FitsTheReferenceViewUniformlyAndCentredInEveryWindowSize)
{
    for (const Fit& fit : fits)
    {
        UiWrapper wrapper(fit.idiom);
        wrapper.setSize(fit.width, fit.height);
        const auto shown = wrapper.getLocalArea(&wrapper.view(), wrapper.view().getLocalBounds().toFloat());
        EXPECT_NEAR(shown.getX(), fit.shown.getX(), 0.01f) << describe(fit);
        EXPECT_NEAR(shown.getY(), fit.shown.getY(), 0.01f) << describe(fit);
        EXPECT_NEAR(shown.getWidth(), fit.shown.getWidth(), 0.01f) << describe(fit);
        EXPECT_NEAR(shown.getHeight(), fit.shown.getHeight(), 0.01f) << describe(fit);
        EXPECT_EQ(wrapper.view().getBounds(), wrapper.refRect()) << describe(fit);
        EXPECT_EQ(wrapper.refRect(), referenceBounds(fit.idiom));
    }
}

TEST(UiWrapper, ShowsTheScreenInTheFittedAreaAndBlackBesideIt)
{
    for (const Fit& fit : fits)
    {
        UiWrapper wrapper(fit.idiom);
        Filled screen(juce::Colours::red);
        screen.setBounds(wrapper.refRect());
        wrapper.addSubview(screen);
        wrapper.setSize(fit.width, fit.height);
        const juce::Image shot = wrapper.createComponentSnapshot(wrapper.getLocalBounds(), true, 1.0f);
        const auto centre = fit.shown.getCentre().toInt();
        EXPECT_EQ(shot.getPixelAt(centre.x, centre.y), juce::Colours::red) << describe(fit);
        // Two pixels inside each end of the window: the band's black where the view does not reach.
        for (const juce::Point<int> p : {juce::Point<int>{2, 2}, {fit.width - 3, fit.height - 3}})
        {
            const bool inside = fit.shown.reduced(1.0f).contains(p.toFloat());
            EXPECT_EQ(shot.getPixelAt(p.x, p.y), inside ? juce::Colours::red : juce::Colours::black)
                << describe(fit) << " at " << p.x << "," << p.y;
        }
    }
}

TEST(UiWrapper, AClickInTheWindowReachesTheViewAtItsReferencePoint)
{
    UiWrapper wrapper(Idiom::tablet);
    wrapper.setSize(2048, 1536 + 200); // scale 2, 100 pixels of band above
    wrapper.setVisible(true);           // as the window's content
    Filled button(juce::Colours::white);
    button.setBounds(10, 10, 100, 100);
    wrapper.addSubview(button);
    EXPECT_EQ(wrapper.getComponentAt(juce::Point<int>{40, 140}), &button); // reference point 20, 20
    EXPECT_NE(wrapper.getComponentAt(juce::Point<int>{40, 60}), &button);  // the band above it
    EXPECT_NE(wrapper.getComponentAt(juce::Point<int>{250, 350}), &button); // reference point 125, 125
    EXPECT_EQ(button.getLocalPoint(&wrapper, juce::Point<int>{40, 140}), (juce::Point<int>{10, 10}));
}

TEST(UiWrapper, InsertsNextToTheBranchThatHoldsTheReference)
{
    UiWrapper wrapper(Idiom::phone);
    juce::Component first, branch, nested, deeper, above, below, moved, outside;
    wrapper.addSubview(first);
    wrapper.addSubview(branch);
    branch.addAndMakeVisible(nested);
    nested.addAndMakeVisible(deeper);
    const auto order = [&] {
        std::vector<const juce::Component*> children;
        for (const juce::Component* child : wrapper.view().getChildren())
            children.push_back(child);
        return children;
    };
    wrapper.insertSubviewAbove(above, deeper);
    EXPECT_EQ(order(), (std::vector<const juce::Component*>{&first, &branch, &above}));
    wrapper.insertSubviewBelow(below, deeper);
    EXPECT_EQ(order(), (std::vector<const juce::Component*>{&first, &below, &branch, &above}));
    // A view already in the wrapper moves.
    wrapper.insertSubviewBelow(above, first);
    EXPECT_EQ(order(), (std::vector<const juce::Component*>{&above, &first, &below, &branch}));
    // A reference outside the wrapper: in front of all.
    wrapper.insertSubviewBelow(moved, outside);
    EXPECT_EQ(order().back(), &moved);
}
