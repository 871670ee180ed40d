/*
 * Drives a knob with synthetic touches and checks the value it reads back, the film frame it
 * shows, the events it sends and the bubble it puts on its parent. A touch is a press, then drags
 * that are measured from that press, then a lift. The knob's position is counted in frames, while
 * value() is by default a fraction of the last frame's number, so position 30 on 101 frames reads
 * 0.3. Where a test runs through a table, the knob is built inside the loop, so no value, tap or
 * timer carries over from one row to the next.
 */
#include "ui/main/controls/UXKnob.h"

#include "tests/ui/main/controls/ControlsTestSupport.h"
#include "tests/ui/main/controls/FilmImagesFixture.h"
#include "ui/kit/ImageTint.h"
#include "ui/kit/UXValueDisplayView.h"
#include "ui/main/controls/UXMappedImagesMatrix.h"

#include <cmath>
#include <vector>

namespace
{
struct Events
{
    int valueChanged = 0;
    int touchDown = 0;
    int touchUpInside = 0;
};

// The callbacks hold `events` by reference, so it has to live for as long as the control can still
// fire them.
void listen(UXButton& control, Events& events)
{
    control.onValueChanged = [&events] { ++events.valueChanged; };
    control.onTouchDown = [&events] { ++events.touchDown; };
    control.onTouchUpInside = [&events] { ++events.touchUpInside; };
}

// A matrix of solid frames that counts the frames asked of it.
class CountingMatrix : public UXMappedImagesMatrix
{
public:
    // Each frame has a colour of its own, so a test can tell from one pixel which frame is on
    // show.
    explicit CountingMatrix(int count)
    {
        for (int i = 0; i < count; ++i) frames.push_back(solidImage(cell, cell, frameColour(i)));
    }
    int imagesCount() const override { return static_cast<int>(frames.size()); }
    juce::Point<float> sampleSize() const override { return {cell, cell}; }
    NamedImage getImageIndex(int index) const override
    {
        // The lookup relies on an index from 0 to imagesCount() - 1 and does no check of its own.
        ++asked;
        return frames[static_cast<size_t>(index)];
    }
    const std::string& sampleName() const override { return name; }
    const std::string& matrixName() const override { return name; }

    // Mutable because getImageIndex() is const. The tint test compares this count before and after
    // a call to see whether a frame was fetched again.
    mutable int asked = 0;

private:
    std::vector<NamedImage> frames;
    std::string name = "TestSample";
};
} // namespace

// The position after a drag is the start's whole frame plus half a frame for each point moved,
// held between 0 and the last frame. On 101 frames a start of 0.107 is position 10.7, cut to 10,
// and one point up gives 10.5. Counting from 10.7 itself would give 11.2, so that row tells the
// two apart.
TEST(UXKnob, ADragTurnsItAtTwoPointsAFrameFromItsTruncatedStartAndShowsThatFrame)
{
    struct Case
    {
        const char* what;
        int frames;
        float start; // the value set before the drag
        juce::Point<float> by;
        // In frames, not as a fraction. Where whole frames are preferred it is already rounded: 3
        // points up make 1.5, which becomes 2.
        float position;
        // With `horizontal` set the sideways travel counts and the vertical one does not, so 60
        // points up leave the knob at 0. With `invert` set, moving down raises the position.
        bool horizontal = false, integer = false, invert = false;
    };
    const Case cases[] = {
        {"up 60 points", 101, 0.0f, {0, -60}, 30.0f},
        {"up 3 points", 101, 0.0f, {0, -3}, 1.5f},
        {"up 3 points, whole frames", 101, 0.0f, {0, -3}, 2.0f, false, true},
        {"down past the bottom", 101, 0.0f, {0, 60}, 0.0f},
        {"up past the top", 101, 0.0f, {0, -400}, 100.0f},
        {"right 60 points, sideways", 101, 0.0f, {60, 0}, 30.0f, true},
        {"up 60 points, sideways", 101, 0.0f, {0, -60}, 0.0f, true},
        {"up 1 point from 10.7: the base is 10", 101, 0.107f, {0, -1}, 10.5f},
        {"down 2 points on an inverted two-frame knob", 2, 0.0f, {0, 2}, 1.0f, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UXKnob knob;
        bindColumn(knob, c.frames);
        knob.prefersHorizontalMovements = c.horizontal;
        knob.prefersIntegerControlValues = c.integer;
        knob.invertValues = c.invert;
        knob.setValue(c.start);
        lift(knob, pressAndDrag(knob, c.by));
        EXPECT_NEAR(knob.currentValue(), c.position, 1e-4f);
        // The picture goes to the nearest frame while the position keeps its half: 1.5 shows frame
        // 2 and 10.5 shows frame 11. Rounding halves to even would give 10 for the latter.
        const int frame = static_cast<int>(std::lround(c.position)); // half away from zero
        // The film slides up behind the knob, so its origin is negative: frame 30 puts it 30 cells
        // higher.
        EXPECT_EQ(filmOrigin(knob), juce::Point<int>(0, -frame * cell));
        EXPECT_EQ(frameSeen(knob), frame);
        // With whole frames preferred value() reads in frames, so the fraction below would not
        // fit.
        if (!c.integer)
        {
            EXPECT_NEAR(knob.value(), c.position / static_cast<float>(c.frames - 1), 1e-5f);
        }
    }
}

// Setting 0.496 on 101 frames gives position 49.6. Frame 50 is shown, yet 0.496 reads back, so the
// rounding touches the picture and not the stored value. Fractions outside 0 to 1 are held to the
// nearer end. On the log scale the value set is still a frame number, and the three frames read
// 0.01, 0.1 and 1, a factor of ten apart.
TEST(UXKnob, ValuesSetShowTheRoundedFrameAndReadBackLinearlyOrOnALogScale)
{
    struct Case
    {
        int frames;
        bool integer, log;
        float set;
        int frame;
        float reads;
    };
    const Case cases[] = {
        {101, false, false, 0.496f, 50, 0.496f}, {101, false, false, 1.5f, 100, 1.0f},
        {101, false, false, -0.2f, 0, 0.0f},     {101, true, false, 42.0f, 42, 42.0f},
        {3, true, true, 0.0f, 0, 0.01f},         {3, true, true, 1.0f, 1, 0.1f},
        {3, true, true, 2.0f, 2, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, set " << c.set);
        UXKnob knob;
        bindColumn(knob, c.frames);
        knob.prefersIntegerControlValues = c.integer;
        knob.usesLogScale = c.log;
        knob.setValue(c.set);
        EXPECT_EQ(filmOrigin(knob), juce::Point<int>(0, -c.frame * cell));
        EXPECT_NEAR(knob.value(), c.reads, 1e-5f);
    }
}

// In 3 columns and 4 rows, frame 4 counted across is column 1, row 1 (4 = 1 * 3 + 1); counted down
// it is column 1, row 0 (4 = 1 * 4 + 0). With cells of 10 points the film then lies at {-10, -10}
// or {-10, 0}. Frame 11 is the last cell either way.
TEST(UXKnob, FilmsAreCutIntoAGridOfTheSampleOnceAndNumberedAcrossOrDownFirst)
{
    const NamedImage film = filmOf(12, 4); // 3 columns of 4
    const NamedImage sample = solidImage(cell, cell, juce::Colours::black);
    struct Case
    {
        bool verticalFirst;
        int frame;
        juce::Point<int> origin;
    };
    const Case cases[] = {
        {false, 4, {-10, -10}}, {true, 4, {-10, 0}}, {false, 5, {-20, -10}},
        {true, 5, {-10, -10}},  {false, 11, {-20, -30}}, {true, 11, {-20, -30}},
    };
    for (const Case& c : cases)
    {
        UXKnob knob;
        // Lets the frame number be set as it stands, without dividing it by 11.
        knob.prefersIntegerControlValues = true;
        knob.matrixIsVerticalThenHorizontal = c.verticalFirst;
        knob.bindFilmStrips(film, sample);
        ASSERT_EQ(knob.filmCount(), 12);
        knob.setValue(static_cast<float>(c.frame));
        EXPECT_EQ(filmOrigin(knob), c.origin) << "frame " << c.frame << (c.verticalFirst ? " down first" : "");
    }

    UXKnob knob;
    knob.bindFilmStrips(sample, sample); // the sample is no film
    EXPECT_FALSE(knob.isFilmBound());
    // With no sample passed, the normal image gives the cell size. It is 10 x 20 points here, so
    // the film of 30 x 40 has 3 columns and 2 rows. Binding then clears that image.
    knob.setImage(UXButton::State::normal, solidImage(cell, 2 * cell, juce::Colours::black));
    knob.bindFilmStrips(film); // cells of the normal image's size: 3 columns of 2
    EXPECT_EQ(knob.filmCount(), 6);
    EXPECT_FALSE(knob.image(UXButton::State::normal).isValid());
    knob.bindFilmStrips(film, sample); // bound already
    EXPECT_EQ(knob.filmCount(), 6);
    // Without the reset the next bind would be ignored, like the one before it, and the count
    // would stay at 6.
    knob.resetBoundFilmStrip();
    knob.bindFilmStrips(film, sample);
    EXPECT_EQ(knob.filmCount(), 12);
}

// The seven points are the sideways and vertical distances added up, not the straight line: {4, 4}
// makes 8 and cancels although it is only 5.7 points away, while {7, 0} makes 7 and still holds.
TEST(UXKnob, AMoveOfMoreThanSevenPointsCancelsTheHoldAndStillnessFiresItAfterOneAndAHalfSeconds)
{
    struct Case
    {
        juce::Point<float> by;
        bool holding;
    };
    for (const Case& c : {Case{{4, 4}, false}, Case{{3, 4}, true}, Case{{-4, -4}, false}, Case{{7, 0}, true}})
    {
        UXKnob knob;
        bindColumn(knob, 101);
        knob.setTimerAction([] {}, 1.5f);
        const juce::Point<float> at = pressAndDrag(knob, c.by);
        EXPECT_EQ(knob.isTimerRunning(), c.holding) << c.by.toString();
        lift(knob, at);
        EXPECT_FALSE(knob.isTimerRunning());
    }

    UXKnob knob;
    bindColumn(knob, 101);
    int held = 0;
    knob.setTimerAction([&] { ++held; }, 1.5f);
    press(knob, knobCentre);
    // The two waits bracket the 1.5 seconds: no call within 1.4, then one before 2.0 in all.
    EXPECT_FALSE(runUntil([&] { return held > 0; }, 1.4));
    EXPECT_TRUE(runUntil([&] { return held > 0; }, 0.6));
    EXPECT_EQ(held, 1);
    lift(knob, knobCentre);
}

// A touch that leaves the value alone sends value-changed at its end as well. A plain tap
// therefore counts two, or one where its start sent touch-down instead.
TEST(UXKnob, ATouchSendsValueChangedOrTouchDownAtItsStartAndTouchUpInsideAtItsEnd)
{
    for (const bool touchDown : {false, true})
    {
        SCOPED_TRACE(touchDown ? "touch-down" : "value-changed");
        UXKnob knob;
        bindColumn(knob, 101);
        knob.sendsTouchDown = touchDown;
        Events events;
        listen(knob, events);
        press(knob, knobCentre);
        EXPECT_EQ(events.touchDown, touchDown ? 1 : 0);
        EXPECT_EQ(events.valueChanged, touchDown ? 0 : 1);
        lift(knob, knobCentre); // it did not move: value-changed again
        EXPECT_EQ(events.valueChanged, touchDown ? 1 : 2);
        EXPECT_EQ(events.touchUpInside, 1);
    }

    UXKnob knob;
    bindColumn(knob, 101);
    Events events;
    listen(knob, events);
    // One value-changed comes from the press and one from the drag, whose 4 points are two frames.
    // The release adds none, because the value has moved.
    const juce::Point<float> at = pressAndDrag(knob, {0, -4});
    EXPECT_EQ(events.valueChanged, 2);
    drag(knob, knobCentre, at); // the same place: no change
    EXPECT_EQ(events.valueChanged, 2);
    lift(knob, at);
    EXPECT_EQ(events.valueChanged, 2);
    EXPECT_EQ(events.touchUpInside, 1);
}

// A double tap remembers the value it replaces: the first goes from 0.2 to 0.5, the second back to
// 0.2. It takes a single tap and then a tap with a click count of 2 close to it; one point apart
// is close enough.
TEST(UXKnob, ADoubleTapSetsItsValueAndTheNextOneTheValueBeforeAndATapCycles)
{
    UXKnob knob;
    bindColumn(knob, 101);
    knob.setDoubleTapSetsValue(0.5f);
    knob.setValue(0.2f);
    Events events;
    listen(knob, events);
    tap(knob, {5, 5});
    EXPECT_NEAR(knob.value(), 0.2f, 1e-6f); // a single tap does not cycle
    tap(knob, {6, 5}, 2);
    EXPECT_NEAR(knob.value(), 0.5f, 1e-6f);
    EXPECT_EQ(filmOrigin(knob), juce::Point<int>(0, -50 * cell));
    EXPECT_EQ(events.valueChanged, 4); // both ends of the first tap, the double tap and its end
    tap(knob, {5, 5});
    tap(knob, {5, 6}, 2);
    EXPECT_NEAR(knob.value(), 0.2f, 1e-6f);
    // A click count of 2 is not enough by itself: the place is compared with the first tap's too,
    // so here the value stays.
    tap(knob, {5, 5});
    tap(knob, {75, 5}, 2); // 70 points off: a new first tap
    EXPECT_NEAR(knob.value(), 0.2f, 1e-6f);

    UXKnob cycling;
    bindColumn(cycling, 101);
    cycling.setSingleTapCycleIncrement(0.5f);
    // A step beyond the end wraps round to the start.
    for (const float expected : {0.5f, 1.0f, 0.0f})
    {
        tap(cycling, {5, 5});
        EXPECT_NEAR(cycling.value(), expected, 1e-6f);
    }
}

// The bubble is 30 points high, at least 60 wide and centred on the knob: 100 + (40 - 60) / 2 =
// 90. Its top is 40 points above the knob's. For the knob at y 20 that would be -20, off the
// screen, so it goes 20 points below the bottom edge instead: 20 + 40 + 20 = 80.
TEST(UXKnob, TheValueBubbleFloatsFortyPointsAboveOrTwentyBelowNearTheTop)
{
    struct Case
    {
        juce::Rectangle<int> knob, bubble;
    };
    const Case cases[] = {
        {{100, 100, 40, 40}, {90, 60, 60, 30}},
        {{100, 20, 40, 40}, {90, 80, 60, 30}},
        {{100, 100, 80, 40}, {100, 60, 80, 30}},
    };
    for (const Case& c : cases)
    {
        juce::Component screen;
        screen.setBounds(0, 0, 300, 300);
        UXKnob knob;
        screen.addAndMakeVisible(knob);
        knob.setBounds(c.knob);
        EXPECT_EQ(knob.displayTextViewFrame(), c.bubble) << c.knob.toString();
    }
}

TEST(UXKnob, WhileTouchedTheBubbleShowsTheTextItsOwnerGivesForTheValue)
{
    juce::Component screen;
    screen.setBounds(0, 0, 300, 300);
    UXKnob knob;
    screen.addAndMakeVisible(knob);
    bindColumn(knob, 101);
    knob.setTopLeftPosition(100, 20);
    knob.onValueChanged = [&] { knob.displayValueText = std::to_string(juce::roundToInt(knob.value() * 100)); };
    // The knob is the screen's child 0, so a bubble, when there is one, is child 1. It is looked
    // up afresh each time because it comes and goes with the touch.
    const auto bubble = [&]() -> UXValueDisplayView* {
        return screen.getNumChildComponents() > 1 ? dynamic_cast<UXValueDisplayView*>(screen.getChildComponent(1))
                                                  : nullptr;
    };

    pressAndDrag(knob, {0, -40});
    ASSERT_NE(bubble(), nullptr); // the touch start's value-changed gave the text
    EXPECT_EQ(bubble()->label.getText(), "20");
    EXPECT_EQ(bubble()->getBounds(), juce::Rectangle<int>(100 + (cell - 60) / 2, 20 + cell + 20, 60, 30));
    // Measured from the press again: 60 points up in all make 30 frames, not 30 more on top of the
    // first 20.
    drag(knob, knobCentre, {5, -55});
    EXPECT_EQ(bubble()->label.getText(), "30");
    lift(knob, {5, -55});
    EXPECT_EQ(bubble(), nullptr);

    pressAndDrag(knob, {0, -2});
    ASSERT_NE(bubble(), nullptr);
    knob.setVisible(false); // the touch is cancelled
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_FALSE(knob.isHandlingEvents());
}

// The tint is laid on the frame when the highlight is switched, so a new `colorHighlight` shows
// after the next switch off and on, not before.
TEST(UXKnob, MatrixFramesAreShownReadyAndTheTintRedrawsOnlyOnAChange)
{
    // Declared before the knob, which gets a plain pointer to it, so that the matrix is destroyed
    // after the knob.
    CountingMatrix matrix(11);
    UXKnob knob;
    knob.setBounds(0, 0, cell, cell);
    knob.setUseMappedImagesMatrix(&matrix);
    EXPECT_EQ(knob.filmCount(), 11);
    knob.setValue(0.5f);
    EXPECT_EQ(frameSeen(knob), 5);
    lift(knob, pressAndDrag(knob, {0, -4}));
    EXPECT_EQ(frameSeen(knob), 7);
    // Taken once the drag is over, so that what is added later comes from the tint alone.
    const int asked = matrix.asked;

    const auto shown = [&] { return knob.shownImage().image.getPixelAt(0, 0); };
    const auto tinted = [&](juce::Colour colour) {
        return overlaidImage(solidImage(1, 1, frameColour(7)), colour).image.getPixelAt(0, 0);
    };
    const juce::Colour yellow = knob.colorHighlight;
    EXPECT_EQ(yellow, juce::Colour::fromFloatRGBA(1.0f, 0.8f, 0.0f, 0.7f));
    knob.setUseColorHighlight(true);
    knob.setUseColorHighlight(true);
    EXPECT_EQ(matrix.asked, asked + 1);
    EXPECT_EQ(shown(), tinted(yellow));
    knob.colorHighlight = juce::Colours::blue;
    knob.setUseColorHighlight(true);
    EXPECT_EQ(shown(), tinted(yellow));
    knob.setUseColorHighlight(false);
    EXPECT_EQ(shown(), frameColour(7));
    knob.setUseColorHighlight(true);
    EXPECT_EQ(shown(), tinted(juce::Colours::blue));
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the fixture gets a suite of
// its own.
class UXKnobSharedFilm : public FilmImagesFixture
{
};

TEST_F(UXKnobSharedFilm, AKnobNamingItsSampleAndFilmTurnsThroughTheSharedMappedFrames)
{
    writeImage("TurningSample", matrixFilm(40, 40, 2.0f));
    writeImage("TurningFilm", matrixFilm(40, 120, 2.0f));
    UXKnob knob;
    knob.setBounds(0, 0, 40, 40);
    knob.useMappedImagesWithSample("TurningSample", "TurningFilm", false);
    // 120 points of film over 40 of sample make three frames. The drag ends on frame 2, 2 * 40 =
    // 80 points down, which is pixel row 160 at two pixels a point.
    ASSERT_EQ(knob.filmCount(), 3);
    press(knob, {20, 20});
    drag(knob, {20, 20}, {20, 16}); // two frames up
    release(knob, {20, 20}, {20, 16});
    EXPECT_EQ(knob.shownImage().image.getPixelAt(0, 0), filmColourAt(0, 160)); // 80 points down the film
}
