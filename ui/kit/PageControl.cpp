/*
 * Keeps a current page within the page count and paints one dot per page, centred as a row.
 */
#include "ui/kit/PageControl.h"

void PageControl::setNumberOfPages(int count)
{
    pages = juce::jmax(0, count);
    // Clamps the current page again: going from 5 pages to 3 while on page 4 moves it to 2.
    setCurrentPage(current);
    repaint();
}

void PageControl::setCurrentPage(int page)
{
    // With no pages the upper limit is still 0, not -1.
    const int clamped = juce::jlimit(0, juce::jmax(0, pages - 1), page);
    if (clamped == current) return;
    current = clamped;
    repaint();
}

void PageControl::paint(juce::Graphics& g)
{
    if (pages == 0) return;
    const auto area = getLocalBounds().toFloat();
    const float dot = juce::jmin(area.getHeight(), 5.0f);
    const float spacing = dot * 2.0f;
    // Three dots of 5 points are spaced 10 apart, so the first centre lies 10 left of the middle.
    float x = area.getCentreX() - spacing * float(pages - 1) * 0.5f;
    for (int page = 0; page < pages; ++page, x += spacing)
    {
        g.setColour(juce::Colours::white.withAlpha(page == current ? 0.9f : 0.3f));
        g.fillEllipse(x - dot * 0.5f, area.getCentreY() - dot * 0.5f, dot, dot);
    }
}
