/*
 * Lists the songs of the Documents folder and drives songPlayerManager from buttons and sliders.
 * The playing state lives in the manager: handlers write changes to it, while updateUI and the 40
 * ms timer read it back into the controls without notification, so a refresh never acts like a
 * touch. The selecting flag does the same for the list, whose selection changes would otherwise
 * reach selectSong. viewWillAppear starts the observers and the timer and viewDidDisappear ends
 * them; followShowing calls the two as the component comes on and goes off screen.
 */
#include "ui/tools/songplayer/SongViewController.h"

#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "tools/songplayer/SongPlayerManager.h"
#include "tools/songplayer/ToRecExportTask.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/tools/songplayer/SongPlayerTexts.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace names = Platform::Notifications;
namespace fs = std::filesystem;

namespace
{
// The songs of a folder: visible files but the xml ones that `isSong` accepts, sorted without regard to case.
std::vector<std::string> songsIn(const std::string& folder, const std::function<bool(const std::string&)>& isSong)
{
    std::vector<std::string> found;
    std::error_code error;
    // Opening a missing or unreadable folder sets the error and gives an end iterator, so the
    // answer is an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || entry.is_directory(error)) continue;
        if (juce::String(entry.path().extension().string()).equalsIgnoreCase(".xml")) continue;
        if (isSong(entry.path().string())) found.push_back(name);
    }
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        return juce::String(a).compareIgnoreCase(juce::String(b)) < 0;
    });
    return found;
}

// Changes only the look: with no notification sent onClick does not run, so syncing a button from
// the manager cannot start or stop anything.
void setSelected(juce::Button& button, bool on)
{
    button.setToggleState(on, juce::dontSendNotification);
}

// Flips a toggle button's selection and answers the new one.
bool toggle(juce::Button& button)
{
    // These buttons do not flip themselves on a click, so a press handler has to do it, once:
    // pressing an unlit button answers true, pressing it again false.
    setSelected(button, !button.getToggleState());
    return button.getToggleState();
}
} // namespace

SongViewController::SongViewController(QN::ZRB::TK::SongPlayerManager& manager, Idiom idiom, std::string edition,
                                       std::function<int()> sampleRate)
    : songPlayerManager(manager), layoutIdiom(idiom), editionIdentifier(std::move(edition)),
      audioRate(std::move(sampleRate))
{
    setComponentID("SongViewController.content");
    list.setModel(this);
    list.setRowHeight(36);
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::black);
    play.onClick = [this] { playPressed(); };
    loopStart.onClick = [this] { loopStartPressed(); };
    loopEnd.onClick = [this] { loopEndPressed(); };
    loop.onClick = [this] { loopOnPressed(); };
    noVoice.onClick = [this] { noVoicePressed(); };
    addSong.onClick = [this] { addSongPressed(); };
    exportSong.onClick = [this] { exportSongPressed(); };
    deleteButton.onClick = [this] { deleteSongPressed(); };
    position.onValueChange = [this] { positionChanged(); };
    volume.onValueChange = [this] { volumeChanged(); };
    speed.onValueChange = [this] { timeRatioChanged(); };
    speed.onDragEnd = [this] { timeRatioTouchEnded(); };
    speed.onDoubleTap = [this] { sliderDoubleTapped(); };
    speedImage.setImage(ImageStore::shared().imageNamed(speedBackgroundImage).image);
    speedImage.setInterceptsMouseClicks(false, false);
    titleLabel.setFont(appFont(17.0f, true));
    for (juce::Label* label : {&titleLabel, &positionLabel, &durationLabel, &speedLabel, &volumeCaption})
    {
        label->setColour(juce::Label::textColourId, juce::Colours::lightgrey);
        label->setJustificationType(juce::Justification::centred);
    }
    // Later children are drawn over earlier ones, so speedImage has to come before speed, which
    // shares its bounds, or it would cover the slider.
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &titleLabel, &list, &positionLabel, &position, &durationLabel, &play, &loopStart, &loopEnd, &loop,
             &noVoice, &speedImage, &speed, &speedLabel, &volumeCaption, &volume, &addSong, &exportSong,
             &deleteButton})
        addAndMakeVisible(part);
    updateUI();
}

SongViewController::~SongViewController()
{
    enableTimer(false);
    // The panel is shared and has this screen as its delegate, so it must not stay open after it;
    // a panel sitting in another component is left alone.
    if (auto* panel = ModalProgressPanel::existing(); panel && panel->getParentComponent() == this) panel->close();
    if (songPlayerManager.isPlaying()) songPlayerManager.play(false);
    list.setModel(nullptr);
}

// An empty string stands for no row, such as the -1 of an empty selection; callers test for it or
// hand it to the manager as the file.
std::string SongViewController::songPath(int row) const
{
    if (row < 0 || row >= int(songs.size())) return {};
    return (fs::path(Platform::currentAppFolders().documents) / songs[size_t(row)]).string();
}

// The list -------------------------------------------------------------------------------------------------

int SongViewController::getNumRows()
{
    return int(songs.size());
}

void SongViewController::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= int(songs.size())) return;
    g.fillAll(selected ? juce::Colours::white : juce::Colours::black);
    g.setColour(selected ? juce::Colours::black : juce::Colours::grey);
    g.setFont(appFont(15.0f));
    g.drawText(songs[size_t(row)], 12, 0, width - 24, height, juce::Justification::centredLeft, true);
}

void SongViewController::selectedRowsChanged(int lastRowSelected)
{
    // Skips the selections this class makes while selecting is set, and the -1 of a cleared
    // selection, so neither loads a song.
    if (!selecting && lastRowSelected >= 0) selectSong(lastRowSelected);
}

void SongViewController::refreshSongsList()
{
    const auto found = songsIn(Platform::currentAppFolders().documents,
                               [this](const std::string& path) { return songPlayerManager.checkFile(path); });
    // Sets are compared so that order plays no part. With the same names the list and its
    // selection stay untouched, so a refresh does not disturb the user.
    if (std::set<std::string>(found.begin(), found.end()) != std::set<std::string>(songs.begin(), songs.end()))
    {
        songs = found;
        const juce::ScopedValueSetter<bool> quiet(selecting, true);
        list.deselectAllRows();
        list.updateContent();
        list.repaint();
    }
    updateInterfaceInteraction();
}

void SongViewController::updateUI()
{
    refreshSongsList();
    {
        const juce::ScopedValueSetter<bool> quiet(selecting, true);
        const std::string current = songPlayerManager.getFile();
        int row = -1;
        // Rows may have moved, so the selection is found again by full path; an empty current file
        // matches no row and leaves the list unselected.
        for (int i = 0; i < int(songs.size()); ++i)
            if (!current.empty() && songPath(i) == current) row = i;
        if (row >= 0)
            list.selectRow(row, true);
        else
            list.deselectAllRows();
    }
    volume.setValue(songPlayerManager.getVolume(), juce::dontSendNotification);
    speed.setValue(songPlayerManager.getTimeRatio(), juce::dontSendNotification);
    setSelected(play, songPlayerManager.isPlaying());
    setSelected(loop, songPlayerManager.isLooping());
    setSelected(noVoice, songPlayerManager.getNoVoice());
    // -1 is what the press handlers store for an unset marker, so the button is lit for any other
    // value, 0 included.
    setSelected(loopStart, songPlayerManager.getLoopStart() != -1.0f);
    setSelected(loopEnd, songPlayerManager.getLoopEnd() != -1.0f);
    // The slider was set silently, so its label is refreshed by hand. The enabling below is
    // repeated because refreshSongsList did it before the selection was restored.
    timeRatioChanged();
    updateInterfaceInteraction();
}

void SongViewController::updateInterfaceInteraction()
{
    const bool on = list.getSelectedRow() >= 0;
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &play, &loop, &loopStart, &loopEnd, &exportSong, &deleteButton, &noVoice, &positionLabel})
        part->setEnabled(on);
    speedImage.setAlpha(on ? 1.0f : 0.0f);
    // Sliders are faded and closed to the mouse instead of being disabled. The list and the Add
    // button are left out, as they must work with nothing selected.
    for (PlayerSlider* slider : {&position, &volume, &speed})
    {
        slider->setAlpha(on ? 1.0f : 0.5f);
        slider->setInterceptsMouseClicks(on, on);
    }
}

// Loads the row's song as a fresh start: stopped, at 0, without markers or loop. setFile goes
// first, so that the position and the duration read below belong to the new file. Volume, speed
// and the voice switch are not touched.
void SongViewController::selectSong(int row)
{
    deselectTransport();
    const std::string path = songPath(row);
    songPlayerManager.setFile(path);
    songPlayerManager.play(false);
    songPlayerManager.setPosition(0.0f);
    songPlayerManager.setLoopStart(-1.0f);
    songPlayerManager.setLoopEnd(-1.0f);
    songPlayerManager.setLoopOn(false);
    durationLabel.setText(SongPlayerTexts::formatTimeText(int(songPlayerManager.getDuration())),
                          juce::dontSendNotification);
    // A click on the list has selected the row already; a direct call has not, and the flag stops
    // selectRow from coming back here through selectedRowsChanged.
    if (list.getSelectedRow() != row)
    {
        const juce::ScopedValueSetter<bool> quiet(selecting, true);
        list.selectRow(row, true);
    }
    updateInterfaceInteraction();
}

void SongViewController::deselectTransport()
{
    // Resets the look only; callers set the manager to match. noVoice is not among them, so it
    // outlasts a change of song.
    for (juce::Button* button : {&loop, &loopStart, &loopEnd, &play}) setSelected(*button, false);
}

// The transport -------------------------------------------------------------------------------------------

void SongViewController::playPressed()
{
    songPlayerManager.play(toggle(play));
}

void SongViewController::loopStartPressed()
{
    // Pressed at position 12.5, A marks 12.5; pressed again it clears the marker with -1, whatever
    // the position is by then.
    songPlayerManager.setLoopStart(toggle(loopStart) ? songPlayerManager.getPosition() : -1.0f);
}

void SongViewController::loopEndPressed()
{
    songPlayerManager.setLoopEnd(toggle(loopEnd) ? songPlayerManager.getPosition() : -1.0f);
}

void SongViewController::loopOnPressed()
{
    songPlayerManager.setLoopOn(toggle(loop));
}

void SongViewController::noVoicePressed()
{
    songPlayerManager.setNoVoice(toggle(noVoice));
}

void SongViewController::positionChanged()
{
    songPlayerManager.setPosition(songPlayerManager.getDuration() * float(position.getValue()));
}

void SongViewController::volumeChanged()
{
    songPlayerManager.setVolume(float(volume.getValue()));
}

// While the finger moves only the label follows; the speed changes when it lifts.
void SongViewController::timeRatioChanged()
{
    speedLabel.setText(SongPlayerTexts::speedText(float(speed.getValue())), juce::dontSendNotification);
}

void SongViewController::timeRatioTouchEnded()
{
    songPlayerManager.setTimeRatio(float(speed.getValue()));
}

void SongViewController::sliderDoubleTapped()
{
    // A silent setValue triggers neither slider callback, so the label and the manager are updated
    // by calling both steps here.
    speed.setValue(0.5, juce::dontSendNotification);
    timeRatioChanged();
    timeRatioTouchEnded();
}

void SongViewController::enableTimer(bool on)
{
    if (on)
        startTimer(timerMs);
    else
        stopTimer();
}

void SongViewController::timerCallback()
{
    const float duration = songPlayerManager.getDuration();
    const float at = songPlayerManager.getPosition();
    // The inverse of positionChanged: 50 of 200 gives 0.25, and a duration of 0 gives 0 instead of
    // a division by zero. No notification may be sent, or each tick would seek the player to the
    // position just read.
    position.setValue(duration > 0.0f ? at / duration : 0.0, juce::dontSendNotification);
    positionLabel.setText(SongPlayerTexts::formatTimeText(int(at)), juce::dontSendNotification);
    setSelected(play, songPlayerManager.isPlaying());
}

// Showing and hiding -------------------------------------------------------------------------------------

void SongViewController::viewWillAppear()
{
    // Set first, so that a followShowing during the steps below sees the screen as shown already
    // and does not begin again.
    appeared = true;
    updateUI();
    // Drops earlier registrations, so a second call by the host cannot make each notification
    // arrive twice.
    observers.removeAll();
    observers.observe(names::Delegate::songImported, this, &SongViewController::updateUI);
    observers.observe(names::SongPlayer::copySongFromPlayer, this,
                      &SongViewController::copySongFromPlayerNotificationObserver);
    enableTimer(true);
}

void SongViewController::viewDidDisappear()
{
    appeared = false;
    enableTimer(false);
    observers.removeAll();
}

void SongViewController::followShowing()
{
    // Both JUCE callbacks lead here, possibly for the same change; comparing with appeared makes
    // each showing or hiding run once.
    if (isShowing() != appeared) isShowing() ? viewWillAppear() : viewDidDisappear();
}

void SongViewController::visibilityChanged()
{
    followShowing();
}

void SongViewController::parentHierarchyChanged()
{
    followShowing();
}

// The layout ---------------------------------------------------------------------------------------------

void SongViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(30, 30, 32));
    g.fillRect(getLocalBounds().removeFromTop(44));
}

void SongViewController::resized()
{
    // Strips are cut off the edges in turn and the list gets what is left: they take 240 pixels,
    // so a height of 480 leaves it 240. reduced shrinks the cut piece, not the remaining area.
    auto area = getLocalBounds();
    auto bar = area.removeFromTop(44);
    addSong.setBounds(bar.removeFromRight(70).reduced(6));
    bar.removeFromLeft(70);
    titleLabel.setBounds(bar);
    auto commands = area.removeFromBottom(44).reduced(6);
    exportSong.setBounds(commands.removeFromLeft(commands.getWidth() / 2).reduced(4, 0));
    deleteButton.setBounds(commands.reduced(4, 0));
    auto volumeRow = area.removeFromBottom(32).reduced(6, 0);
    volumeCaption.setBounds(volumeRow.removeFromLeft(60));
    volume.setBounds(volumeRow);
    auto speedRow = area.removeFromBottom(44).reduced(6, 2);
    speedLabel.setBounds(speedRow.removeFromLeft(60));
    speedImage.setBounds(speedRow);
    speed.setBounds(speedRow);
    auto transport = area.removeFromBottom(44).reduced(6, 4);
    // Whole pixels: a width of 320 leaves 308 after the margins, which makes five buttons of 61
    // and 3 unused pixels on the right.
    const int width = transport.getWidth() / 5;
    for (juce::Button* button : {&play, &loopStart, &loopEnd, &loop, &noVoice})
        button->setBounds(transport.removeFromLeft(width).reduced(2, 0));
    auto positionRow = area.removeFromBottom(32).reduced(6, 0);
    positionLabel.setBounds(positionRow.removeFromLeft(60));
    durationLabel.setBounds(positionRow.removeFromRight(60));
    position.setBounds(positionRow);
    list.setBounds(area);
}
