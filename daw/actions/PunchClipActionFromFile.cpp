/*
 * Builds an audio clip from a file, clears its range on the track and adds it there.
 */
#include "daw/actions/PunchClipActionFromFile.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/AddClipAction.h"
#include "daw/actions/PunchClipAction.h"

namespace QN::DAW::Actions
{

bool PunchClipActionFromFile::perform()
{
    auto clip = createProjectItem(track.getProject(), IDs::AUDIOCLIP, "AudioClip");
    setupAudioClipFromFile(clip, file, startSample);
    clip.setProperty(IDs::recordedBpm, recordedBpm, false);
    // The end is read from the clip, so this has to follow the setup from the file.
    const ClipRange range{double(startSample), double(sampleProperty(clip, IDs::playEndSample))};
    clearTrackRange(track, clip, range, false, true);
    AddClipAction(clip, track).perform();
    return true;
}

} // namespace QN::DAW::Actions
