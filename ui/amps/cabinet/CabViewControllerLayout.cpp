// The cabinet screen's views and their places in each idiom. Tablet: the cabinet and its stands fill the
// area above the row of the main screen's selectors, the row holding the bypass, the microphone selectors,
// match-cab, preview and the way back to the amp; the blend and the tweeter lie below it. Phone: the bar of
// titles at the top with the bypass and the plus button, the cabinet under it, the microphones' titles, the
// blend, the tweeter and the match-cab and preview buttons at the bottom.
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/amps/cabinet/CabinetPictures.h"
#include "ui/amps/cabinet/StandFilms.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/carousel/SlidingCarousel.h"

namespace
{
// The row's centre, 390 + 25 = 415, is what layOutTablet lines the section buttons up on.
constexpr int tabletRowTop = 390, tabletRowHeight = 50, buttonWidth = 40, buttonHeight = 32;
// Each stand starts a little above the picture, by 5 on tablets and 10 on phones. updateStand
// moves a stand sideways and keeps its y, so these tops hold from then on.
constexpr int tabletPictureTop = 15, tabletStandTop = 10, phonePictureTop = 58, phoneStandTop = 48;

void showImage(juce::ImageComponent& view)
{
    // The component's name doubles as the image's name, so renaming a component changes its
    // picture. The image is stretched to the bounds without keeping its proportions.
    view.setImage(ImageStore::shared().imageNamed(view.getName().toStdString()).image,
                  juce::RectanglePlacement::stretchToFit);
}

void setUpCaption(juce::Label& label, const juce::String& text, float height)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(appFont(height, true));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(0.8f));
    label.setInterceptsMouseClicks(false, false);
}
} // namespace

void CabViewController::styleTitle(juce::TextButton& button)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colours::white.withAlpha(0.15f));
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(0xfffda929));
    // JUCE's default look draws a text button's outline in the combo box's outline colour, so that
    // is the one to clear.
    button.setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
}

void CabViewController::setupViews()
{
    // A change of size calls resized() at once, so a first layout runs before the views are added;
    // the idiom's own setup runs it again at its end.
    setBounds(layoutIdiom == Idiom::tablet ? juce::Rectangle<int>(1024, 710) : juce::Rectangle<int>(320, 418));
    const auto picture = CabinetPictures::pictureBounds(layoutIdiom).toNearestInt();
    const auto stand = StandFilms::sizeOf(layoutIdiom);
    const int pictureTop = layoutIdiom == Idiom::tablet ? tabletPictureTop : phonePictureTop;
    // The cabinet and the stands' tops are placed here and not in the layout methods, so a later
    // resize does not recentre them. A picture 600 wide on the tablet starts at x = 212, the
    // offset that pictureX() gives back to the stands.
    cabinet.setBounds(picture.withPosition((getWidth() - picture.getWidth()) / 2, pictureTop));
    cabinet.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(cabinet);
    right.setPointsToRight(false);
    left.setPointsToRight(true);
    // The right stand is added last, so it lies in front where the two overlap.
    for (MicStand* s : {&left, &right})
    {
        s->setSize(juce::roundToInt(stand.standWidth + stand.micWidth), juce::roundToInt(stand.height));
        s->setTopLeftPosition(0, layoutIdiom == Idiom::tablet ? tabletStandTop : phoneStandTop);
        addAndMakeVisible(s);
    }
    standDrag = std::make_unique<PanRecogniser>(*this);
    standDrag->onPan = [this](const PanRecogniser::Pan& pan) {
        if (pan.phase == PanRecogniser::Phase::began)
        {
            // A pan begins after the finger has already moved, so the press is found by taking the
            // travel back: position 210 with translation 10 gives 200. A press on anything but a
            // stand leaves `draggedStand` null, and the rest of that drag is ignored.
            auto* pressed = getComponentAt((pan.position - pan.translation).toInt());
            draggedStand = pressed == &left || pressed == &right ? static_cast<MicStand*>(pressed) : nullptr;
        }
        if (draggedStand) standMoved(*draggedStand, pan);
    };
    showImage(bar);
    addAndMakeVisible(bar);
    for (juce::TextButton* b : {&leftMicSelector, &rightMicSelector})
    {
        styleTitle(*b);
        // The toggle marks the selector whose carousel is open; presentPopover and
        // carouselCompletion set it, so a click must not flip it as well.
        b->setClickingTogglesState(false);
    }
    bypass.onClick = [this] { bypassPressed(); };
    matchButton.onClick = [this] { matchCabPressed(); };
    previewButton.onClick = [this] { cabPreviewButtonPressed(); };
    blendSlider.onValueChange = [this] { parameters.set(CabParameters::blend, float(blendSlider.getValue())); };
    setUpCaption(blendCaption, "MIC 1      BLEND      MIC 2", layoutIdiom == Idiom::tablet ? 13.0f : 10.0f);
    setUpCaption(tweeterCaption, "TWEETER", layoutIdiom == Idiom::tablet ? 13.0f : 10.0f);
    showImage(blendBackground);
    blendBackground.setInterceptsMouseClicks(false, false);
    // The slider goes in last to lie over its background. The casts give the list a single pointer
    // type, which the loop needs.
    for (juce::Component* c : {static_cast<juce::Component*>(&blendBackground), static_cast<juce::Component*>(&blendCaption),
                               static_cast<juce::Component*>(&blendSlider)})
        blendView.addAndMakeVisible(c);
    tweeterView.addAndMakeVisible(tweeterCaption);
    addAndMakeVisible(blendView);
    // Added hidden, as not every cabinet has a tweeter.
    addChildComponent(tweeterView);
    // These come before the idiom's setup, which on tablets looks up the preview button's index to
    // place the preview.
    for (SectionButton* b : {&bypass, &matchButton, &previewButton}) addAndMakeVisible(b);
    if (layoutIdiom == Idiom::tablet)
        setupViewsiPad();
    else
        setupViewsiPhone();
}

void CabViewController::setupViewsiPad()
{
    for (juce::TextButton* b : {&leftMicSelector, &rightMicSelector})
    {
        b->onClick = [this, b] { micButtonPressed(*b); };
        // As children of the bar, the selectors take bounds relative to it, unlike the section
        // buttons of the same row.
        bar.addAndMakeVisible(b);
    }
    amp.onClick = [this] { ampButtonPressed(); };
    addAndMakeVisible(amp);
    tweeterKnob.useMappedImagesWithSample("HighLevelControlStripFirst_iPad.png", "HighLevelControlStrip_iPad.png", false);
    tweeterKnob.matrixIsVerticalThenHorizontal = false;
    tweeterKnob.onValueChanged = [this] { parameters.set(CabParameters::highLevel, tweeterKnob.value()); };
    tweeterView.addAndMakeVisible(tweeterKnob);
    // Inserting at the button's index puts the preview directly beneath it, so the button stays in
    // front.
    addChildComponent(preview, getIndexOfChildComponent(&previewButton));
    preview.setVisible(true);
    layOutTablet();
    // Comes after the layout, which gives the knob its bounds.
    tweeterKnob.displaceFilmForCurrentValue();
}

void CabViewController::setupViewsiPhone()
{
    for (juce::TextButton* b : {&cabTitle, &leftMicTitle, &rightMicTitle})
    {
        styleTitle(*b);
        b->onClick = [this, b] { titleButtonPressed(*b); };
    }
    addAndMakeVisible(cabTitle);
    bar.addAndMakeVisible(leftMicTitle);
    bar.addAndMakeVisible(rightMicTitle);
    for (juce::TextButton* b : {&leftMicSelector, &rightMicSelector})
    {
        // On phones the selectors take no presses; the titles open the carousels instead.
        b->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(b);
    }
    plus.onClick = [this] { plusPressed(); };
    addAndMakeVisible(plus);
    tweeterSlider.onValueChange = [this] { parameters.set(CabParameters::highLevel, float(tweeterSlider.getValue())); };
    tweeterView.addAndMakeVisible(tweeterSlider);
    handleDrag = SlidingCarousel::setUpHandle(handle, [this](juce::Point<float> v) { carouselHandleDragged(v); });
    handle.setSize(60, 20);
    addAndMakeVisible(handle);
    // This is the closed place that showDrawer returns to and isCarouselOpen measures against, so
    // the three must agree.
    handle.setCentrePosition(getWidth() / 2, topBarHeight + handle.getHeight() / 2);
    // The room left under the bar and the handle is 418 - 44 - 20 = 354. A taller cabinet list is
    // cut to that, and the open handle then ends exactly at the screen's bottom.
    const double room = getHeight() - topBarHeight - handle.getHeight();
    const int cabHeight = int(std::min(cabPicker.getContentHeight(), room));
    const int micHeight = int(micPicker.getContentHeight());
    for (auto [container, height] : {std::pair{&cabContainer, cabHeight}, std::pair{&micContainer, micHeight}})
    {
        SlidingCarousel::setUpContainer(*container);
        // Starts tucked away, its bottom on the bar's lower edge. Taking the bar's index puts it
        // directly behind the bar, so it slides out from under it.
        container->setBounds(0, topBarHeight - height, carouselWidth, height);
        addChildComponent(container, getIndexOfChildComponent(&bar));
    }
    // Placed beneath both containers, so an open drawer covers the preview.
    addChildComponent(preview, getIndexOfChildComponent(&cabContainer));
    preview.setVisible(true);
    layOutPhone();
}

void CabViewController::resized()
{
    if (layoutIdiom == Idiom::tablet)
        layOutTablet();
    else
        layOutPhone();
}

void CabViewController::layOutTablet()
{
    const int w = getWidth(), rowCentre = tabletRowTop + tabletRowHeight / 2;
    bar.setBounds(0, tabletRowTop, w, tabletRowHeight);
    // Relative to the bar: 9 centres a height of 32 in the row's 50. At a width of 1024 the
    // selectors span 250 to 400 and 624 to 774, each 112 from the middle.
    leftMicSelector.setBounds(w / 2 - 262, 9, 150, buttonHeight);
    rightMicSelector.setBounds(w / 2 + 112, 9, 150, buttonHeight);
    const juce::Rectangle<int> button(buttonWidth, buttonHeight);
    bypass.setBounds(button.withCentre({130, rowCentre}));
    matchButton.setBounds(button.withCentre({w - 200, rowCentre}));
    previewButton.setBounds(button.withCentre({w - 148, rowCentre}));
    amp.setBounds(button.withCentre({w - 96, rowCentre}));
    blendView.setBounds(w / 2 - 200, tabletRowTop + tabletRowHeight + 30, 400, 90);
    blendCaption.setBounds(0, 0, 400, 24);
    blendBackground.setBounds(10, 30, 380, 44);
    blendSlider.setBounds(24, 36, 352, 32);
    tweeterView.setBounds(w - 230, tabletRowTop + tabletRowHeight + 20, 120, 120);
    tweeterCaption.setBounds(0, 0, 120, 20);
    tweeterKnob.setBounds(20, 24, 80, 80);
    // Spans 60 to 370, ending 20 above the row.
    preview.setBounds(w - 280, 60, 260, 310);
}

void CabViewController::layOutPhone()
{
    // Centres the 26-high buttons in the bar: (44 - 26) / 2 = 9.
    const int w = getWidth(), rowTop = (topBarHeight - 26) / 2;
    bar.setBounds(0, 0, w, topBarHeight);
    bypass.setBounds(8, rowTop, buttonWidth, 26);
    plus.setBounds(w - 8 - buttonWidth, rowTop, buttonWidth, 26);
    // The bar sits at the origin, so the cabinet's title, a child of the screen, and the
    // microphones' titles, children of the bar, share coordinates. At a width of 320 the three
    // fill 56 to 264, 8 clear of the buttons on either side.
    cabTitle.setBounds(56, 0, 80, topBarHeight);
    leftMicTitle.setBounds(136, 0, 64, topBarHeight);
    rightMicTitle.setBounds(200, 0, 64, topBarHeight);
    leftMicSelector.setBounds(8, 290, w / 2 - 16, 20);
    rightMicSelector.setBounds(w / 2 + 8, 290, w / 2 - 16, 20);
    blendView.setBounds(40, 312, w - 80, 44);
    blendCaption.setBounds(0, 0, w - 80, 14);
    blendBackground.setBounds(0, 16, w - 80, 28);
    blendSlider.setBounds(6, 16, w - 92, 28);
    tweeterView.setBounds(8, 362, 160, 44);
    tweeterCaption.setBounds(0, 0, 160, 14);
    tweeterSlider.setBounds(0, 16, 160, 28);
    matchButton.setBounds(w - 100, 368, buttonWidth, 30);
    previewButton.setBounds(w - 52, 368, buttonWidth, 30);
    preview.setBounds(20, topBarHeight + 20, 280, getHeight() - topBarHeight - 40);
}

// A dim wall behind the cabinet over a darker floor.
void CabViewController::paint(juce::Graphics& g)
{
    // The floor begins 8 above the cabinet's lower edge, so the cabinet appears to stand on it and
    // not at its far edge.
    const float floor = float(cabinet.getBottom()) - 8.0f;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2e2b27), 0.0f, 0.0f, juce::Colour(0xff1a1917), 0.0f, floor,
                                           false));
    g.fillRect(0.0f, 0.0f, float(getWidth()), floor);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff141312), 0.0f, floor, juce::Colour(0xff0b0b0a), 0.0f,
                                           float(getHeight()), false));
    g.fillRect(0.0f, floor, float(getWidth()), float(getHeight()) - floor);
}

void CabViewController::paintOverChildren(juce::Graphics& g)
{
    // Drawn after the children so that the shadow falls on the drawer hanging under the bar;
    // paint() would leave it hidden behind.
    if (layoutIdiom == Idiom::phone) SlidingCarousel::paintBarShadow(g, bar.getBounds());
}
