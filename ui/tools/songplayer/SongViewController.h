#pragma once

#include "app/storage/ReachabilityAlerts.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/ModalProgressPanel.h"
#include "ui/tools/songplayer/PlayerSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{
class SongPlayerManager;
class ToRecExportTask;
} // namespace QN::ZRB::TK

// Answers how many recorder tracks a song can be copied to.
class SongPlayerExportDelegate
{
public:
    virtual ~SongPlayerExportDelegate() = default;
    virtual int numTracks() = 0;
};

// A long transfer as the progress panel follows it: its progress 0..1, the operation under way (may be
// empty) and how to stop it. Whoever makes it keeps the transfer alive through these functions.
struct ProgressSource
{
    std::function<float()> progress;
    std::function<std::string()> operation;
    std::function<void()> abort;
};

// The song player's screen: the songs of the Documents folder, the transport and A-B loop buttons, the
// position, speed and volume sliders and the voice-cancel switch, and the commands that add songs, copy the
// selected one to a recorder track and delete it. It works only through the song player's manager and the
// copy task. Its host shows it (`viewWillAppear` / `viewDidDisappear` follow its being on screen) and may
// set the hooks below. Main thread only.
class SongViewController : public juce::Component,
                           public ModalProgressPanelDelegate,
                           private juce::ListBoxModel,
                           private juce::Timer
{
public:
    static constexpr int timerMs = 40;
    static constexpr const char* speedBackgroundImage = "Player_SpeedBackground";
    static constexpr const char* recorderCopyName = "SongAudioFile.wav";

    // `sampleRate` answers the audio device's current rate.
    SongViewController(QN::ZRB::TK::SongPlayerManager& manager, Idiom idiom, std::string edition,
                       std::function<int()> sampleRate);
    ~SongViewController() override;

    void setExportDelegate(SongPlayerExportDelegate* delegate) { exportDelegate = delegate; }
    // Shows the artist song browser (in the editions that offer one); unset, the action does nothing.
    std::function<void()> onArtistSongs;
    // Starts the Wi-Fi import once the machine is on a local network, and answers the functions the
    // progress panel follows it by; a source without `progress` means the import did not start.
    std::function<ProgressSource()> startWebImport;
    // Where the Wi-Fi entry learns whether the machine is on a local network (the platform's by default).
    ReachabilityAlerts::Status networkStatus;

    // Control actions.
    void playPressed();
    void loopStartPressed();
    void loopEndPressed();
    void loopOnPressed();
    void noVoicePressed();
    void positionChanged();
    void volumeChanged();
    void timeRatioChanged();
    void timeRatioTouchEnded();
    void sliderDoubleTapped();
    void addSongPressed();
    void exportSongPressed();
    void deleteSongPressed();

    void updateUI();
    void refreshSongsList();
    void selectSong(int row);
    void deleteSong(int row);
    void onWiFiImport();
    void onFileSharingImport();
    void onArtistSongsPressed();
    void onSongExport(int trackIndex);
    void updateInterfaceInteraction();
    void enableTimer(bool on);
    void timerCallback() override;
    void copySongFromPlayerNotificationObserver();
    // While a Wi-Fi import or a copy runs.
    bool importExportOperationInProgress() const;

    void viewWillAppear();
    void viewDidDisappear();

    void onProgressPanelTick() override;
    bool onProgressPanelCanCancel() override;
    void onProgressPanelCancelled() override;

    // What a user sees and touches.
    const std::vector<std::string>& songsList() const { return songs; }
    int selectedRow() const { return list.getSelectedRow(); }
    juce::ListBox& tableView() { return list; }
    juce::Button& playButton() { return play; }
    juce::Button& loopButton() { return loop; }
    juce::Button& aButton() { return loopStart; }
    juce::Button& bButton() { return loopEnd; }
    juce::Button& noVoiceButton() { return noVoice; }
    juce::Button& addSongButton() { return addSong; }
    juce::Button& exportSongButton() { return exportSong; }
    juce::Button& deleteSongButton() { return deleteButton; }
    PlayerSlider& positionSlider() { return position; }
    PlayerSlider& volumeSlider() { return volume; }
    PlayerSlider& speedSlider() { return speed; }
    juce::String positionText() const { return positionLabel.getText(); }
    juce::String durationText() const { return durationLabel.getText(); }
    juce::String speedText() const { return speedLabel.getText(); }
    juce::ImageComponent& speedBackground() { return speedImage; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;

    std::string songPath(int row) const;
    void stopPlayback();
    void deselectTransport();
    void clearPlayer(const std::string& path);
    void showPanel(const std::string& title, const std::string& description, const std::string& cancelInfo,
                   const std::string& cancelText);
    void followShowing();

    QN::ZRB::TK::SongPlayerManager& songPlayerManager;
    Idiom layoutIdiom;
    std::string editionIdentifier;
    std::function<int()> audioRate;
    SongPlayerExportDelegate* exportDelegate = nullptr;
    std::vector<std::string> songs;
    juce::ListBox list{"PlayerList"};
    juce::TextButton play{"Play"}, loop{"Loop"}, loopStart{"A"}, loopEnd{"B"}, noVoice{"No Voice"};
    juce::TextButton addSong{"Add"}, exportSong{"Copy"}, deleteButton{"Delete"};
    juce::Label titleLabel{{}, "Song"}, positionLabel{{}, "00:00"}, durationLabel{{}, "00:00"}, speedLabel{{}, "1.0x"};
    juce::Label volumeCaption{{}, "Volume"};
    PlayerSlider position, volume, speed;
    juce::ImageComponent speedImage{speedBackgroundImage};
    bool selecting = false, appeared = false;
    std::shared_ptr<QN::ZRB::TK::ToRecExportTask> toRecExportTask;
    std::optional<ProgressSource> webImportTask, copyTask;
    // Copies cancelled while they still run: they finish in the background, and go with the screen.
    std::vector<std::shared_ptr<QN::ZRB::TK::ToRecExportTask>> cancelledCopies;
    Platform::ScopedObservers observers;
};
