// Where the bar puts its pages and the controls on them, in points of the idiom's reference frame.
#include "ui/main/bottom/BottomSelectorParts.h"

namespace
{
constexpr int arrowWidth = 18;
constexpr int tabletPagerWidth = 440;
constexpr int pageControlHeight = 6;

// The area between a page's arrows, above the page control on a phone.
juce::Rectangle<int> placeArrows(BottomSelectorPage& page, int bottomMargin)
{
    auto area = page.getLocalBounds().withTrimmedBottom(bottomMargin);
    const auto left = area.removeFromLeft(arrowWidth), right = area.removeFromRight(arrowWidth);
    if (page.prev) page.prev->setBounds(left.withSizeKeepingCentre(10, 16));
    if (page.next) page.next->setBounds(right.withSizeKeepingCentre(10, 16));
    return area;
}

// Equal cells across the area, one per button there is.
void placeButtons(BottomSectionButtons& buttons, juce::Rectangle<int> area)
{
    const int count =
        int(std::count_if(buttons.begin(), buttons.end(), [](const auto& b) { return b != nullptr; }));
    const int cell = area.getWidth() / juce::jmax(1, count);
    for (auto& button : buttons)
        if (button) button->setBounds(area.removeFromLeft(cell).reduced(2, 3));
}

// A meter caption beside its meters above the slider.
void placeLevel(juce::Label& caption, std::initializer_list<SettingsMeter*> meters, juce::Slider& slider,
                juce::Rectangle<int> area)
{
    auto top = area.removeFromTop(22).reduced(0, 5);
    caption.setBounds(top.removeFromLeft(30));
    const int each = top.getHeight() / int(meters.size());
    for (SettingsMeter* meter : meters)
        meter->setBounds(top.removeFromTop(each).reduced(0, 1));
    slider.setBounds(area);
}
} // namespace

void BottomSelectorViewController::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setGradientFill(juce::ColourGradient(juce::Colour(40, 37, 35), area.getTopLeft(),
                                           juce::Colour(16, 15, 14), area.getBottomLeft(), false));
    g.fillRect(area);
    g.setColour(juce::Colour(78, 72, 66));
    g.drawHorizontalLine(0, area.getX(), area.getRight());
}

void BottomSelectorViewController::resized()
{
    if (parts->tablet())
        layoutTablet();
    else
        layoutPhone();
    Parts& p = *parts;
    const int margin = p.tablet() ? 0 : pageControlHeight;
    auto levels = placeArrows(p.views[1], margin).reduced(4, 2);
    placeLevel(p.inMeterLabel, {&p.inputMeter}, p.inputSlider,
               levels.removeFromLeft(levels.getWidth() / 2).reduced(4, 0));
    placeLevel(p.outMeterLabel, {&p.outputMeterL, &p.outputMeterR}, p.outputSlider, levels.reduced(4, 0));

    auto tuner = placeArrows(p.views[size_t(p.tablet() ? 0 : 2)], margin).reduced(4, p.tablet() ? 5 : 3);
    p.tunerButton.setBounds(tuner.removeFromLeft(48));
    p.tunerView.setBounds(tuner.withTrimmedLeft(6));

    auto transport = placeArrows(p.views[size_t(p.tablet() ? 2 : 3)], margin).reduced(4, p.tablet() ? 5 : 3);
    const int cell = transport.getWidth() / 4;
    auto row = transport;
    for (SectionButton* button : {&p.rewindButton, &p.playButton, &p.recButton, &p.metronomeButton})
        button->setBounds(
            row.removeFromLeft(cell).withSizeKeepingCentre(juce::jmin(cell, 48), transport.getHeight()));
    p.metronomeImage.setBounds(
        p.metronomeButton.getBounds().removeFromTop(12).removeFromRight(12).translated(-4, 2));
    p.disabledButton.setBounds(transport.expanded(2));

    if (SectionButton* menu = p.tablet() && p.acousticEdition ? nullptr : menuButton())
        p.news.setBounds(menu->getBounds().removeFromTop(16).removeFromRight(16).translated(2, -2));
}

// Four pages side by side, each centred on the scroll view's middle height; on a 3.5-inch screen the
// content is the bar less the inset and the pages stand half of it higher.
void BottomSelectorViewController::layoutPhone()
{
    Parts& p = *parts;
    p.scroll->setBounds(getLocalBounds());
    const int w = p.scroll->getWidth(), h = p.scroll->getHeight();
    int y = h / 2;
    int contentHeight = h;
    if (p.smallPhone)
    {
        contentHeight = getHeight() - smallPhoneInset;
        y -= smallPhoneInset / 2;
    }
    p.scrollContent.setSize(4 * w, contentHeight);
    for (int n = 1; n <= 4; ++n)
        view(n).setBounds(juce::Rectangle<int>(w, h).withCentre({w / 2 + (n - 1) * w, y}));
    placeButtons(p.buttons, placeArrows(p.views[0], pageControlHeight));
    p.dots->setBounds(getLocalBounds()
                          .removeFromBottom(pageControlHeight + 1)
                          .withSizeKeepingCentre(60, pageControlHeight));
}

// The section buttons' area on the left, the wrap-around pager on the right.
void BottomSelectorViewController::layoutTablet()
{
    Parts& p = *parts;
    auto area = getLocalBounds();
    p.infinite->setBounds(area.removeFromRight(tabletPagerWidth));
    view(4).setBounds(area);
    auto& sections = p.acousticEdition ? p.padButtonsViewAcoustic : p.padButtonsView;
    sections.setBounds(view(4).getLocalBounds());
    placeButtons(p.shownButtons(), sections.getLocalBounds().reduced(6, 0));
}
