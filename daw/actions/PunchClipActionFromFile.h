#pragma once

#include "daw/ProjectItem.h"
#include "daw/actions/RecordedAction.h"

namespace QN::DAW::Actions
{

// Puts a new audio clip of a whole file (a take) on a track at a timeline sample, in place of the audio
// clips under its range. A file that cannot be read still gives a clip, with its file names alone.
class PunchClipActionFromFile final : public RecordedAction
{
public:
    PunchClipActionFromFile(juce::File file, ProjectItem track, juce::int64 startSample, double recordedBpm)
        : file(std::move(file)), track(std::move(track)), startSample(startSample), recordedBpm(recordedBpm)
    {
    }

    bool perform() override;

private:
    juce::File file;
    ProjectItem track;
    juce::int64 startSample;
    double recordedBpm;
};

} // namespace QN::DAW::Actions
