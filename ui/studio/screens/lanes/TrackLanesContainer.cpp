#include "ui/studio/screens/lanes/TrackLanesContainer.h"

#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/views/StudioTrack.h"

TrackLanesContainer::TrackLanesContainer(StudioManager& studio, Idiom deviceIdiom)
    : manager(studio), idiom(deviceIdiom), trackHeight(StudioManager::preferredLayout().trackHeight)
{
}

TrackLanesContainer::~TrackLanesContainer() = default;

void TrackLanesContainer::createTracks() {}
void TrackLanesContainer::rebuildTracks() {}
void TrackLanesContainer::setTracksHeight(double height) { trackHeight = height; }
double TrackLanesContainer::getTotalTracksHeight() const { return 0.0; }
int TrackLanesContainer::getAudioTrackByY(double) const { return 0; }
void TrackLanesContainer::selectTrack(int) {}
int TrackLanesContainer::getSelectedTrack() const { return -1; }
void TrackLanesContainer::updateSelectedTrackLayer(juce::Point<float>) {}
void TrackLanesContainer::containerTouched(juce::Point<float>) {}
void TrackLanesContainer::armTrack(int) {}
int TrackLanesContainer::getArmedTrack() const { return -1; }
void TrackLanesContainer::pinchGestureStarted() {}
void TrackLanesContainer::pinchGestureFinished() {}
void TrackLanesContainer::updateRecordingClip() {}
void TrackLanesContainer::setSelectedTrackColor(juce::Colour colour) { selectedTrackColor = colour; }
void TrackLanesContainer::mouseUp(const juce::MouseEvent&) {}
