#pragma once

#include "app/core/AppManager.h"
#include "app/core/StudioSettingsAdapter.h"
#include "daw/export/VNStudioExportManager.h"
#include "platform/base/RunLoop.h"
#include "platform/services/UserDefaults.h"
#include "ui/studio/manager/StudioManager.h"

#include <juce_events/juce_events.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace cli
{

// The studio manager as the command line brings it up, on the user's own defaults: with the rig, the
// application core, whose rig renders the tracks' freezes and the exports.
class StudioSession
{
public:
    // The rate a session renders at unless it is given one.
    static constexpr double defaultSampleRate = 44100.0;
    static constexpr int blockSize = 256;

    // The application core a session runs the studio with, made over the session's user defaults.
    using MakeCore = std::function<std::unique_ptr<AppManager>(Platform::UserDefaults&)>;

    // With the rig, on an offline audio layer, rendering at `sampleRate`.
    explicit StudioSession(bool withRig, double sampleRate = defaultSampleRate);
    // On the core `makeCore` brings up; with `coreRunsEngine` it also set up and prepared the multitrack
    // engine, which it renders; else the session prepares it at `sampleRate`.
    StudioSession(const MakeCore& makeCore, bool coreRunsEngine, double sampleRate = defaultSampleRate);
    ~StudioSession();
    StudioSession(const StudioSession&) = delete;
    StudioSession& operator=(const StudioSession&) = delete;

    StudioManager& manager() { return studio; }
    // Null without the rig.
    AppManager* core() { return app.get(); }
    // Makes the project of that name current; false when there is none.
    bool open(const std::string& name);
    // The current project's audio tracks.
    int audioTracks() const;
    // Runs the message loop and the main queue until `done` holds; false after a minute without.
    bool runUntil(const std::function<bool()>& done);
    // Runs what the message loop and the main queue hold now, then swaps in the rig's waiting models.
    void settle();

private:
    juce::ScopedJuceInitialiser_GUI juce;
    // The store of the folders as they are now (the standard store reads them once per process).
    Platform::UserDefaults store;
    Platform::RunLoop loop;
    std::unique_ptr<AppManager> app;
    std::unique_ptr<StudioSettingsAdapter> settings;
    std::shared_ptr<VNStudioExportManager> exports;
    StudioManager& studio;

    // What the manager works with: the studio's factories, the export layer and, with the rig, the core's
    // settings and processing entry.
    StudioConnections connections() const;
};

// Punches the audio file, converted to the project's rate, into audio track `track` (0-based) of the current
// project from its start, the track taking the preset (a factory or user preset name, or a file; empty: the
// track's own), freezes the track through the rig with it and saves the project; the files of the takes it
// replaced go. False with the reason, the project unchanged, when the track, the file or the preset is not
// there or the freeze fails.
bool recordTake(StudioSession& session, int track, const std::string& audioFile, const std::string& preset,
                std::string& error);
// Freezes the edited frozen tracks first, then exports the full mix and puts it in place as `out`: a new
// file beside it renamed over it. False with the reason, `out` unchanged, when it cannot.
bool exportMix(StudioSession& session, const std::filesystem::path& out, std::string& error);

} // namespace cli
