/*
 * Places the bars, pages, strip panel and timeline for tablet and phone, and paints the surfaces
 * behind them. The layout cuts the bars off the screen's area and stores the rest as the body,
 * from which the strip and then the timeline take their frames, so the body must be current before
 * either is placed. Painting reads the resulting frames and computes no layout of its own.
 */
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioViewControllerParts.h"

#include <utility>

namespace
{
constexpr int tabletBarHeight = 56, tabletRulerHeight = 40;
constexpr int phoneTopHeight = 44, phoneRowHeight = 44, phoneRulerHeight = 30, phoneRowWidth = 320;
constexpr int flapWidth = 16, flapHeight = 64;
const juce::Colour background{0xff101214}, wood{0xff5a3a22}, barColour{0xff23272b};

// Lays the named buttons out from the left of a row, each as wide as it says; a gap is an empty name.
void layoutRow(StudioViewController& screen, juce::Rectangle<int> row,
               std::initializer_list<std::pair<const char*, int>> items)
{
    for (const auto& [name, width] : items)
    {
        // The slot is cut off even for a gap, which is what pushes the next button along. A
        // 52-wide slot gives a 46-wide button, 3 being taken from each side.
        auto slot = row.removeFromLeft(width);
        if (*name != '\0') screen.button(name).setBounds(slot.reduced(3));
    }
}
} // namespace

bool StudioViewController::isLandscapePhone() const
{
    // A square screen counts as portrait, since the comparison is strict.
    return layoutIdiom == Idiom::phone && getWidth() > getHeight();
}

void StudioViewController::resized()
{
    auto& p = *parts;
    auto area = getLocalBounds();
    if (layoutIdiom == Idiom::tablet)
    {
        p.transport.setBounds(area.removeFromTop(tabletBarHeight));
        layoutBars(p.transport.getLocalBounds());
    }
    else
    {
        // Portrait: the top bar, and the transport bar in two rows of 320 points at the bottom; landscape:
        // no top bar, the transport in one row of 640 points at half the height.
        const bool landscape = isLandscapePhone();
        // In landscape the bar has height 0, so the buttons laid out in it get empty bounds and
        // vanish without being hidden.
        p.topBar.setBounds(area.removeFromTop(landscape ? 0 : phoneTopHeight));
        layoutRow(*this, p.topBar.getLocalBounds(),
                  {{"projectsButton", 64}, {"mixerButton", 64}, {"sendsButton", 64}, {"masterButton", 64},
                   {"studioButton", 64}});
        const int rows = landscape ? 1 : 2;
        // In landscape the bar starts where the timeline does, right of the strip panel; in
        // portrait it keeps the full width.
        p.transport.setBounds(area.removeFromBottom(phoneRowHeight * rows)
                                  .withTrimmedLeft(landscape ? p.strip.timelineLeft(p.strip.state()) : 0));
        layoutBars(p.transport.getLocalBounds());
    }
    // Must be stored before placeStrip and layoutTimeline, which read it.
    p.body = area;
    p.mixerContainer.setBounds(area);
    if (p.shown) p.shown->setBounds(p.mixerContainer.getLocalBounds());
    p.disabled.setBounds(getLocalBounds());
    placeStrip(p.strip.state());
    layoutTimeline();
}

void StudioViewController::layoutBars(juce::Rectangle<int> bar)
{
    auto& p = *parts;
    if (layoutIdiom == Idiom::tablet)
    {
        layoutRow(*this, bar,
                  {{"mixerButton", 60}, {"recButton", 52}, {"playButton", 52}, {"rewindButton", 52}, {"", 150},
                   {"projectsButton", 130}, {"bpmButton", 96}, {"metronomeButton", 52}, {"loopOpenButton", 52},
                   {"editOpenButton", 52}, {"", 12}, {"undoButton", 52}, {"redoButton", 52}, {"gridButton", 52}});
        // Fills the 150-wide gap in the row above: the four buttons before it take 60 + 3 * 52 =
        // 216.
        p.timeDigits.setBounds(bar.getX() + 216, bar.getY() + 8, 150, bar.getHeight() - 16);
        button("helpButton").setBounds(bar.removeFromRight(56).reduced(3));
        layoutRow(*this, p.loopPad.getLocalBounds(), {{"loopButton", 56}, {"loopInButton", 56}, {"loopOutButton", 56}});
    }
    else
    {
        const auto first = bar.removeFromTop(phoneRowHeight).withWidth(phoneRowWidth);
        // Taking one row of 44 empties the landscape bar, so the second group goes 320 to the
        // right; in portrait a second row is left below.
        const auto second = bar.isEmpty() ? first.translated(phoneRowWidth, 0) : bar.withWidth(phoneRowWidth);
        layoutRow(*this, first,
                  {{"recButton", 44}, {"playButton", 44}, {"rewindButton", 44}, {"bpmButton", 88},
                   {"metronomeButton", 44}, {"helpButton", 44}});
        layoutRow(*this, second, {{"loopButton", 48}, {"loopInButton", 48}, {"loopOutButton", 48}});
        // These buttons start at the same left edge as the loop buttons, so undoButton lies on
        // loopButton and so on; the two groups overlap wherever both are visible.
        layoutRow(*this, second, {{"undoButton", 48}, {"redoButton", 48}, {"gridButton", 48}, {"editOpenButton", 48}});
    }
    layoutRow(*this, p.editPad.getLocalBounds(), {{"copyButton", 56}, {"pasteButton", 56}, {"bounceButton", 56}});
    // Read after the rows are laid out, because the light sits in the button's top right corner,
    // ending 2 short of its right edge.
    const auto metronome = button("metronomeButton").getBounds();
    p.metronomeImage.setBounds(metronome.getRight() - 14, metronome.getY(), 12, 12);
}

// The channel-strip panel along the left edge of the body, its handle at the wood's edge.
void StudioViewController::placeStrip(int state)
{
    auto& p = *parts;
    const auto frame = p.strip.frameFor(state, p.body.getHeight()).translated(0, p.body.getY());
    p.strip.setBounds(frame);
    const int wood = juce::roundToInt(parts->metrics.woodWidth);
    // With wood narrower than the handle, the handle stays at the screen's left edge instead of
    // going off it.
    p.flap.setBounds(std::max(0, wood - flapWidth), p.body.getCentreY() - flapHeight / 2, flapWidth, flapHeight);
    p.flap.toFront(false);
}

// Ruler, grid and lanes right of the strip panel, on the tablet right of the track headers too, which start
// below the ruler; the lanes scroll view keeps its content and offset.
void StudioViewController::layoutTimeline()
{
    auto& p = *parts;
    auto area = p.body.withTrimmedLeft(p.strip.timelineLeft(p.strip.state()));
    auto rulerRow = area.removeFromTop(layoutIdiom == Idiom::tablet ? tabletRulerHeight : phoneRulerHeight);
    const int headersWidth = juce::roundToInt(p.metrics.headersWidth);
    p.headers.setBounds(area.removeFromLeft(headersWidth));
    // Trimmed by the headers' width so that ruler and lanes share one left edge; the same x then
    // means the same time in both.
    p.ruler.setBounds(rulerRow.withTrimmedLeft(headersWidth));
    p.grid.setBounds(area);
    p.tracksScrollView.setBounds(area);
    // The frame at zoom 1: scrollViewDidZoom multiplies its width by the zoom.
    p.zoomViewOriginalFrame = area.withZeroOrigin();
    // Content narrower than the view, as before the first zoom or after the view has grown past
    // it, starts again at the initial zoom; otherwise zoom and offset are kept.
    if (p.tracksScrollView.getContentWidth() < area.getWidth()) updateSizeAndDisplay();
    // Comes after the ruler and the scroll view are placed, since the cursor's frame is computed
    // from both.
    scrollViewDidScroll();
    // The order sets the stacking: the pages cover the strip's handle, and the disabled button
    // covers the pages.
    p.mixerContainer.toFront(false);
    p.disabled.toFront(false);
}

void StudioViewController::paint(juce::Graphics& g)
{
    g.fillAll(background);
    g.setColour(barColour);
    g.fillRect(parts->transport.getBounds());
    g.fillRect(parts->topBar.getBounds());
    if (layoutIdiom == Idiom::tablet)
    {
        g.setColour(wood);
        g.fillRect(parts->body.withWidth(juce::roundToInt(parts->metrics.woodWidth)));
        g.setColour(barColour);
        // The headers start below the ruler, so the fill is extended up to the body's top to
        // colour the corner beside the ruler as well.
        g.fillRect(parts->headers.getBounds().withTop(parts->body.getY()));
    }
}
