/*
 * Lays out and runs both Lorvik heads with one class; whatever differs between them comes from the
 * constant rows at the top. loadView turns a row into panel controls, and the order it pushes them
 * in matters, because the knob and switch outlets are later indexed by the same positions. After
 * that the panel redraws from engine values: pulled knobs, channel buttons and the back picture
 * are refreshed on a full sync, and one at a time as a button or a MIDI change touches their
 * parameter. The back view is built once in loadView, and its knobs and switches are moved onto it
 * from the front.
 */
#include "ui/amps/panels/AmpHaldenLorvik.h"

#include "app/core/ModelFace.h"
#include "ui/amps/panels/ThirdsPosition.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
// Lorvik IV: rhythm gain 1, treble 1 and 2, bass, middle, gain 2, presence 2 and 1, lead presence, lead
// treble, bass, middle, gain, drive and master, masters 1 and 2, the reverb (on the back), master 3 and
// the five bands.
constexpr int lorvikIVKnobs[] = {6, 1, 2, 4, 5, 7, 29, 28, 31, 8, 10, 11, 12, 18, 19, 14, 15, 21, 16, 23, 24, 25, 26, 27};
// Each pair is a switch parameter and an index into the knob list, not a knob id: {30, 7} redraws
// lorvikIVKnobs[7], the knob of parameter 28.
constexpr LorvikPull lorvikIVPulls[] = {{0, 0}, {3, 1}, {30, 7}, {32, 8}, {9, 9}, {20, 13}};
constexpr int lorvikIVFront[] = {0, 3, 30, 32, 9, 20, 13, 22};
constexpr int lorvikIVBack[] = {33, 34};
// An index into the knob list: entry 17 is parameter 21, the reverb. Inserting a knob before it
// shifts this number and the pull indices.
constexpr size_t lorvikIVBackKnobs[] = {17};
// Lorvik III: volume, treble, bass, middle, master, lead drive and master, reverb and presence (on the
// back) and the five bands.
constexpr int lorvikIIIKnobs[] = {0, 2, 4, 6, 8, 11, 12, 14, 15, 17, 18, 19, 20, 21};
constexpr LorvikPull lorvikIIIPulls[] = {{1, 0}, {3, 1}, {5, 2}, {7, 3}, {9, 4}, {10, 5}, {13, 6}};
constexpr int lorvikIIIFront[] = {1, 3, 5, 7, 9, 10, 13, 16};
constexpr int lorvikIIIBack[] = {22};
// Entries 7 and 8 of the knob list, parameters 14 and 15.
constexpr size_t lorvikIIIBackKnobs[] = {7, 8};

// The three numbers are the bypass (35), the channel (17) and its continuous companion (38).
constexpr LorvikRow lorvikIVRow{"AmpHaldenLorvikIV", lorvikIVKnobs, lorvikIVPulls, lorvikIVFront, lorvikIVBack,
                                lorvikIVBackKnobs, 35, 17, 38,
                                "HaldenLorvik4DialPulledFilmFirst%@.png", "HaldenLorvik4DialPulledFilm%@.png",
                                "HaldenLorvik4AmpBodyBackOff",
                                "HaldenLorvik4AmpBodyBackOn", "HaldenLorvik4BackgroundBackOff",
                                "HaldenLorvik4BackgroundBackOn"};
// With -1 for the channel and its companion, this head gets no channel buttons and ignores the
// channel branches below.
constexpr LorvikRow lorvikIIIRow{"AmpHaldenLorvikIII", lorvikIIIKnobs, lorvikIIIPulls, lorvikIIIFront, lorvikIIIBack,
                                 lorvikIIIBackKnobs, 23, -1, -1,
                                 "HaldenLorvik3DialPulledFilmFirst.png", "HaldenLorvik3DialPulledFilm.png",
                                 "HaldenLorvik3AmpBodyBackOff",
                                 "HaldenLorvik3AmpBodyBackOn", "HaldenLorvik3BackgroundBackOff",
                                 "HaldenLorvik3BackgroundBackOn"};

// The front's rows: knobs in two rows of twelve, the pull and other switches under them; the back's
// switches and knobs in a row of their own.
constexpr int perRow = 12;
constexpr float knobSize = 0.05f, switchSize = 0.03f;
float across(size_t i, size_t count)
{
    // Centres item i in one of count equal cells between 0.06 and 0.94 of the width: with 12
    // cells, item 0 stands at about 0.097 and item 11 at about 0.903.
    return 0.06f + 0.88f * (float(i) + 0.5f) / float(count);
}
} // namespace

const LorvikRow& lorvikIV()
{
    return lorvikIVRow;
}

const LorvikRow& lorvikIII()
{
    return lorvikIIIRow;
}

// Keeps a reference to the row, so the row must outlive the panel; those from lorvikIV() and
// lorvikIII() are constants that last for the whole program.
AmpHaldenLorvik::AmpHaldenLorvik(const FilmStripAmpRow& film, const LorvikRow& lorvik)
    : BodyAmpPanel(film), lorvikRow(lorvik)
{
}

void AmpHaldenLorvik::loadView()
{
    std::vector<PanelControl> controls;
    const size_t knobCount = lorvikRow.knobIds.size();
    for (size_t k = 0; k < knobCount; ++k)
    {
        const bool back = std::ranges::find(lorvikRow.backKnobs, k) != lorvikRow.backKnobs.end();
        // Front knob 14 lands in column 2 of the second row. Back knobs use four columns instead:
        // index 17 takes column 1, and 7 and 8 take columns 3 and 0, so they don't overlap.
        controls.push_back({ParamId(lorvikRow.knobIds[k]), ControlKind::knob,
                            back ? across(k % 4, 4) : across(k % perRow, perRow), back ? 0.4f : k < perRow ? 0.25f : 0.55f,
                            knobSize});
    }
    const size_t switchCount = lorvikRow.frontSwitches.size() + lorvikRow.backSwitches.size();
    // One index runs through the front switches and then the back ones. On the Lorvik IV, with
    // eight in front, s = 8 is the first back switch, parameter 33.
    for (size_t s = 0; s < switchCount; ++s)
    {
        const bool back = s >= lorvikRow.frontSwitches.size();
        const int id = back ? lorvikRow.backSwitches[s - lorvikRow.frontSwitches.size()] : lorvikRow.frontSwitches[s];
        controls.push_back({ParamId(id), ControlKind::toggle, across(s, switchCount), back ? 0.65f : 0.82f, switchSize});
    }
    // The bypass is pushed after the switches, so it doesn't shift the positions by which the back
    // switches are found below.
    controls.push_back({ParamId(lorvikRow.bypass), ControlKind::toggle, 0.95f, 0.82f, 0.04f});
    loadFront(std::move(controls), lorvikRow.bypass);

    if (lorvikRow.channel >= 0)
        for (int c = 0; c < 3; ++c)
        {
            channelButton.push_back(&addButton(channelButtonImage, [this](UXButton& b) { channelPressed(b); },
                                               0.03f, 0.25f + 0.15f * float(c), 0.03f));
            // The tag is the channel number that channelPressed writes and setChannelButtons
            // compares with.
            channelButton.back()->setTag(c);
        }
    backButton = &addButton(backButtonImage, [this](UXButton& b) { backPressed(b); }, 0.95f, 0.15f, 0.035f);
    // Must come before the moveToBack calls, which need the back view to exist. Its picture is
    // chosen later by updateValvesImage.
    makeBack("", 0.95f, 0.15f, 0.035f);
    for (const size_t k : lorvikRow.backKnobs)
        moveToBack({knob[k]});
    for (size_t s = lorvikRow.frontSwitches.size(); s < switchCount; ++s)
        moveToBack({switches[s]});
}

void AmpHaldenLorvik::setupKnobsConnections()
{
    BodyAmpPanel::setupKnobsConnections();
    // Runs after the base setup, so the pulled films are the last ones put on these knobs.
    updateAllPullKnobs();
    if (isTablet()) return;
    for (const size_t k : lorvikRow.backKnobs)
        if (knob[k]) setupKnob(*knob[k], rearSample, rearFilm);
}

void AmpHaldenLorvik::engineValuesToControls()
{
    BodyAmpPanel::engineValuesToControls();
    setChannelButtons();
    updateValvesImage();
    updateAllPullKnobs();
}

void AmpHaldenLorvik::onButton(UXButton& control)
{
    BodyAmpPanel::onButton(control);
    // Any tag may be passed: updatePullKnob returns at once when it isn't one of the row's pull
    // switches.
    updatePullKnob(control.tag());
    if (control.tag() == lorvikRow.bypass) updateValvesImage();
}

void AmpHaldenLorvik::onMidiGuiParameterChanged(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterChanged(parameterId);
    // The check for 0 or more keeps a head without a channel from matching a parameter of -1.
    if (parameterId == lorvikRow.channel && lorvikRow.channel >= 0) setChannelButtons();
    if (parameterId == lorvikRow.bypass) updateValvesImage();
    // The continuous companion isn't shown itself: its value is reduced to a position in thirds,
    // which is written to the channel.
    if (parameterId == lorvikRow.channelMidi && lorvikRow.channelMidi >= 0)
        write(lorvikRow.channel, float(thirdsPosition(engineValue(parameterId))));
    updatePullKnob(parameterId);
}

void AmpHaldenLorvik::updatePullKnob(int parameterId)
{
    const auto pull = std::ranges::find(lorvikRow.pulls, parameterId, &LorvikPull::parameter);
    if (pull == lorvikRow.pulls.end() || !knob[pull->knob]) return;
    UXKnob& shown = *knob[pull->knob];
    const bool pulled = wholeValue(parameterId) != 0;
    // Removing the knob before adding it again keeps it in the list at most once, however often
    // the same state is redrawn.
    std::erase(pulledKnobs, &shown);
    if (pulled) pulledKnobs.push_back(&shown);
    // Both states set a film, so pushing the knob back in restores the panel's ordinary one.
    setupKnob(shown, pulled ? row().named(lorvikRow.pulledSample, ImageStore::shared().idiom()) : knobsFilmSampleName(),
              pulled ? row().named(lorvikRow.pulledFilm, ImageStore::shared().idiom()) : knobsFilmImageName());
}

void AmpHaldenLorvik::updateAllPullKnobs()
{
    for (const LorvikPull& pull : lorvikRow.pulls)
        updatePullKnob(pull.parameter);
}

bool AmpHaldenLorvik::drawsPulled(const UXKnob& shown) const
{
    return std::ranges::find(pulledKnobs, &shown) != pulledKnobs.end();
}

void AmpHaldenLorvik::updateValvesImage()
{
    // A nonzero bypass means the amp is off, so the unlit back is chosen. The name is recorded
    // even when there is no back image to draw it on.
    const bool off = wholeValue(lorvikRow.bypass) != 0;
    backName = isTablet() ? (off ? lorvikRow.backTabletOff : lorvikRow.backTabletOn)
                          : (off ? lorvikRow.backPhoneOff : lorvikRow.backPhoneOn);
    if (backImage)
        backImage->setImage(ImageStore::shared().imageNamed(backName).image, juce::RectanglePlacement::stretchToFit);
}

void AmpHaldenLorvik::setChannelButtons()
{
    // A channel value that matches no tag leaves the buttons all at 0.
    const int selected = lorvikRow.channel >= 0 ? wholeValue(lorvikRow.channel) : -1;
    for (UXButton* button : channelButton)
        button->setValue(button->tag() == selected ? 1.0f : 0.0f);
}

void AmpHaldenLorvik::channelPressed(UXButton& sender)
{
    // Clearing the whole group before setting the sender keeps one button lit, and pressing the
    // lit button again leaves it lit.
    for (UXButton* button : channelButton)
        button->setValue(0.0f);
    sender.setValue(1.0f);
    write(lorvikRow.channel, float(sender.tag()));
}

void AmpHaldenLorvik::backPressed(UXButton& sender)
{
    showBack(sender);
    // Refreshes the back's picture from the current bypass each time the back is opened.
    updateValvesImage();
}
