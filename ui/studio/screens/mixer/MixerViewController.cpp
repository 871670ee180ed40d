/*
 * Runs the mixer screen in two layouts chosen at construction. The tablet has a paging view of
 * three knob pages and the master effects, with section buttons, a time counter and a tape; the
 * phone has channel strips and their sends in two rows that scroll together. The position slider
 * sends the play position to StudioManager, and updatePosition() brings it back to the slider,
 * cursor, strips and counter. Page changes meet in commonScrollViewDidEndScroll(), which keeps the
 * title and buttons in step. The phone's strips are made at a showing, not in the constructor.
 */
#include "ui/studio/screens/mixer/MixerViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/strips/ChannelStrip.h"

#include <cmath>

namespace names = Platform::Notifications;

namespace
{
// An upper bound: tracks for which no strip is made are left out.
constexpr int phoneTracks = 8;
constexpr int topRowHeight = 64;
constexpr int trackPreHeight = 216;
constexpr int sliderRowHeight = 40;
// Indexed by page, in the same order as the knob pages, the tip keys and the frames of the title's
// film strip; master is page 3.
constexpr const char* pageTitles[MixerViewController::pageCount] = {"VOLUMES", "SENDS", "EQ", "MASTER"};
} // namespace

// A viewport that tells of every scroll, so that the phone's two rows move together.
struct MixerViewController::LinkedViewport final : juce::Viewport
{
    std::function<void(int x)> scrolled;
    void visibleAreaChanged(const juce::Rectangle<int>& area) override
    {
        // The callback is set only by buildPhone(), yet both viewports are made in either layout,
        // hence the test.
        if (scrolled) scrolled(area.getX());
    }
};

// Either page may be null, and later uses test for it. The two views refer to the viewports owned
// by the linked pointers, so those pointers must be initialised first.
MixerViewController::MixerViewController(Idiom idiom, std::unique_ptr<TrackPreViewController> trackPage,
                                         std::unique_ptr<MasterFxViewController> masterPage)
    : layoutIdiom(idiom), trackPre(std::move(trackPage)), masterFx(std::move(masterPage)),
      linkedStrips(std::make_unique<LinkedViewport>()), linkedSends(std::make_unique<LinkedViewport>()),
      stripsView(*linkedStrips), sendsView(*linkedSends),
      presence(*this, [this](bool shown) { shown ? viewWillAppear() : viewDidDisappear(); })
{
    auto& images = ImageStore::shared();
    sectionTitle.prefersIntegerControlValues = true;
    position.setCursorImages(images.imageNamed("MixerPositionTrack"), images.imageNamed("MixerPositionCap"));
    position.onValueChanged = [this] { positionSliderMoved(); };
    addAndMakeVisible(position);
    cursor.setCursorImages({}, images.imageNamed("MixerPositionCursor"));
    // The cursor only displays the position; clicks on it go through to what lies beneath.
    cursor.setInterceptsMouseClicks(false, false);
    documentName.onClick = [] { Platform::NotificationCenter::shared().post(StudioScreenNotifications::projectNamePressed); };
    addAndMakeVisible(documentName);
    if (idiom == Idiom::tablet)
        buildTablet();
    else
        buildPhone();
}

MixerViewController::~MixerViewController()
{
    stopTimer();
}

void MixerViewController::buildTablet()
{
    auto& images = ImageStore::shared();
    knobPages = {std::make_unique<TrackKnobsPage>(TrackKnobsPage::Kind::volumes),
                 std::make_unique<TrackKnobsPage>(TrackKnobsPage::Kind::sends),
                 std::make_unique<TrackKnobsPage>(TrackKnobsPage::Kind::eqs)};
    for (auto& page : knobPages)
        pagesContent.addAndMakeVisible(*page);
    // Without a master page its quarter of the content stays empty, and the page count remains
    // four.
    if (masterFx) pagesContent.addAndMakeVisible(*masterFx);
    // The content is a member of this class, so the viewport is told not to delete it.
    pages.setViewedComponent(&pagesContent, false);
    pages.setScrollBarsShown(false, false);
    pages.onPageChanged = [this](int) { commonScrollViewDidEndScroll(); };
    addAndMakeVisible(pages);
    if (trackPre) addAndMakeVisible(*trackPre);
    sectionTitle.setImage(UXButton::State::normal, images.imageNamed("MixerSectionTitle"));
    const NamedImage titles = images.imageNamed("MixerSectionTitle");
    NamedImage first = titles;
    // The image holds one title per page, stacked vertically, and the sample is the top one: an
    // image 120 high gives a first frame 30 high. An invalid image is passed on unclipped.
    if (titles.isValid()) first.image = titles.image.getClippedImage({0, 0, titles.image.getWidth(), titles.image.getHeight() / pageCount});
    sectionTitle.bindFilmStrips(titles, first);
    // The title reports the page and is not for dragging; the buttons and the paging view do the
    // navigating.
    sectionTitle.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(sectionTitle);
    for (int p = 0; p < pageCount; ++p)
    {
        auto button = std::make_unique<juce::TextButton>(pageTitles[p]);
        button->setComponentID("sectionButton" + juce::String(p));
        button->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xffd8a020));
        button->setToggleState(p == 0, juce::dontSendNotification);
        // The page number is captured by value because the loop variable is gone by the time of a
        // click.
        button->onClick = [this, p] { sectionButtonPressed(p); };
        addAndMakeVisible(*button);
        sectionButtons.push_back(std::move(button));
    }
    addAndMakeVisible(digits);
    digitsCaption.setButtonText(secondsCaption);
    digitsCaption.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    digitsCaption.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    digitsCaption.onClick = [this] { invertTimeDigits(); };
    addAndMakeVisible(digitsCaption);
    addAndMakeVisible(tape);
    addAndMakeVisible(cursor);
    cursor.setValue(0.0f);
    // Observed in this layout only, as the tape and the paging view it would act on are not put on
    // the phone's screen.
    always.observe(names::Studio::transportStateDidChange, this, &MixerViewController::handleTransportStateChange);
    always.observe(StudioScreenNotifications::displayMasterFxFromStrip, this,
                   &MixerViewController::displayMasterFxFromStrip);
}

// The strips are made for the project's tracks once there is a project, at the first showing after it.
void MixerViewController::buildPhoneStrips()
{
    for (int t = 0; t < phoneTracks; ++t)
    {
        auto strip = mixerChannelStripForTrack(t);
        // A skipped track leaves no gap: if track 2 has no strip, track 3's strip becomes number 2
        // and is drawn in that place. An index into strips is therefore not a track number.
        if (strip == nullptr) continue;
        stripsContent.addAndMakeVisible(*strip);
        // A strip's sends go into the other row's content, apart from the strip itself, which lets
        // the two rows be shown separately.
        if (auto* sendsOfStrip = strip->getSendsView()) sendsContent.addAndMakeVisible(*sendsOfStrip);
        strips.push_back(std::move(strip));
    }
    // The contents' width depends on the number of strips, so the layout is redone now that they
    // exist.
    resized();
}

void MixerViewController::buildPhone()
{
    for (auto* view : {linkedStrips.get(), linkedSends.get()})
    {
        // Both bars are hidden, and the last argument still allows horizontal scrolling without
        // one; vertical scrolling stays off.
        view->setScrollBarsShown(false, false, false, true);
        addAndMakeVisible(*view);
    }
    stripsView.setViewedComponent(&stripsContent, false);
    sendsView.setViewedComponent(&sendsContent, false);
    // The comparison ends the exchange between the rows. When the strips scroll to 120 the sends
    // are moved to 120, their callback finds the strips already there, and nothing more happens.
    linkedStrips->scrolled = [this](int x) {
        if (sendsView.getViewPositionX() != x) sendsView.setViewPosition(x, 0);
    };
    linkedSends->scrolled = [this](int x) {
        if (stripsView.getViewPositionX() != x) stripsView.setViewPosition(x, 0);
    };
    addAndMakeVisible(cursor);
}

void MixerViewController::viewWillAppear()
{
    // If no strip could be made the list stays empty, and the next showing tries again.
    if (layoutIdiom == Idiom::phone && strips.empty()) buildPhoneStrips();
    applyStripsOrSends();
    // The position can't be dragged during a recording. With no studio the slider stays enabled,
    // and positionSliderMoved() then does nothing.
    position.setInterceptsMouseClicks(!(StudioManager::shared() && StudioManager::shared()->isRecording()), false);
    updateDocumentNameLabel();
    for (auto& strip : strips)
        strip->viewWillAppear();
    for (auto& page : knobPages)
        if (page) page->viewWillAppear();
    // The master page is not told here, because it follows its own visibility through a
    // ScreenPresence.
    if (trackPre) trackPre->viewWillAppear();
    if (!isTimerRunning()) startTimer(refreshMs);
    // Removed again on disappearing; the direct call above picks up a project name that changed in
    // the meantime.
    whileShown.observe(names::Studio::projectLoaded, this, &MixerViewController::updateDocumentNameLabel);
}

void MixerViewController::viewDidDisappear()
{
    stopTimer();
    whileShown.removeAll();
    for (auto& strip : strips)
        strip->viewDidDisappear();
    for (auto& page : knobPages)
        if (page) page->viewDidDisappear();
    if (trackPre) trackPre->viewDidDisappear();
}

// On the tablet this only stores the flag, since applyStripsOrSends() returns at once there.
void MixerViewController::setDisplaySends(bool on)
{
    sends = on;
    applyStripsOrSends();
}

void MixerViewController::applyStripsOrSends()
{
    if (layoutIdiom != Idiom::phone) return;
    resized();
    displayTipsIfNecessary();
}

void MixerViewController::sectionButtonPressed(int page)
{
    pages.setCurrentPage(page, true);
}

int MixerViewController::currentPage() const
{
    return pages.currentPage();
}

void MixerViewController::commonScrollViewDidEndScroll()
{
    const int page = currentPage();
    // Read before the title is set, because the title's value is the only record of the page shown
    // last.
    const int previous = int(sectionTitle.value());
    sectionTitle.setValue(float(page));
    for (int p = 0; p < int(sectionButtons.size()); ++p)
        sectionButtons[size_t(p)]->setToggleState(p == page, juce::dontSendNotification);
    // A tip is asked for only on a real change, so reaching this method twice for one page doesn't
    // repeat it.
    if (page != previous) QNTooltips::shared().displayTipsIfNecessary(tipsKeyForPage(page));
}

std::string MixerViewController::tipsKeyForPage(int page)
{
    constexpr const char* keys[pageCount] = {"RecorderPad", "RecorderSendsPad", "RecorderEQPad", "RecorderMasterPad"};
    // A page outside 0 to 3 gives an empty key instead of reading past the table.
    return page >= 0 && page < pageCount ? keys[page] : "";
}

void MixerViewController::displayTipsIfNecessary()
{
    if (layoutIdiom == Idiom::tablet)
        QNTooltips::shared().displayTipsIfNecessary(tipsKeyForPage(currentPage()));
    else
        QNTooltips::shared().displayTipsIfNecessary(sends ? "RecorderEQ" : "RecorderMixer");
}

void MixerViewController::displayMasterFxFromStrip()
{
    pages.setCurrentPage(3, false);
    // Called directly so that the title and buttons match the page at once, without relying on the
    // jump to report itself.
    commonScrollViewDidEndScroll();
}

void MixerViewController::positionSliderMoved()
{
    auto* studio = StudioManager::shared();
    if (studio == nullptr) return;
    const float v = position.value();
    const float duration = studio->state().projectDuration;
    // The slider gives a share of the project. With 60 seconds at 44100 samples a second, 0.5
    // becomes sample 1323000.
    const float sample = duration * v * studio->getProjectSampleRate();
    if (layoutIdiom == Idiom::tablet && studio->isGridActive())
    {
        const int beat = int(studio->getBeatBySample(sample));
        // With the grid on, the position goes up to the next multiple of four beats: the integer
        // division takes beat 5 to 8 and leaves 8 at 8. The fraction was cut off before, so 4.9
        // counts as 4.
        studio->setPositionInBeats(float((beat + 3) / 4 * 4));
    }
    else
        studio->setPosition(int32_t(sample));
    // The tape gets seconds, and from the slider's own place, not the position snapped to the
    // grid.
    tape.setPosition(duration * v);
}

// Does the reverse of positionSliderMoved(), turning the play position into a share of the
// project.
void MixerViewController::updatePosition()
{
    auto* studio = StudioManager::shared();
    // While freezing or without a loaded project everything below waits, the strips' refresh and
    // the counter included.
    if (studio == nullptr || studio->isFreeezing() || !studio->isProjectLoaded()) return;
    const float rate = studio->getProjectSampleRate();
    const float duration = studio->state().projectDuration;
    // Both divisors are tested, so an empty project or an unknown rate shows the start instead of
    // dividing by zero.
    const float share = rate > 0.0f && duration > 0.0f ? float(studio->getPosition()) / rate / duration : 0.0f;
    cursor.setValue(share);
    position.setValue(share);
    for (auto& strip : strips)
        strip->timerCallback();
    updateTimeDigits();
}

void MixerViewController::updateTimeDigits()
{
    auto* studio = StudioManager::shared();
    if (layoutIdiom != Idiom::tablet || studio == nullptr) return;
    const float rate = studio->getProjectSampleRate();
    // Guards the rate separately, because invertTimeDigits() comes here without passing through
    // updatePosition().
    digits.setValue(digitsInSeconds ? (rate > 0.0f ? float(studio->getPosition()) / rate : 0.0f)
                                    : float(studio->getPositionInBeats()));
}

void MixerViewController::invertTimeDigits()
{
    digitsInSeconds = !digitsInSeconds;
    // The type is switched before the value is refreshed, so that the new number is shown in its
    // own format.
    digits.setType(digitsInSeconds);
    updateTimeDigits();
    digitsCaption.setButtonText(digitsInSeconds ? secondsCaption : musicalCaption);
}

void MixerViewController::handleTransportStateChange()
{
    auto* studio = StudioManager::shared();
    if (studio == nullptr) return;
    // Repeats the lock from viewWillAppear(), for a recording that starts or ends while the screen
    // is open.
    position.setInterceptsMouseClicks(!studio->isRecording(), false);
    if (studio->isPlaying())
        tape.animateStart();
    else
        tape.animateStop();
}

void MixerViewController::updateDocumentNameLabel()
{
    auto* studio = StudioManager::shared();
    documentName.setButtonText(studio == nullptr ? juce::String() : juce::String(studio->state().projectName));
}

void MixerViewController::resized()
{
    auto area = getLocalBounds();
    auto slider = area.removeFromBottom(sliderRowHeight).reduced(16, 6);
    documentName.setBounds(slider.removeFromLeft(layoutIdiom == Idiom::tablet ? 200 : 90));
    // The slider is as wide as its track and cap.
    const int track = layoutIdiom == Idiom::tablet ? 600 : 180;
    position.setBounds(slider.withSizeKeepingCentre(track + 16, slider.getHeight()));
    // The cursor has the slider's left edge and width and sits directly above it, so that both
    // show a share along the same span.
    cursor.setBounds(position.getBounds().withHeight(10).withY(position.getY() - 10));
    if (layoutIdiom == Idiom::phone)
    {
        const int w = area.getWidth(), h = area.getHeight();
        // Both contents get the same width, so each row can reach any scroll position of the
        // other.
        stripsContent.setSize(phoneStripWidth * int(strips.size()), h);
        sendsContent.setSize(phoneStripWidth * int(strips.size()), h);
        for (size_t i = 0; i < strips.size(); ++i)
        {
            strips[i]->setBounds(phoneStripWidth * int(i), 0, phoneStripWidth, h);
            if (auto* sendsOfStrip = strips[i]->getSendsView())
                sendsOfStrip->setBounds(phoneStripWidth * int(i), 0, phoneStripWidth, h);
        }
        // Switching shifts the two rows by one height and leaves their sizes alone, which keeps
        // their scroll positions matched.
        stripsView.setBounds(0, sends ? h : 0, w, h);
        sendsView.setBounds(0, sends ? 0 : -h, w, h);
        return;
    }
    auto top = area.removeFromTop(topRowHeight).reduced(12, 6);
    // The order of the cuts decides who gives way: buttons, title and counter take fixed widths,
    // and the tape gets the rest, up to 260.
    auto buttons = top.removeFromRight(4 * 76);
    for (auto& button : sectionButtons)
        button->setBounds(buttons.removeFromLeft(76).reduced(3, 10));
    sectionTitle.setBounds(top.removeFromRight(230).withSizeKeepingCentre(220, 30));
    auto counter = top.removeFromLeft(150);
    digits.setBounds(counter.removeFromTop(50).withWidth(140));
    digitsCaption.setBounds(counter.withWidth(140).expanded(0, 2));
    tape.setBounds(top.reduced(20, 0).withSizeKeepingCentre(juce::jmin(260, top.getWidth() - 40), 52));
    // Without a track page the paging view takes this height as well.
    if (trackPre) trackPre->setBounds(area.removeFromTop(trackPreHeight));
    pages.setBounds(area);
    pagesContent.setSize(area.getWidth() * pageCount, area.getHeight());
    for (int p = 0; p < 3; ++p)
        knobPages[size_t(p)]->setBounds(area.getWidth() * p, 0, area.getWidth(), area.getHeight());
    // The fourth place, the page 3 that displayMasterFxFromStrip() jumps to.
    if (masterFx) masterFx->setBounds(area.getWidth() * 3, 0, area.getWidth(), area.getHeight());
}

void MixerViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2e3034));
    if (layoutIdiom == Idiom::tablet)
    {
        g.setColour(juce::Colour(0xffb8b4a8));
        // The plate is painted by the parent and so lies behind the digits and their caption, 4
        // points wider on each side than the two together.
        g.fillRoundedRectangle(digits.getBounds().getUnion(digitsCaption.getBounds()).expanded(4).toFloat(), 6.0f);
    }
}
