#include "tests/ui/stomps/StompPanelFixture.h"

#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/main/controls/UXSharedMappedImages.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/StompNoiseFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using FilmStripPanels = StompPanelTest;

constexpr int delay = 0, delayLevel = 0, delayBypass = 4;
} // namespace

// A drag up the knob turns it: the turn reaches the core's parameter and its text is announced and shown.
TEST_F(FilmStripPanels, TurningAKnobSetsItsParameterInTheCore)
{
    open(delay);
    auto& knob = static_cast<UXKnob&>(*control(delayLevel));
    const float before = value(delayLevel);
    SyntheticPointer finger(*panel);
    const auto centre = knob.getBounds().getCentre().toFloat();
    std::vector<std::string> texts;
    Platform::ScopedObservers heard;
    heard.observe(Platform::Notifications::Core::parameterMoved, [&](const Platform::Notification& n)
                  { texts.push_back(n.userInfo.get(Platform::Notifications::Core::parameterText, "")); });
    finger.drag(centre, {0.0f, -40.0f}, 8, 0, 0);
    Platform::MainQueue::main().drain();
    EXPECT_NEAR(value(delayLevel), before + 20.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(value(delayLevel), knob.value());
    const std::string shown = core->section(Section::stomp0).displayText(ParamId(delayLevel));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), shown);
    EXPECT_EQ(knob.displayValueText, shown);
}

// A tap on the footswitch bypasses or engages the effect; the LED is lit exactly while it runs.
TEST_F(FilmStripPanels, TheFootswitchSwitchesTheBypassAndTheLedFollows)
{
    open(delay);
    ASSERT_NE(panel->onOffSwitch, nullptr);
    ASSERT_EQ(panel->onOffSwitch->tag(), delayBypass);
    SyntheticPointer finger(*panel);
    PostedNames texts{Platform::Notifications::Core::parameterMoved};
    for (const float bypassed : {0.0f, 1.0f})
    {
        finger.tap(panel->onOffSwitch->getBounds().getCentre().toFloat());
        Platform::MainQueue::main().drain();
        EXPECT_EQ(value(delayBypass), bypassed);
        EXPECT_EQ(panel->onOffLed->isVisible(), bypassed == 0.0f);
    }
    EXPECT_TRUE(texts.names.empty()) << "a switch announces no text";
}

namespace
{
// Whether the knob shows a frame of the shared film of that sample.
bool drawsFrom(const UXKnob& knob, const std::string& sample)
{
    const UXSharedMappedImagesEntry* entry = UXSharedMappedImages::sharedMappedImages().mappedFromSample(sample, "", false);
    if (!entry || !knob.shownImage().isValid()) return false;
    const juce::Image frame = entry->getImageIndex(int(std::round(knob.currentValue()))).image;
    const juce::Image::BitmapData shown(knob.shownImage().image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData expected(frame, juce::Image::BitmapData::readOnly);
    return shown.data == expected.data;
}
} // namespace

// Over every film-strip row: each knob draws from its tag's film, else from the row's; a panel that sets its
// knobs up itself gives a film only to the knobs it names. Panels naming the same sample share its one film.
TEST_F(FilmStripPanels, EveryKnobDrawsFromItsRowsFilmOrItsTagsFilm)
{
    for (const FilmStripRow& row : FilmStripStompPanel::rows())
    {
        if (row.model == 10) continue; // by edition, below
        StompControllerBase& shown = open(row.model);
        for (const UXKnob* knob : shown.knobs)
        {
            const auto tagFilm = std::ranges::find(row.filmsByTag, knob->tag(), &TagFilm::tag);
            const char* sample = tagFilm != row.filmsByTag.end() ? tagFilm->sample : row.sample;
            if (sample)
                EXPECT_TRUE(drawsFrom(*knob, sample)) << row.className << " knob " << knob->tag() << " " << sample;
            else
                EXPECT_EQ(knob->filmCount(), 0) << row.className << " knob " << knob->tag();
        }
    }
}

TEST(NoiseFilterFilm, TheFirstWordOfTheEditionFoundPicksTheFilm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"vantorfull", "ChorusDialsFilmFirst.png"},
        {"vantorcalder", "CalderOverdriveDialFilmstripFirst.png"},
        {"vantorhaldencalder", "CalderOverdriveDialFilmstripFirst.png"},
        {"vantorquillomtamber", "QuillomNoiseFilterDialsFilmFirst.png"},
        {"vantortamber", "WimbrelDialLargeFirst.png"},
        {"vantorhalden", "HaldenBoosterDialFilmFirst.png"},
        {"", "ChorusDialsFilmFirst.png"},
    };
    for (const auto& [edition, sample] : cases)
        EXPECT_STREQ(StompNoiseFilter::filmFor(edition).sample, sample) << edition;
}

TEST_F(FilmStripPanels, TheNoiseFiltersKnobsDrawFromTheEditionsFilm)
{
    open(10);
    ASSERT_FALSE(panel->knobs.empty());
    EXPECT_TRUE(drawsFrom(*panel->knobs.front(), StompNoiseFilter::filmFor(core->edition()).sample));
}

// Over every film-strip row: a selector, and a knob whose touch the row tunes, snaps to its positions (the
// tuned ones at their rate), and a drag stores only a position: a plain number, or a fraction of the steps.
TEST_F(FilmStripPanels, SelectorsAndTunedKnobsStoreOnlyTheirPositions)
{
    for (const FilmStripRow& row : FilmStripStompPanel::rows())
    {
        open(row.model);
        for (const TagTouch& touch : row.touches)
        {
            auto* tuned = dynamic_cast<UXKnobTrigger*>(control(touch.tag));
            ASSERT_NE(tuned, nullptr) << row.className;
            EXPECT_EQ(tuned->triggerValuesCount, touch.positions) << row.className;
            EXPECT_EQ(tuned->mouseToControlRatio, touch.mouseToControlRatio) << row.className;
        }
        for (UXKnob* knob : panel->knobs)
        {
            auto* trigger = dynamic_cast<UXKnobTrigger*>(knob);
            if (!trigger) continue;
            const float steps = float(trigger->triggerValuesCount - 1);
            SyntheticPointer finger(*panel);
            const auto centre = trigger->getBounds().getCentre().toFloat();
            // A drag over the whole film up, then a little down, then over the whole film down.
            const float whole = float(trigger->filmCount()) * trigger->mouseToControlRatio;
            for (const auto& [dy, end] : {std::pair{-whole, steps}, {9.0f, -1.0f}, {whole, 0.0f}})
            {
                finger.drag(centre, {0.0f, dy}, 5, 0, 0);
                Platform::MainQueue::main().drain();
                const float stored = value(trigger->tag());
                const float position = trigger->useIntegerValues ? stored : stored * steps;
                EXPECT_NEAR(std::round(position), position, 1e-5f) << row.className << " " << trigger->tag();
                if (end >= 0.0f)
                {
                    EXPECT_FLOAT_EQ(position, end) << row.className << " " << trigger->tag();
                }
                EXPECT_FLOAT_EQ(trigger->value(), stored) << row.className << " " << trigger->tag();
            }
        }
    }
}

// The layout follows the bounds the pedalboard gives: a phone's page as well as a tablet's quarter, on the
// idiom's panel image.
TEST_F(FilmStripPanels, ThePanelFillsThePhonesPageOnThePhonesImage)
{
    ImageStore::shared().setIdiom(Idiom::phone);
    open(delay);
    panel->setBounds(0, 0, 320, 488);
    const auto knob = control(delayLevel)->getBounds();
    EXPECT_EQ(knob.getWidth(), knob.getHeight());
    for (const UXButton* c : controlsOf(*panel))
        EXPECT_TRUE(panel->getLocalBounds().contains(c->getBounds())) << c->tag();
    const std::string image = ModelFaces::of({Catalogue::effects, delay})->panel.image;
    EXPECT_TRUE(ImageStore::shared().askedNames().contains(image));
    EXPECT_TRUE(ImageStore::shared().unresolvedNames().empty());
    EXPECT_TRUE(ImageStore::shared().imageNamed(image + "_iphone").isValid());
}
