/*
 * Follows the connection to an Inter-App Audio host and turns the host's callbacks into transport,
 * tempo and position values. A connection change fetches the callbacks; each refresh calls the
 * transport callback and stores its results in atomics, which the simple getters read. Tempo, beat
 * and time signature are instead asked of the host on each call. The callback set is shared under
 * a lock and copied out before use.
 */
#include "dsp/engine/io/InterAppAudioHost.h"

#include "dsp/engine/io/InterAppAudioSampleTime.h"
#include "platform/base/Notifications.h"

#include <cmath>

namespace
{
constexpr double iconSourcePoints = 114.0;
// The side in points; pixels follow from the device scale, so scale 2 gives 82 and scale 3 gives
// 123.
constexpr int iconPoints = 41;

// Nearest-neighbour scaling of `source` into a square of `side` pixels.
HostIconImage drawIntoSquare(const HostIconImage& source, int side, double scale)
{
    HostIconImage image{side, side, scale, std::vector<uint32_t>(size_t(side) * size_t(side))};
    // Integer division maps each target pixel to a source row and column. For a source 228 wide
    // and a side of 82, x = 81 gives 81 * 228 / 82 = 225, still below 228. The source must hold
    // width * height pixels, which hostIcon checks first.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.pixels[size_t(y * side + x)] =
                source.pixels[size_t(y * source.height / side * source.width + x * source.width / side)];
    return image;
}
} // namespace

InterAppAudioHost::InterAppAudioHost(InterAppAudioHostPort& hostPort, AudioIOBase& audioIO)
    : port(hostPort), audio(audioIO)
{
}

void InterAppAudioHost::publishInterApp(const AudioComponentDescription* descriptions, int count,
                                        const std::string& bundleName)
{
    for (int i = 0; i < count; ++i)
        port.publish(descriptions[i], bundleName, 0);
    port.setMidiEventCallback(
        [this](uint32_t status, uint32_t data1, uint32_t data2, uint32_t offset)
        {
            // The delegate is looked up for each event, so a later change of delegate is followed
            // and events without one are dropped. The callback holds `this`, so this object must
            // live as long as the port may call it.
            if (auto* d = audio.currentDelegate()) d->midiEvent(status, data1, data2, offset);
        });
}

bool InterAppAudioHost::isInterAppConnected() const
{
    // Audiobus only masks the answer; `connected` keeps the real state and counts again once
    // Audiobus is gone.
    return !audio.isAudiobusConnected() && connected;
}

std::optional<HostIconImage> InterAppAudioHost::hostIcon() const
{
    const auto icon = port.hostIcon(iconSourcePoints);
    if (!icon || icon->width <= 0 || icon->height <= 0 ||
        icon->pixels.size() < size_t(icon->width) * size_t(icon->height))
        return std::nullopt;
    return drawIntoSquare(*icon, int(std::lround(iconPoints * deviceScale)), deviceScale);
}

std::string InterAppAudioHost::hostPlayTimeString()
{
    refreshHostTransportState();
    // A host may report a position before zero; it is clamped because converting a negative double
    // to an unsigned integer is undefined.
    return formatSampleTime(uint64_t(std::max(0.0, hostSample.load())), false, audio.sampleRate());
}

void InterAppAudioHost::gotoHost()
{
    std::string url;
    if (port.peerURL(url) && urlOpener) urlOpener(url);
}

std::optional<Platform::InterAppHostCallbacks> InterAppAudioHost::callbacks() const
{
    // Returns a copy, so the host's functions are called without the lock and a fetch can replace
    // the set meanwhile.
    std::lock_guard lock(callbacksLock);
    return hostCallbacks;
}

float InterAppAudioHost::hostTempo() const
{
    const auto cb = callbacks();
    double beat = 0.0, tempo = 0.0;
    // A status of 0 is success. Absent callbacks and failed calls both give -1, which cannot be
    // mistaken for a real tempo.
    if (!cb || cb->beatAndTempo == nullptr || cb->beatAndTempo(cb->hostUserData, &beat, &tempo) != 0)
        return -1.0f;
    return float(tempo);
}

double InterAppAudioHost::hostCurrentBeat() const
{
    const auto cb = callbacks();
    double beat = 0.0, tempo = 0.0;
    if (!cb || cb->beatAndTempo == nullptr || cb->beatAndTempo(cb->hostUserData, &beat, &tempo) != 0)
        return 0.0;
    return beat;
}

namespace
{
struct MusicalTime
{
    uint32_t offset = 0;
    float numerator = 4.0f;
    uint32_t denominator = 4;
    double downBeat = 4.0;
};

MusicalTime musicalTime(const std::optional<Platform::InterAppHostCallbacks>& cb)
{
    MusicalTime t;
    // A failed call may already have written some fields, so fresh defaults (4/4) are returned
    // instead of `t`.
    if (!cb || cb->musicalTimeLocation == nullptr ||
        cb->musicalTimeLocation(cb->hostUserData, &t.offset, &t.numerator, &t.denominator, &t.downBeat) != 0)
        return {};
    return t;
}
} // namespace

int InterAppAudioHost::hostTimeSignatureNumerator() const
{
    return int(musicalTime(callbacks()).numerator);
}

int InterAppAudioHost::hostTimeSignatureDenominator() const
{
    return int(musicalTime(callbacks()).denominator);
}

double InterAppAudioHost::hostCurrentMeasureDownBeat() const
{
    return musicalTime(callbacks()).downBeat;
}

float InterAppAudioHost::hostCurrentTime() const
{
    const double sample = hostSample;
    const int rate = audio.sampleRate();
    // 441000 samples at 44100 Hz give 10 seconds; the rate test avoids a division by zero.
    return sample > 0.0 && rate > 0 ? float(sample / rate) : 0.0f;
}

void InterAppAudioHost::fetchHostCallbacks()
{
    // Tests the raw flag, so the callbacks are fetched even while Audiobus hides the connection.
    if (!connected) return;
    Platform::InterAppHostCallbacks fetched;
    const bool ok = port.hostCallbacks(fetched);
    std::lock_guard lock(callbacksLock);
    // Dropped even when the fetch failed, so callbacks of an earlier connection are not used
    // again.
    hostCallbacks.reset();
    if (ok) hostCallbacks = fetched;
}

void InterAppAudioHost::refreshHostTransportState()
{
    if (!isInterAppConnected()) return;
    // Tries again here if the fetch at connection time brought nothing.
    if (!callbacks()) fetchHostCallbacks();
    const auto cb = callbacks();
    if (!cb || cb->transportState2 == nullptr) return;
    bool playing = false, recording = false, changed = false, cycling = false;
    double sample = 0.0, start = 0.0, end = 0.0;
    if (cb->transportState2(cb->hostUserData, &playing, &recording, &changed, &sample, &cycling, &start,
                            &end) != 0)
        return;
    // Reached only on success; a failed call leaves the last known state in place.
    hostPlaying = playing;
    hostRecording = recording;
    hostSample = sample;
    hostCycling = cycling;
    cycleStart = start;
    cycleEnd = end;
}

void InterAppAudioHost::post() const
{
    if (poster) poster(Platform::Notifications::AudioIO::transportStateChanged);
}

void InterAppAudioHost::connectionPropertyChanged(const std::function<void()>& reconfigure)
{
    const bool now = port.isConnected();
    if (now != connected)
    {
        // Set before `reconfigure`, so that it sees the new state, and before the fetch, which
        // returns at once while the flag is false.
        connected = now;
        if (reconfigure) reconfigure();
        if (now) fetchHostCallbacks();
    }
    // The delegate and the listeners are told even when the flag did not change.
    if (auto* d = audio.currentDelegate()) d->interAppConnectionChanged(now);
    post();
}

void InterAppAudioHost::hostTransportStateChanged()
{
    // Refreshed before posting, so listeners read the new values.
    refreshHostTransportState();
    post();
}
