/*
 * Builds a sheet of sample controls and spreads them over a grid of equal cells. The constructor
 * runs the three build methods, each passing its controls through add(), which stores ownership in
 * one vector and the layout facts in another. The order of those calls is the order on the sheet,
 * filled row by row. resized() works out the cell rectangles and places the controls, and paint()
 * matches captions to cells by index. Links between controls are lambdas that hold references to
 * controls the screen owns.
 */
#include "ui/main/controls/ControlsScreen.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXSwitch.h"
#include "ui/kit/UXThreeWaySwitch.h"
#include "ui/main/controls/UXBarLevel.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/main/controls/UXLevel.h"
#include "ui/main/controls/UXLevelCursorTrigger.h"
#include "ui/main/controls/UXLevelCursorVerticalBottom.h"
#include "ui/main/controls/UXSegmentLevel.h"
#include "ui/main/controls/UXSlideSwitch.h"
#include "ui/main/controls/WheelKnob.h"

#include <algorithm>

namespace
{
// Height of the strip at the foot of a cell that resized() keeps free of the control.
constexpr float captionHeight = 18.0f;

NamedImage named(const char* name)
{
    return ImageStore::shared().imageNamed(name);
}

// A knob position 0 .. 1 as the panels write it, 0.0 .. 10.0.
juce::String knobText(float value)
{
    return juce::String(value * 10.0f, 1);
}

// A lamp: one image lit, one dark.
class Lamp : public juce::Component
{
public:
    void setLit(bool on)
    {
        lit = on;
        repaint();
    }
    void paint(juce::Graphics& g) override
    {
        // The image is looked up at each paint, so changing `lit` and repainting is enough to swap
        // it. If the image is not valid nothing is drawn, and the lamp's place stays bare.
        const NamedImage image = named(lit ? "LedOn" : "LedOff");
        if (image.isValid()) g.drawImage(image.image, getLocalBounds().toFloat());
    }

private:
    bool lit = false;
};
} // namespace

ControlsScreen::ControlsScreen(Idiom shownIdiom) : idiom(shownIdiom)
{
    // The builders come before setBounds() because that call triggers resized(), which can only
    // place the cells already added.
    buildKnobs();
    buildLevels();
    buildSwitches();
    setBounds(referenceBounds(idiom));
}

ControlsScreen::~ControlsScreen() = default;

template <typename Control>
Control& ControlsScreen::add(std::unique_ptr<Control> control, juce::String caption, juce::Point<float> size)
{
    // The reference is taken before the pointer is moved into `owned`. The control itself stays
    // where it is on the heap when either vector grows, so this reference, the pointer in the cell
    // and the references captured by callbacks remain valid for as long as the screen owns the
    // control.
    Control& added = *control;
    addAndMakeVisible(added);
    cells.push_back({&added, std::move(caption), size});
    owned.push_back(std::move(control));
    return added;
}

void ControlsScreen::buildKnobs()
{
    // The display is made before the knob because the knob's callback captures it; this also gives
    // it the first cell.
    auto& display = add(std::make_unique<UXDigitLabel>(), "digits", {80, 28});
    display.setDigitImagePrefix("Digit");

    auto& knob = add(std::make_unique<UXKnob>(), "knob", {56, 56});
    knob.useMappedImagesWithSample("KnobSample", "KnobFilm", true);
    knob.setDoubleTapSetsValue(0.5f);
    knob.setValue(0.5f);
    // One lambda feeds both readouts, so the knob's own text and the digit display cannot differ.
    // It is installed after the starting value is set and then run once by hand, so both show
    // "5.0" for 0.5 from the start.
    const auto showKnob = [&knob, &display] {
        knob.displayValueText = knobText(knob.value()).toStdString();
        display.setText(knob.displayValueText);
    };
    knob.onValueChanged = showKnob;
    showKnob();

    auto& small = add(std::make_unique<UXKnob>(), "small knob", {36, 36});
    small.bindFilmStrips(named("KnobSmallFilm"), named("KnobSmallSample"));
    small.setValue(0.3f);

    auto& stepped = add(std::make_unique<UXKnobTrigger>(), "selector", {48, 48});
    // Eleven positions spread evenly over 0 .. 1 lie 0.1 apart, so the starting value 0.4 is the
    // fifth of them.
    stepped.triggerValuesCount = 11;
    stepped.useMappedImagesWithSample("ChickenHeadSample", "ChickenHeadFilm", true);
    stepped.setValue(0.4f);

    auto& wheel = add(std::make_unique<WheelKnob>(), "wheel", {60, 30});
    wheel.useMappedImagesWithSample("WheelSample", "WheelFilm", true);
    // The callback is stored in the wheel it captures, so the reference cannot outlast its target.
    wheel.onTouchUpInside = [&wheel] { wheel.moveToSnappedValue(); };
}

void ControlsScreen::buildLevels()
{
    auto& level = add(std::make_unique<UXLevel>(), "level", {100, 20});
    level.setLevelImages(named("LevelStep"), named("LevelStrip"));
    level.setValue(0.6f);

    // This control and the bar after it take the same two images, so a difference in how they draw
    // comes from the controls and their settings, not from the artwork.
    auto& segments = add(std::make_unique<UXSegmentLevel>(), "segments", {20, 160});
    segments.numberOfSegments = 5;
    segments.setLevelImages(named("LevelStepVertical"), named("LevelStripVertical"));
    segments.setValue(0.5f);

    auto& bar = add(std::make_unique<UXBarLevel>(), "bar", {20, 160});
    bar.setLevelImages(named("LevelStepVertical"), named("LevelStripVertical"));
    bar.setValue(0.3f);

    auto& fader = add(std::make_unique<UXLevelCursorVerticalBottom>(), "fader", {30, 160});
    fader.setCursorImages(named("CursorTrack"), named("CursorCap"));
    fader.setValue(0.7f);

    auto& positions = add(std::make_unique<UXLevelCursorTrigger>(), "positions", {160, 16});
    positions.setCursorImages(named("LevelStrip"), named("CursorCap"));
    positions.setTriggerValuesCount(4);
    // Four positions spread evenly over 0 .. 1 are 0, 1/3, 2/3 and 1; this is the second.
    positions.setValue(1.0f / 3.0f);
}

void ControlsScreen::buildSwitches()
{
    // The lamp is made before the toggle because the toggle's callback captures it. It starts dark
    // by its own default and changes when the toggle reports a change: 0 darkens it, any other
    // value lights it.
    auto& lamp = add(std::make_unique<Lamp>(), "lamp", {16, 16});

    auto& toggle = add(std::make_unique<UXSwitch>(), "toggle", {40, 60});
    toggle.setImage(UXButton::State::normal, named("ToggleOff"));
    toggle.setImage(UXButton::State::highlighted, named("ToggleOn"));
    toggle.onValueChanged = [&toggle, &lamp] { lamp.setLit(toggle.value() != 0.0f); };

    auto& slide = add(std::make_unique<UXSlideSwitch>(), "slide", {24, 48});
    slide.setImage(UXButton::State::normal, named("SlideSwitchLever"));
    slide.setImage(UXButton::State::highlighted, named("SlideSwitchLeverOn"));
    slide.toggleVerticalOnSet = true;
    slide.verticalOn = UXSlideSwitch::Alignment::end;
    slide.verticalOff = UXSlideSwitch::Alignment::start;
    slide.setValue(0.0f);

    auto& threeWay = add(std::make_unique<UXThreeWaySwitch>(), "three-way", {40, 60});
    threeWay.setImageNames({"ThreeWay0", "ThreeWay1", "ThreeWay2"});
    threeWay.setInternalState(0);
    threeWay.onTouchUpInside = [&threeWay] { threeWay.nextState(); };
}

void ControlsScreen::resized()
{
    const int columns = idiom == Idiom::tablet ? 5 : 4;
    const juce::Rectangle<float> area = getLocalBounds().toFloat().reduced(idiom == Idiom::tablet ? 40.0f : 10.0f);
    // Rounds up so that a partly filled last row gets its space. The 14 controls give (14 + 4) / 5
    // = 3 rows on a tablet and (14 + 3) / 4 = 4 rows otherwise.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const float width = area.getWidth() / static_cast<float>(columns);
    const float height = area.getHeight() / static_cast<float>(rows);
    // The rectangles are rebuilt from nothing in the order of `cells`, since entry i of one
    // belongs to entry i of the other.
    cellBounds.clear();
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // The remainder picks the column and the quotient the row: with five columns, control 7
        // goes to column 2 of row 1, both counted from 0.
        const juce::Rectangle<float> cell(area.getX() + width * static_cast<float>(i % columns),
                                          area.getY() + height * static_cast<float>(i / columns), width, height);
        cellBounds.push_back(cell);
        const juce::Rectangle<float> room = cell.withTrimmedBottom(captionHeight);
        // The long levels and faders shorten to the room the phone's cells have.
        const juce::Point<float> size{std::min(cells[i].size.x, room.getWidth() - 8.0f),
                                      std::min(cells[i].size.y, room.getHeight() - 8.0f)};
        // A control with room to spare keeps its wished size; a larger one is cut to the room less
        // 8 points, which leaves about 4 on either side. Each direction is limited by itself, so a
        // shortened fader keeps its width.
        cells[i].control->setBounds(juce::Rectangle<float>(size.x, size.y).withCentre(room.getCentre()).toNearestInt());
    }
}

void ControlsScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2d2727));
    g.setColour(juce::Colour(0xffe6e7e8));
    g.setFont(appFont(13.0f));
    for (size_t i = 0; i < cells.size() && i < cellBounds.size(); ++i)
        g.drawText(cells[i].caption, cellBounds[i].removeFromBottom(captionHeight), juce::Justification::centred);
}
