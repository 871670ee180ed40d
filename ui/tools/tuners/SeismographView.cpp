/*
 * Stacks a plot over a grid of thin filled child components and shows either the trace's grid or
 * the wave's, following the mode that the plot itself stores. resized rebuilds the value lines and
 * their numbers, then applies the mode again. The in-tune zone's colour is handled apart from
 * this: it is lit at once and faded back by the timer.
 */
#include "ui/tools/tuners/SeismographView.h"

#include "ui/kit/AppFont.h"

namespace
{
const juce::Colour gridColour(49, 48, 48);
const juce::Colour middleColour(97, 97, 97);
const juce::Colour numberColour(93, 92, 90);
// In the order of hLines: four above the middle from nearest to farthest, then four below.
const char* const valueNumbers[] = {"+5", "+10", "+20", "+40", "-5", "-10", "-20", "-40"};
} // namespace

SeismographView::SeismographView()
{
    setInterceptsMouseClicks(false, false);
    greenZone.colour = zoneNormal;
    middleLine.colour = middleColour;
    verticalLine.colour = gridColour;
    for (Fill* f : {&greenZone, &middleLine, &verticalLine}) addAndMakeVisible(*f);
    for (int i = 0; i < 4; ++i) vLines.push_back(makeLine({}, gridColour));
    plot.setScale(plotScale);
    addAndMakeVisible(plot);
}

// The caller owns the line. Destroying it also takes it out of this view, which is how resized
// drops the old ones by clearing the vectors.
std::unique_ptr<SeismographView::Fill> SeismographView::makeLine(juce::Rectangle<int> bounds, juce::Colour colour)
{
    auto line = std::make_unique<Fill>();
    line->colour = colour;
    line->setBounds(bounds);
    addAndMakeVisible(*line);
    return line;
}

// The grid follows the frame; the plot lies over everything and its trace restarts.
void SeismographView::resized()
{
    const int w = getWidth(), h = getHeight();
    greenZone.setBounds(0, h / 2 - zoneHeight / 2, w - SeismographPlotView::traceMargin, zoneHeight);
    for (int i = 1; i <= 4; ++i) vLines[size_t(i - 1)]->setBounds(w / 5 * i, 0, 1, h);
    middleLine.setBounds(0, h / 2, w - 33, 1);
    verticalLine.setBounds(w - SeismographPlotView::traceMargin, 0, 1, h);
    hLines.clear();
    hShortLines.clear();
    numbers.clear();
    // Above must come before below, and both before the numbers, which are paired with the lines
    // by index.
    addValuesLines(true);
    addValuesLines(false);
    addValuesNumbers();
    plot.setBounds(getLocalBounds());
    // The lines and numbers just added went in front of the plot.
    plot.toFront(false);
    // Comes after the plot has its new width, which sets the trace's length, and hides the rebuilt
    // lines that do not belong to the mode.
    setWaveMode(plot.waveMode());
}

void SeismographView::addValuesLines(bool above)
{
    const int h = getHeight(), w = getWidth();
    for (int i = 1; i <= 4; ++i)
    {
        // The lines match the plot's curve at its scale of 128: 20 cents is squeezed to 0.75,
        // which is 96 points from the middle, the third line at 3 * 32.
        const int y = above ? h / 2 - lineSpacing * i : h / 2 + lineSpacing * i;
        hLines.push_back(makeLine({15, y, w - 48, 1}, gridColour));
        // Each tick stands halfway to the next line outwards, so the fourth line has none.
        if (i < 4)
            hShortLines.push_back(
                makeLine({w - 53, above ? y - lineSpacing / 2 : y + lineSpacing / 2, 20, 1}, gridColour));
    }
}

void SeismographView::addValuesNumbers()
{
    for (const auto& line : hLines)
    {
        auto label = std::make_unique<juce::Label>();
        label->setBounds(line->getRight() + 4, line->getY() - 16, 25, 30);
        label->setColour(juce::Label::textColourId, numberColour);
        label->setFont(appFont(13.0f, true));
        label->setBorderSize({});
        label->setJustificationType(juce::Justification::centredLeft);
        addAndMakeVisible(*label);
        numbers.push_back(std::move(label));
    }
    // Texts given through setNumberText last until the next resize, which writes these again.
    for (int i = 0; i < 8; ++i) setNumberText(i, valueNumbers[i]);
}

void SeismographView::setNumberText(int index, const juce::String& text)
{
    // Before the first layout there are no numbers, so the text is dropped.
    if (index >= 0 && index < int(numbers.size())) numbers[size_t(index)]->setText(text, juce::dontSendNotification);
}

void SeismographView::setWaveMode(bool on)
{
    plot.setWaveMode(on);
    showForMode();
}

void SeismographView::showForMode()
{
    const bool trace = !plot.waveMode();
    for (juce::Component* c : {static_cast<juce::Component*>(&verticalLine), static_cast<juce::Component*>(&greenZone),
                               static_cast<juce::Component*>(&middleLine)})
        c->setVisible(trace);
    for (const auto& l : hLines) l->setVisible(trace);
    for (const auto& l : hShortLines) l->setVisible(trace);
    for (const auto& n : numbers) n->setVisible(trace);
    for (const auto& l : vLines) l->setVisible(!trace);
}

void SeismographView::highlightGreenZone(bool on)
{
    highlighted = on;
    if (on)
    {
        // A fade still running would paint over the lit colour.
        stopTimer();
        greenZone.colour = zoneHighlighted;
    }
    else if (greenZone.colour != zoneNormal && !isTimerRunning())
    {
        // Reached only when no fade is running, so repeated calls with false let the first fade
        // finish instead of restarting it.
        fadeFrom = greenZone.colour;
        fadeStart = juce::Time::getMillisecondCounterHiRes();
        startTimerHz(60);
    }
    greenZone.repaint();
}

void SeismographView::timerCallback()
{
    // Progress comes from the clock, so late ticks do not stretch the fade; 250 ms in, t is 0.5.
    const double t = (juce::Time::getMillisecondCounterHiRes() - fadeStart) / fadeMilliseconds;
    greenZone.colour = fadeFrom.interpolatedWith(zoneNormal, float(juce::jlimit(0.0, 1.0, t)));
    // The colour has now reached zoneNormal, so a further call with false starts no new fade.
    if (t >= 1.0) stopTimer();
    greenZone.repaint();
}

juce::Colour SeismographView::greenZoneColour() const
{
    return greenZone.colour;
}

std::vector<juce::Rectangle<int>> SeismographView::valueLines() const
{
    std::vector<juce::Rectangle<int>> lines;
    for (const auto& l : hLines) lines.push_back(l->getBounds());
    return lines;
}

juce::StringArray SeismographView::numberTexts() const
{
    juce::StringArray texts;
    for (const auto& n : numbers) texts.add(n->getText());
    return texts;
}
