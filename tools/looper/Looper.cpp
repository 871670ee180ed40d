/*
 * Mixes four layers over one shared play position and loop length. On each block, `process` starts
 * a pending automatic recording, renders the click, and has processTracks let every track record,
 * mute the live signal if asked, add the playing layers and move the position. The tracks call
 * back into the looper during that pass, so recordStop can run on the audio thread as well as from
 * the controls. A layer finished there is only flagged; the file thread picks the flags up in
 * flush. Atomics carry the play state between threads, while the `files` mutex guards the folder,
 * the file writing and the resizing of track buffers.
 */
#include "tools/looper/Looper.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/XmlUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace QN::ZRB::TK
{

Looper::Looper() = default;

// `stopping` is set under the lock, so the writer sees it before it waits or on waking. The last
// flush comes after the join and writes layers flagged since the thread's final pass.
Looper::~Looper()
{
    {
        std::lock_guard<std::mutex> hold(files);
        stopping = true;
    }
    fileWork.notify_all();
    if (writer.joinable()) writer.join();
    flush();
}

// Registers the looper with its tracks even when `l` is null, so their callbacks keep working
// after the outside listener has gone.
void Looper::setListener(LooperListener* l)
{
    listener = l;
    for (auto& track : tracks)
        track.setListener(this);
}

void Looper::changed()
{
    if (listener) listener->looperChanged();
}

// Keeps the loop's length in seconds: going from 48000 to 96000 Hz, a loop of 96000 samples
// becomes 192000. The listener is told first, while the old rate and length still stand.
void Looper::setSampleRate(float rate)
{
    const float old = sampleRate.load();
    if (old != 0.0f && old != rate)
    {
        if (listener) listener->sampleRateChanged(old, rate);
        duration.store(int64_t(std::floor(double(duration.load()) * (double(rate) / double(old)))));
    }
    sampleRate.store(rate);
    {
        // The tracks may move their sample buffers here, which the file thread could be reading in
        // a save.
        std::lock_guard<std::mutex> hold(files);
        for (auto& track : tracks)
            track.setSampleRate(rate);
    }
    if (waveformBuffer.size() < size_t(rate)) waveformBuffer.assign(size_t(rate), 0.0f);
    metronome.setSampleRate(rate);
    // Saved only now, when length and rate agree again. The lock must be released by this point,
    // since saveSession takes the same non-recursive mutex.
    if (duration.load() != 0) saveSession();
    changed();
}

void Looper::setBlockSize(int frames)
{
    blockSize = frames;
    for (auto& track : tracks)
        track.setBlockSize(frames);
    waveformBuffer.assign(size_t(std::max(0.0f, sampleRate.load())), 0.0f);
    // At least one frame, so an empty click buffer means that no block size has been set yet.
    clickBuffer.assign(size_t(std::max(frames, 1)), 0.0f);
    metronome.setBlockSize(frames);
}

void Looper::setTempo(float bpm)
{
    // The tempo is a divisor wherever samples per beat are computed, so zero, negative and
    // non-finite values leave the old one in place.
    if (!std::isfinite(bpm) || bpm <= 0.0f) return;
    tempo.store(bpm);
    metronome.setTempo(bpm);
}

void Looper::enableTempoMode(bool on)
{
    tempoMode.store(on);
    metronome.setEnabled(on);
    saveSession();
}

// ---- The audio thread ----

void Looper::process(float* left, float* right, int n)
{
    // Blocks longer than the click buffer run in pieces.
    const int most = int(clickBuffer.size());
    // Until setBlockSize has run, the live signal passes through untouched.
    if (most == 0) return;
    for (; n > most; n -= most, left += most, right += most)
        process(left, right, most);
    // recordStop can raise this flag from inside a track's own step, so the next layer is armed
    // here, before any track of the new block is stepped.
    if (autoStartPending.exchange(false))
    {
        position.store(0);
        armRecording(true);
    }
    std::fill_n(clickBuffer.begin(), n, 0.0f);
    // Rendered before processTracks moves the position, but added to the output after it, so the
    // click is neither recorded nor silenced by the input mute.
    if (tempoMode.load() && position.load() != duration.load() && isActive()) renderClick(n);
    processTracks(left, right, n);
    for (int i = 0; i < n; ++i)
    {
        left[i] += clickBuffer[size_t(i)];
        right[i] += clickBuffer[size_t(i)];
    }
}

// Finds the beat the block starts in. During a count-in the time comes from the track's remaining
// wait, not from the position: at 120 bpm and 48000 Hz a beat is 24000 samples and the count-in
// 96000, so a wait of 72000 gives `at` 24000 and beat 1.
void Looper::renderClick(int n)
{
    const double samplesPerBeat = double(sampleRate.load()) * 60.0 / double(tempo.load());
    const int index = recordIndex.load();
    const int64_t countIn = countInLength.load();
    int64_t at = position.load();
    int64_t beat = int64_t(std::floor(double(at) / samplesPerBeat));
    // recordIndex equals trackCount when all layers are full, so it must be checked before it is
    // used as an index.
    if (index < trackCount && tracks[size_t(index)].waitSamples() != 0 && countIn >= 1)
    {
        at = countIn - tracks[size_t(index)].waitSamples();
        beat = int64_t(double(at) / samplesPerBeat);
    }
    // Both channel pointers lead to the same buffer, which `process` then adds to left and right.
    float* click[] = {clickBuffer.data(), clickBuffer.data()};
    metronome.processAtBeat(click, n, at, 0, beat);
}

// The order matters: recording comes before the mute, so a muted input is still recorded, and
// before playback, so a new layer does not contain the older ones.
void Looper::processTracks(float* left, float* right, int n)
{
    const bool inverted = rightChannelInverted.load();
    for (auto& track : tracks)
        track.recordStep(left, right, n, inverted);
    if (inputMute.load())
    {
        std::fill_n(left, n, 0.0f);
        std::fill_n(right, n, 0.0f);
    }
    // Read after the record steps, whose callbacks may just have fixed the loop length or reset
    // the position.
    const int64_t length = duration.load();
    int64_t at = position.load();
    // A loop made shorter (by a change of rate) brings the position back inside it.
    if (length >= 1 && at >= length) at %= length;
    // The block crosses the loop end and is played in two parts. With length 1000, position 900
    // and 256 frames, 100 frames come from the end and 156 from the start, and the position
    // becomes 156. A block that ends exactly on the loop end stores the length itself, and the
    // modulo above turns it into 0 next time.
    if (length >= 1 && at + n > length)
    {
        const int first = int(length - at);
        for (const auto& track : tracks)
            track.playStep(left, right, first, at, length);
        for (const auto& track : tracks)
            track.playStep(left + first, right + first, n - first, 0, length);
        position.store(n - first);
        return;
    }
    for (const auto& track : tracks)
        track.playStep(left, right, n, at, length);
    position.store(at + n);
}

// Runs inside a track's recordStep, so processTracks reads the new position in the same block.
void Looper::recordingStarted()
{
    position.store(0);
    changed();
}

// ---- Controls ----

int Looper::firstTrackWithoutContent() const
{
    // A result of trackCount means that no track is free; callers treat it as nothing to record.
    for (int t = 0; t < trackCount; ++t)
        if (!tracks[size_t(t)].hasContent()) return t;
    return trackCount;
}

bool Looper::anyContent() const
{
    return std::any_of(tracks.begin(), tracks.end(), [](const LooperTrack& t) { return t.hasContent(); });
}

void Looper::armRecording(bool autoStart)
{
    const int index = recordIndex.load();
    // A second start during a recording is ignored, as is a start with all tracks full.
    if (recording.load() || index >= trackCount) return;
    recording.store(true);
    int64_t wait = 0;
    countInLength.store(0);
    // The first layer in tempo mode waits four beats: 96000 samples at 120 bpm and 48000 Hz.
    if (index == 0 && tempoMode.load())
    {
        countInLength.store(int64_t(4.0 * double(sampleRate.load()) * 60.0 / double(tempo.load())));
        wait = countInLength.load();
        metronome.resetFirstBeat();
    }
    const bool othersHaveContent = std::any_of(tracks.begin() + 1, tracks.end(),
                                               [](const LooperTrack& t) { return t.hasContent(); });
    // With a loop already there, the layer waits for the next loop start instead: length 192000
    // and position 150000 give a wait of 42000. This also replaces the count-in when the first
    // track is recorded again over other layers.
    if (index >= 1 || othersHaveContent)
    {
        wait = duration.load() - position.load();
        if (index == 0) countInLength.store(0);
    }
    // `process` has just set the position to 0, so an automatic layer is already at the loop
    // start.
    if (autoStart) wait = 0;
    // A length of 0 makes the layer open-ended: it runs until recordStop or until the track's
    // memory is full.
    tracks[size_t(index)].arm(std::max<int64_t>(wait, 0), duration.load());
    changed();
}

// Reached from the controls and, through recordingComplete, from a track whose layer is full.
// `finish` must come first, because the loop length and the next free track are both worked out
// from which tracks have content.
void Looper::recordStop()
{
    if (!recording.load()) return;
    recording.store(false);
    const int index = recordIndex.load();
    tracks[size_t(index)].finish();
    if (duration.load() == 0)
    {
        duration.store(computeLoopLength());
        unsavedSession.store(true);
    }
    // Flagged after `finish`, so the file thread finds the layer complete.
    unsavedTracks[size_t(index)].store(true);
    recordIndex.store(firstTrackWithoutContent());
    if (autoMode.load() && recordIndex.load() < trackCount) autoStartPending.store(true);
    changed();
}

int64_t Looper::computeLoopLength()
{
    if (!tracks[0].hasContent()) return anyContent() ? duration.load() : 0;
    int64_t r = tracks[0].recordedLength();
    if (r == duration.load()) return r;
    if (tempoMode.load())
    {
        const double samplesPerBeat = double(sampleRate.load()) * 60.0 / double(tempo.load());
        const double q = double(r) / samplesPerBeat;
        auto beats = int64_t(q);
        if (q - double(beats) > 0.5 || beats == 0) ++beats;
        r = int64_t(samplesPerBeat * double(beats));
        if (r != duration.load()) position.store(0);
    }
    return r;
}

void Looper::playStart(int t)
{
    // Only the first track to start rewinds; tracks started while another is active join at the
    // shared position and stay in step.
    if (!isActive()) position.store(0);
    if (tracks[size_t(t)].hasContent()) tracks[size_t(t)].setPlaying(true);
    changed();
}

void Looper::playStop(int t)
{
    tracks[size_t(t)].setPlaying(false);
    changed();
}

void Looper::playAll()
{
    for (int t = 0; t < trackCount; ++t)
        playStart(t);
}

void Looper::stopAll()
{
    // Must precede the loop, because finishing a layer sets it playing.
    recordStop();
    for (auto& track : tracks)
    {
        track.setPlaying(false);
        changed();
    }
}

void Looper::emptyTrackFiles(int t)
{
    {
        // Under the lock the file thread cannot write the old layer after it was cleared. Saving
        // without content leaves both files empty instead of deleting them.
        std::lock_guard<std::mutex> hold(files);
        unsavedTracks[size_t(t)].store(false);
        tracks[size_t(t)].clearContent();
        if (!workingDirectory.empty()) tracks[size_t(t)].save(audioFilePath(t, 0), audioFilePath(t, 1));
    }
    tracks[size_t(t)].resetMix();
    std::error_code ignored;
    std::filesystem::remove(cachePath(t), ignored);
}

bool Looper::clearTrack(int t)
{
    if (recording.load()) return false;
    tracks[size_t(t)].setPlaying(false);
    if (tracks[size_t(t)].hasContent()) emptyTrackFiles(t);
    recordIndex.store(firstTrackWithoutContent());
    // Dropping the length with the last layer lets the next recording set a new one.
    if (!anyContent())
    {
        duration.store(0);
        saveSession();
    }
    changed();
    return true;
}

void Looper::clear()
{
    if (recording.load())
    {
        // Auto mode is off during the stop so that no new layer is chained on, then restored to
        // keep the setting. The stopped layer's unsaved flag is taken down in emptyTrackFiles.
        const bool chained = autoMode.exchange(false);
        recordStop();
        autoMode.store(chained);
        autoStartPending.store(false);
    }
    for (int t = 0; t < trackCount; ++t)
        emptyTrackFiles(t);
    position.store(0);
    duration.store(0);
    recordIndex.store(0);
}

// ---- Queries ----

int Looper::trackState(int t) const
{
    const LooperTrack& track = tracks[size_t(t)];
    // The next track to be recorded shows as ready even while others play. Only the first track
    // shows a count-in; a later layer waiting for the loop start already reads as recording.
    if (recordIndex.load() == t)
    {
        if (!recording.load()) return LoopStateReady;
        if (t == 0 && countInLength.load() != 0 && track.waitSamples() > 0) return LoopStateCountIn;
        return LoopStateRecording;
    }
    if (!track.hasContent()) return LoopStateEmpty;
    return track.isPlaying() ? LoopStatePlaying : LoopStateStopped;
}

int64_t Looper::trackDuration(int t) const
{
    const LooperTrack& track = tracks[size_t(t)];
    // Counts the lead-in too, which precedes the layer in its files.
    return track.hasContent() ? track.recordedLength() + track.fadeLength() : 0;
}

bool Looper::isActive() const
{
    return recording.load() ||
           std::any_of(tracks.begin(), tracks.end(), [](const LooperTrack& t) { return t.isPlaying(); });
}

bool Looper::canStopRecording() const
{
    // Exactly shortestStoppable samples are still too few. Nothing is recorded during a wait, so a
    // count-in cannot be stopped this way either.
    const int index = recordIndex.load();
    return !(recording.load() && index < trackCount &&
             tracks[size_t(index)].recordedLength() <= shortestStoppable);
}

float Looper::getPosition() const
{
    const int64_t length = duration.load();
    return length == 0 ? 0.0f : float(double(position.load()) / double(length));
}

float Looper::getCountDown() const
{
    const int64_t countIn = countInLength.load();
    const int index = recordIndex.load();
    if (countIn == 0 || index >= trackCount) return 1.0f;
    // Rises from 0 to 1: with a count-in of 96000 and 72000 still to wait, the result is 0.25.
    return 1.0f - float(double(tracks[size_t(index)].waitSamples()) / double(countIn));
}

// The returned memory belongs to the looper: the next call overwrites it, and a change of rate or
// block size may move it.
const float* Looper::getData(int& count)
{
    count = 0;
    const int index = recordIndex.load();
    if (index < trackCount && tracks[size_t(index)].isRecording() && tracks[size_t(index)].waitSamples() == 0)
        count = tracks[size_t(index)].takeWaveform(waveformBuffer.data(), int(waveformBuffer.size()));
    return waveformBuffer.data();
}

// ---- Files ----

std::string Looper::audioFilePath(int t, int channel) const
{
    std::string name;
    formatString(name, "/Looper_%d_%d.raw", t, channel);
    return workingDirectory + name;
}

std::string Looper::legacyAudioFilePath(int t) const
{
    std::string name;
    formatString(name, "/Looper_%d.raw", t);
    return workingDirectory + name;
}

std::string Looper::cachePath(int t) const
{
    std::string name;
    formatString(name, "/Track_%d.dat", t);
    return workingDirectory + name;
}

// An older single-channel file becomes both channel files; it is kept under a backup name.
void Looper::migrateLegacyFile(int t)
{
    std::vector<uint8_t> bytes;
    if (!readFileToBytes(legacyAudioFilePath(t), bytes)) return;
    // The old file is renamed only after both copies are written, so a failed write leaves it in
    // place for another attempt.
    if (!Platform::replaceFileContents(audioFilePath(t, 0), bytes.data(), bytes.size()) ||
        !Platform::replaceFileContents(audioFilePath(t, 1), bytes.data(), bytes.size()))
        return;
    std::error_code ignored;
    std::filesystem::rename(legacyAudioFilePath(t), legacyAudioFilePath(t) + "_Backup", ignored);
}

// The lock covers the whole switch, so a layer from the old folder cannot be saved under a path in
// the new one. The sample rate must be set beforehand, since a track without buffers loads
// nothing.
void Looper::setWorkingDirectory(const std::string& folder)
{
    {
        std::lock_guard<std::mutex> hold(files);
        workingDirectory = folder;
        for (int t = 0; t < trackCount; ++t)
        {
            unsavedTracks[size_t(t)].store(false);
            migrateLegacyFile(t);
            tracks[size_t(t)].load(audioFilePath(t, 0), audioFilePath(t, 1));
        }
    }
    recordIndex.store(firstTrackWithoutContent());
    if (!writer.joinable()) writer = std::thread([this] { fileThread(); });
}

// The caller must hold `files`, as saveSession and flush do.
void Looper::writeSession()
{
    if (workingDirectory.empty()) return;
    XmlUtils::Node root("looper");
    root.setChildInt("duration", int(int32_t(duration.load())));
    root.setChildInt("automode", autoMode.load() ? 1 : 0);
    root.setChildInt("tempoMode", tempoMode.load() ? 1 : 0);
    root.setChildFloat("tempo", tempo.load());
    root.setChildFloat("sampleRate", sampleRate.load());
    for (int t = 0; t < trackCount; ++t)
    {
        std::string volume, pan;
        formatString(volume, "volume%d", t);
        formatString(pan, "pan%d", t);
        root.setChildFloat(volume, tracks[size_t(t)].getVolume());
        root.setChildFloat(pan, tracks[size_t(t)].getPan());
    }
    writeStringToFile(root.toString(), workingDirectory + "/Looper.xml");
}

void Looper::saveSession()
{
    std::lock_guard<std::mutex> hold(files);
    // Taken down before writing, so a change flagged meanwhile causes another save.
    unsavedSession.store(false);
    writeSession();
}

// Reads the settings first, then the layers, and last reconciles the loop length with both.
void Looper::loadSession()
{
    const float rate = sampleRate.load();
    float savedRate = rate;
    std::string text;
    std::unique_ptr<XmlUtils::Node> root;
    if (!workingDirectory.empty() && readFileToString(workingDirectory + "/Looper.xml", text))
        root = XmlUtils::parse(text);
    if (root)
    {
        // Values a damaged file cannot give are replaced by sound ones: no negative or endless loop, no
        // tempo that stops the beat, levels within their range.
        const auto longest = int64_t(LooperTrack::longestSeconds * double(std::max(rate, 1.0f)));
        duration.store(std::clamp<int64_t>(root->getChildInt("duration"), 0, longest));
        autoMode.store(root->getChildInt("automode") != 0);
        tempoMode.store(root->getChildInt("tempoMode") != 0);
        const float savedTempo = root->getChildFloat("tempo");
        if (std::isfinite(savedTempo) && savedTempo > 0.0f) tempo.store(savedTempo);
        const float storedRate = root->getChildFloat("sampleRate");
        // Zero stands for an unknown rate and prevents the length conversion below.
        savedRate = std::isfinite(storedRate) && storedRate > 0.0f ? storedRate : 0.0f;
        metronome.setEnabled(tempoMode.load());
        metronome.setTempo(tempo.load());
        auto level = [](float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; };
        for (int t = 0; t < trackCount; ++t)
        {
            std::string volume, pan;
            formatString(volume, "volume%d", t);
            formatString(pan, "pan%d", t);
            tracks[size_t(t)].setVolume(level(root->getChildFloat(volume), 0.0f));
            tracks[size_t(t)].setPan(root->findChild(pan) ? level(root->getChildFloat(pan), 0.5f) : 0.5f);
        }
    }
    setWorkingDirectory(workingDirectory);
    // Layers whose session was lost or damaged keep playing: the loop is the longest of them.
    if (duration.load() == 0)
        for (const auto& track : tracks)
            if (track.hasContent()) duration.store(std::max(duration.load(), track.recordedLength()));
    // A length still at 0 means that no layer was loaded. clear() then also resets the mix,
    // overriding the levels read above.
    if (duration.load() != 0)
    {
        if (root && rate != 0.0f && savedRate != 0.0f && rate != savedRate)
        {
            if (listener) listener->sampleRateChanged(savedRate, rate);
            duration.store(int64_t(std::floor(float(double(rate) / double(savedRate) * double(duration.load())))));
            saveSession();
        }
    }
    else
        clear();
    recordIndex.store(firstTrackWithoutContent());
    changed();
}

void Looper::flush()
{
    std::lock_guard<std::mutex> hold(files);
    // Each flag is taken down before its save, so a layer finished meanwhile is written on the
    // next pass. Without a folder the flag is dropped and the layer stays in memory only.
    for (int t = 0; t < trackCount; ++t)
        if (unsavedTracks[size_t(t)].exchange(false) && !workingDirectory.empty())
            tracks[size_t(t)].save(audioFilePath(t, 0), audioFilePath(t, 1));
    if (unsavedSession.exchange(false)) writeSession();
}

// Writes what the audio thread finished, a few times a second; the audio thread only sets flags.
void Looper::fileThread()
{
    std::unique_lock<std::mutex> hold(files);
    while (!stopping)
    {
        // The timeout does the polling, as the only notify comes from the destructor. The lock is
        // released around flush, which takes it itself.
        fileWork.wait_for(hold, std::chrono::milliseconds(20));
        hold.unlock();
        flush();
        hold.lock();
    }
}

} // namespace QN::ZRB::TK
