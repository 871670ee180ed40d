/*
 * Pushes, pops, presents and dismisses bare screens on a navigation stack and checks which one is
 * on top, which is in front and what bounds they get. The stack takes ownership of the screens, so
 * the helpers hand back plain pointers to compare with. Only the animated push needs the message
 * loop to run.
 */
#include "ui/kit/NavigationStack.h"
#include "ui/kit/TopMostController.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
struct Screen : juce::Component
{
    // Writes its own address to the caller's pointer, which can still be compared after the
    // unique_ptr has been moved into the stack.
    explicit Screen(juce::Component*& made) { made = this; }
};

juce::Component* pushed(NavigationStack& stack, bool animated = false)
{
    juce::Component* made = nullptr;
    stack.push(std::make_unique<Screen>(made), animated);
    return made;
}

juce::Component* presented(NavigationStack& stack)
{
    juce::Component* made = nullptr;
    stack.present(std::make_unique<Screen>(made), false);
    return made;
}

// The child drawn in front of the others.
juce::Component* frontChild(const juce::Component& parent)
{
    // JUCE keeps children in back to front order, so the last one is drawn over the rest.
    return parent.getChildren().getLast();
}
} // namespace

TEST(NavigationStack, APushedScreenSlidesInAndTakesTheBoundsThePreviousHides)
{
    NavigationStack stack(Idiom::phone);
    stack.setBounds(referenceBounds(Idiom::phone));
    juce::Component* root = pushed(stack);
    EXPECT_EQ(root->getBounds(), stack.getLocalBounds());
    juce::Component* next = pushed(stack, true);
    EXPECT_EQ(stack.topScreen(), next);
    EXPECT_GT(next->getX(), 0) << "it starts off to the right";
    EXPECT_TRUE(root->isVisible()) << "the screen below shows while the top one slides over it";
    ASSERT_TRUE(runUntil([&] { return !stack.isAnimating(); }, 1.0));
    EXPECT_EQ(next->getBounds(), stack.getLocalBounds());
    // Waited for apart from the animation, so the screen below may be hidden a little after the
    // slide has ended.
    ASSERT_TRUE(runUntil([&] { return !root->isVisible(); }, 0.5));

    stack.pop(false);
    EXPECT_EQ(stack.topScreen(), root);
    EXPECT_TRUE(root->isVisible());
    stack.pop(false);
    EXPECT_EQ(stack.topScreen(), root) << "the first screen stays";
    stack.setSize(400, 300);
    EXPECT_EQ(root->getBounds(), stack.getLocalBounds());
}

TEST(NavigationStack, PresentedScreensCoverEverythingAndTheLastIsTheTopMost)
{
    NavigationStack stack(Idiom::tablet);
    stack.setBounds(referenceBounds(Idiom::tablet));
    juce::Component* root = pushed(stack);
    EXPECT_EQ(topMostController(stack), root);
    juce::Component* screen = presented(stack);
    juce::Component* alert = presented(stack);
    EXPECT_EQ(topMostController(stack), alert);
    EXPECT_EQ(frontChild(stack), alert);
    EXPECT_EQ(alert->getBounds(), stack.getLocalBounds());

    // The push changes topScreen but not the top-most controller: the alert and the screen still
    // lie over it, and it surfaces once both are dismissed.
    juce::Component* under = pushed(stack);
    EXPECT_EQ(stack.topScreen(), under);
    EXPECT_EQ(frontChild(stack), alert) << "a screen pushed under a presented one stays behind it";
    stack.dismiss(false);
    EXPECT_EQ(topMostController(stack), screen);
    stack.dismiss(false);
    EXPECT_EQ(topMostController(stack), under);
}

TEST(NavigationStack, TheTopMostScreenIsFollowedIntoANestedStack)
{
    NavigationStack outer(Idiom::tablet);
    auto inner = std::make_unique<NavigationStack>(Idiom::tablet);
    // Taken before the move: the object keeps its address when its ownership passes to the outer
    // stack.
    NavigationStack& nested = *inner;
    outer.push(std::move(inner), false);
    juce::Component* screen = pushed(nested);
    EXPECT_EQ(topMostController(outer), screen);
}
