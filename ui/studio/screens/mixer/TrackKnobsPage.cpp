/*
 * Builds a fixed grid of knobs from a table per kind of page and keeps it in step with the audio
 * track nodes. A turn is traced from the knob's tag to its track and property and written to that
 * node's item. A change of an item comes back through the listener, which refreshes the whole page
 * and not just one knob. The node list is taken anew when the page appears and, while it is shown,
 * at each project load.
 */
#include "ui/studio/screens/mixer/TrackKnobsPage.h"

#include "daw/DawIdentifiers.h"
#include "daw/nodes/DawNode.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
constexpr float unityVolume = 0.727f;
constexpr int captionHeight = 16;
constexpr int titleHeight = 24;
constexpr int selectHeight = 30;

// The tables are static because callers keep references to them, and each entry in turn refers to
// an identifier instead of copying it.
const std::vector<TrackKnobsPage::Knob>& columnOf(TrackKnobsPage::Kind kind)
{
    static const std::vector<TrackKnobsPage::Knob> volumes{{IDs::volumeFader, unityVolume, "VOLUME"},
                                                           {IDs::panSlider, 0.5f, "PAN"}};
    static const std::vector<TrackKnobsPage::Knob> sends{{IDs::auxFader1, 0.0f, "SEND 1"},
                                                         {IDs::auxFader2, 0.0f, "SEND 2"}};
    static const std::vector<TrackKnobsPage::Knob> eqs{
        {IDs::eqHiKnob, 0.5f, "HIGH"}, {IDs::eqMidKnob, 0.5f, "MID"}, {IDs::eqLowKnob, 0.5f, "LOW"}};
    switch (kind)
    {
    case TrackKnobsPage::Kind::volumes: return volumes;
    case TrackKnobsPage::Kind::sends: return sends;
    case TrackKnobsPage::Kind::eqs: break;
    }
    return eqs;
}

// The volume knob is the big one; every other knob is small.
bool isBig(const TrackKnobsPage::Knob& knob)
{
    // Compares addresses, not names. This works because the table entry refers to the very object
    // IDs::volumeFader; a knob built on a copy of the identifier would count as small.
    return &knob.property == &IDs::volumeFader;
}
} // namespace

TrackKnobsPage::TrackKnobsPage(Kind kind)
    : pageKind(kind), listener([this](const juce::Identifier&) { updateGui(); })
{
    auto& images = ImageStore::shared();
    const auto& column = knobsOfColumn();
    const int n = int(column.size());
    for (int t = 0; t < trackCount; ++t)
        for (int k = 1; k <= n; ++k)
        {
            const auto& spec = column[size_t(k - 1)];
            auto knob = std::make_unique<UXKnob>();
            // Tags follow the order of insertion, so tag - 1 is the index in `knobs`. On the EQ
            // page, with three knobs to a column, the mid knob (k = 2) of track 2 gets 3 * 2 + 2 =
            // 8.
            knob->setTag(n * t + k);
            const char* film = isBig(spec) ? "KnobFilm" : "KnobSmallFilm";
            const char* sample = isBig(spec) ? "KnobSample" : "KnobSmallSample";
            knob->setImage(UXButton::State::normal, images.imageNamed(sample));
            knob->bindFilmStrips(images.imageNamed(film), images.imageNamed(sample));
            knob->setDoubleTapSetsValue(spec.doubleTapValue);
            knob->onValueChanged = [this, raw = knob.get(), k] { knobMoved(*raw, k); };
            addAndMakeVisible(*knob);
            knobs.push_back(std::move(knob));
        }
    if (kind == Kind::volumes)
    {
        for (int t = 0; t < trackCount; ++t)
        {
            auto button = std::make_unique<juce::TextButton>("Track " + juce::String(t + 1));
            button->setComponentID("trackSelectionButton" + juce::String(t));
            button->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xffd8a020));
            // The click only asks the studio. The button does not toggle itself; it lights when
            // the selection notification or a refresh reports the new track.
            button->onClick = [t] {
                if (auto* studio = StudioManager::shared()) studio->setRealTimeAudioTrack(t);
            };
            addAndMakeVisible(*button);
            selectButtons.push_back(std::move(button));
        }
        // The volumes page keeps these two observers for its whole life, so its buttons and knobs
        // follow along while it is hidden too.
        always.observe(names::Studio::audioTrackSelectedChanged, [this](const Platform::Notification& note) {
            updateTrackSelectionButtons(int(note.userInfo.get(names::SongPlayer::trackIndex, 0)));
        });
        always.observe(StudioScreenNotifications::bounceOperationComplete, this, &TrackKnobsPage::updateGui);
    }
}

TrackKnobsPage::~TrackKnobsPage() = default;

const std::vector<TrackKnobsPage::Knob>& TrackKnobsPage::knobsOfColumn() const
{
    return columnOf(pageKind);
}

UXKnob* TrackKnobsPage::knobWithTag(int tag) const
{
    // Tags start at 1, so 0, negative tags and those past the last knob give null.
    return tag >= 1 && tag <= int(knobs.size()) ? knobs[size_t(tag - 1)].get() : nullptr;
}

UXKnob* TrackKnobsPage::knobFor(int track, const juce::Identifier& property) const
{
    const auto& column = knobsOfColumn();
    // A track outside the grid needs no check of its own, as its tag falls outside the range: with
    // two knobs to a column there are 16 tags, and track 8 would start at 17.
    for (size_t k = 0; k < column.size(); ++k)
        if (column[k].property == property) return knobWithTag(int(column.size()) * track + int(k) + 1);
    return nullptr;
}

void TrackKnobsPage::viewWillAppear()
{
    // Catches up first, since project loads are not observed while the page is hidden.
    rebuildFromProject();
    whileShown.observe(names::Studio::projectLoaded, this, &TrackKnobsPage::rebuildFromProject);
    // The volumes page has had this observer since its constructor; a second one would refresh it
    // twice for each bounce.
    if (pageKind != Kind::volumes)
        whileShown.observe(StudioScreenNotifications::bounceOperationComplete, this, &TrackKnobsPage::updateGui);
}

void TrackKnobsPage::viewDidDisappear()
{
    whileShown.removeAll();
}

void TrackKnobsPage::rebuildFromProject()
{
    nodes = StudioTrackNodes::audioTrackNodes();
    std::vector<QN::DAW::ProjectItem> items;
    for (auto* node : nodes)
        items.push_back(node->getItem());
    listener.listenTo(items);
    updateGui();
}

QN::DAW::Nodes::DawNode* TrackKnobsPage::nodeWithTrackIndex(int track) const
{
    // Tracks are matched by the index stored in the item, not by their place in the list, so the
    // list may have gaps or another order. The first match wins.
    for (auto* node : nodes)
        if (int(node->getItem().getProperty(IDs::audioTrackIndex)) == track) return node;
    return nullptr;
}

void TrackKnobsPage::updateGui()
{
    const auto& column = knobsOfColumn();
    // Goes by the nodes, not the columns: a track without a node keeps the values its knobs had
    // last.
    for (auto* node : nodes)
    {
        const auto& item = node->getItem();
        const int t = int(item.getProperty(IDs::audioTrackIndex));
        for (const auto& spec : column)
            if (auto* knob = knobFor(t, spec.property))
            {
                knob->setValue(float(item.getProperty(spec.property)));
                knob->setDoubleTapSetsValue(spec.doubleTapValue);
            }
    }
    if (pageKind == Kind::volumes)
        if (auto* studio = StudioManager::shared(); studio != nullptr && studio->isProjectLoaded())
            updateTrackSelectionButtons(studio->realTimeAudioTrack());
}

void TrackKnobsPage::knobMoved(UXKnob& knob, int offset)
{
    const auto& column = knobsOfColumn();
    // Undoes the tag formula, with offset as the knob's 1-based place in the column: tag 8 with
    // offset 2 on the EQ page gives (8 - 2) / 3 = track 2.
    const int track = (knob.tag() - offset) / int(column.size());
    auto* node = nodeWithTrackIndex(track);
    if (node == nullptr)
    {
        // With no node to hold the value, a send knob springs back to zero, while volume, pan and
        // EQ knobs stay where they were turned.
        if (pageKind == Kind::sends) knob.setValue(0.0f);
        return;
    }
    const auto& property = column[size_t(offset - 1)].property;
    QN::DAW::ProjectItem item = node->getItem();
    item.setProperty(property, knob.value(), false);
    // The text is fetched after the write, so that the node is asked about the new value and not
    // the previous one.
    knob.displayValueText = displayValueForParameter(property, track);
}

std::string TrackKnobsPage::displayValueForParameter(const juce::Identifier& property, int track) const
{
    const auto* node = nodeWithTrackIndex(track);
    return node == nullptr ? std::string() : node->getParameterText(property).toStdString();
}

void TrackKnobsPage::updateTrackSelectionButtons(int realTime)
{
    // Only the volumes page has these buttons, so on the others the loop does nothing. An index
    // that matches no button turns them all off.
    for (size_t t = 0; t < selectButtons.size(); ++t)
        selectButtons[t]->setToggleState(int(t) == realTime, juce::dontSendNotification);
}

void TrackKnobsPage::resized()
{
    const auto& column = knobsOfColumn();
    const int n = int(column.size());
    const float width = float(getWidth()) / float(trackCount);
    auto area = getLocalBounds().withTrimmedTop(titleHeight);
    // The rows give up 38 pixels at the bottom: 6 below the button, its height of 30, and 2
    // between it and the last row.
    if (!selectButtons.empty()) area.removeFromBottom(selectHeight + 8);
    const float rowHeight = float(area.getHeight()) / float(n);
    for (int t = 0; t < trackCount; ++t)
    {
        const float x = width * float(t);
        for (int k = 1; k <= n; ++k)
        {
            auto* knob = knobWithTag(n * t + k);
            const float size = isBig(column[size_t(k - 1)]) ? 56.0f : 36.0f;
            const float top = float(area.getY()) + rowHeight * float(k - 1);
            // Centres the knob in what the caption leaves of the row: in a row 100 high, a small
            // knob has 100 - 16 - 36 = 48 to spare and so starts 24 down.
            const float y = top + (rowHeight - captionHeight - size) / 2.0f;
            knob->setBounds(juce::Rectangle<float>(x + (width - size) / 2.0f, y, size, size).toNearestInt());
        }
        if (!selectButtons.empty())
            selectButtons[size_t(t)]->setBounds(
                juce::Rectangle<float>(x + 12.0f, float(getHeight() - selectHeight - 6), width - 24.0f,
                                       float(selectHeight))
                    .toNearestInt());
    }
}

void TrackKnobsPage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff26282b));
    const auto& column = knobsOfColumn();
    const float width = float(getWidth()) / float(trackCount);
    g.setFont(appFont(12.0f, true));
    for (int t = 0; t < trackCount; ++t)
    {
        const auto x = int(width * float(t));
        g.setColour(juce::Colour(0xff3a3d42));
        if (t > 0) g.drawVerticalLine(x, 0.0f, float(getHeight()));
        g.setColour(juce::Colours::white.withAlpha(0.85f));
        g.drawText("TRACK " + juce::String(t + 1), x, 4, int(width), titleHeight - 6,
                   juce::Justification::centred);
        g.setColour(juce::Colours::white.withAlpha(0.6f));
        for (size_t k = 0; k < column.size(); ++k)
        {
            // Captions hang from the bounds given in `resized`, so they move with the knobs when
            // the layout there changes.
            const auto* knob = knobWithTag(int(column.size()) * t + int(k) + 1);
            g.drawText(column[k].caption, x, knob->getBottom() + 2, int(width), captionHeight,
                       juce::Justification::centred);
        }
    }
}
