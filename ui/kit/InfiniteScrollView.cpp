/*
 * Steps through a ring of pages by animating two of them side by side and hiding the rest. Both
 * scroll methods work out the target index and leave the move to slideTo; resizing ends any slide
 * at once.
 */
#include "ui/kit/InfiniteScrollView.h"

#include "ui/kit/ViewAnimation.h"

void InfiniteScrollView::addPageView(juce::Component& page)
{
    pages.push_back(&page);
    addChildComponent(page);
    page.setBounds(getLocalBounds());
    page.setVisible(pages.size() == 1);
}

void InfiniteScrollView::scrollToNextPage()
{
    if (pages.size() > 1) slideTo((current + 1) % numPages(), 1);
}

void InfiniteScrollView::scrollToPreviousPage()
{
    // Adding the page count first keeps the remainder from going negative: from page 0 of 3, (0 +
    // 3 - 1) % 3 = 2.
    if (pages.size() > 1) slideTo((current + numPages() - 1) % numPages(), -1);
}

void InfiniteScrollView::slideTo(int page, int direction)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    const auto home = getLocalBounds();
    juce::Component& leaving = *pages[size_t(current)];
    juce::Component& coming = *pages[size_t(page)];
    for (juce::Component* each : pages)
    {
        // Stops an unfinished slide where it stands, so the leaving page sets off from there.
        animator.cancelAnimation(each, false);
        each->setVisible(each == &leaving || each == &coming);
    }
    coming.setBounds(home.translated(direction * getWidth(), 0));
    animateView(leaving, home.translated(-direction * getWidth(), 0), 1.0f, slideMilliseconds);
    animateView(coming, home, 1.0f, slideMilliseconds);
    // The index changes as the slide starts, so onPageChanged runs before the animation ends and a
    // quick second step counts from the new page.
    current = page;
    if (onPageChanged) onPageChanged(current);
}

void InfiniteScrollView::resized()
{
    for (size_t page = 0; page < pages.size(); ++page)
    {
        juce::Desktop::getInstance().getAnimator().cancelAnimation(pages[page], false);
        pages[page]->setBounds(getLocalBounds());
        pages[page]->setVisible(int(page) == current);
    }
}
