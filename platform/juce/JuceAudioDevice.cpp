/*
 * Opens a device of one JUCE backend, runs an AudioRenderer from its callback and reports
 * interruptions and route changes to an observer. The public methods work on State, which is
 * itself the JUCE callback: open picks and opens the device, attach and detach put the callback in
 * and take it out. In a callback the audio is rendered in slices, and the renderer fetches the
 * matching input through renderInput. When a device stops by itself the callback side just sets a
 * flag; poll, which has to be called regularly, turns it into a notification and opens the device
 * again once it is back.
 */
#include "platform/juce/JuceAudioDevice.h"

#include "platform/services/RouteNames.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace Platform
{
namespace
{
constexpr int maxSliceFrames = 4096;
constexpr auto deviceScanInterval = std::chrono::seconds(2);

std::vector<std::string> toStrings(const juce::StringArray& names)
{
    std::vector<std::string> out;
    for (const auto& n : names)
        out.push_back(n.toStdString());
    return out;
}

// The port type a device is classified by: interfaces (USB, or anything behind
// a JACK server) are "USBAudio"; on-board inputs are wired microphones and
// on-board outputs headphones.
std::string portType(const std::string& backend, const std::string& device, bool input)
{
    if (backend == "JACK" || juce::String(device).containsIgnoreCase("USB")) return RouteNames::usbAudio;
    return input ? RouteNames::microphoneWired : RouteNames::headphones;
}
} // namespace

std::vector<AudioDeviceList> listAudioDevices()
{
    // Declared before the manager so that JUCE stays initialised until the manager is destroyed.
    // This manager is separate from that of an open device.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioDeviceManager manager;
    std::vector<AudioDeviceList> lists;
    for (auto* type : manager.getAvailableDeviceTypes())
    {
        type->scanForDevices();
        lists.push_back({type->getTypeName().toStdString(), toStrings(type->getDeviceNames(true)),
                         toStrings(type->getDeviceNames(false))});
    }
    return lists;
}

struct JuceAudioDevice::State : juce::AudioIODeviceCallback
{
    // Has to stay ahead of the manager: members are destroyed in reverse order, and the manager
    // needs JUCE initialised to the end.
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::AudioDeviceManager manager;
    Options options;
    std::string error;
    std::string openName;

    bool recordCategory = true;
    bool inputEnabled = true;
    double preferredRate = 48000.0;
    double preferredDuration = 256.0 / 48000.0;
    bool active = false;
    bool initialised = false;
    StreamFormat inputFormat, outputFormat;
    std::vector<int32_t> channelMap;
    AudioRenderer* renderer = nullptr;
    AudioSessionObserver* observer = nullptr;

    // Main thread bookkeeping of `poll`.
    std::atomic<bool> attached{false};
    // Tells a stop asked for by detach from one the device made by itself; audioDeviceStopped
    // reads it.
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> stoppedUnexpectedly{false};
    bool interrupted = false;
    std::vector<std::string> knownDevices;
    std::vector<std::string> addedBackends;
    AudioRoute knownRoute;
    std::chrono::steady_clock::time_point lastScan{};

    // Audio thread: the slice being rendered.
    const float* const* sliceInputs = nullptr;
    int sliceInputCount = 0;
    // Where the current slice begins in the callback's buffers, in frames. The renderer's request
    // for input carries no offset, so renderInputSlice takes it from here.
    int sliceOffset = 0;
    // Runs on across stops and reopenings, since nothing sets it back.
    double sampleTime = 0.0;

    std::atomic<uint64_t> callbacks{0};
    std::atomic<uint64_t> slowCallbacks{0};
    std::atomic<double> worstSeconds{0.0};

    juce::AudioIODevice* device() const { return manager.getCurrentAudioDevice(); }

    // The devices of the current backend as its last scan found them.
    std::vector<std::string> deviceNames() const
    {
        // The prefixes keep a device's two directions apart, so that the loss of one of them
        // changes the list.
        std::vector<std::string> names;
        if (auto* type = manager.getCurrentDeviceTypeObject())
            for (bool input : {true, false})
                for (const auto& n : type->getDeviceNames(input))
                    names.push_back((input ? "in:" : "out:") + n.toStdString());
        return names;
    }

    std::vector<std::string> scanDevices()
    {
        if (auto* type = manager.getCurrentDeviceTypeObject()) type->scanForDevices();
        return deviceNames();
    }

    // Makes the asked backend alone, once: the manager scans the types it holds when it first lists them,
    // so holding only this one spares the scans of the others (a JACK scan opens a client of its own, an
    // ALSA scan probes every card). True when this call made it, and so the listing that follows scans it.
    bool addBackend()
    {
        // Asking again for a backend already added must not add a second copy of it to the
        // manager.
        if (std::ranges::find(addedBackends, options.backend) != addedBackends.end()) return false;
        std::unique_ptr<juce::AudioIODeviceType> type;
        if (options.backend == "JACK") type.reset(juce::AudioIODeviceType::createAudioIODeviceType_JACK());
        if (options.backend == "ALSA") type.reset(juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
        if (!type) return false;
        manager.addAudioDeviceType(std::move(type));
        addedBackends.push_back(options.backend);
        return addedBackends.size() == 1;
    }

    bool open()
    {
        const bool scannedOnListing = addBackend();
        manager.getAvailableDeviceTypes(); // a backend no one made: the manager makes them all
        // Switching the type opens its default device; the backend made alone is current already, and is
        // opened once, below, with the setup asked.
        auto* type = manager.getCurrentDeviceTypeObject();
        if (type == nullptr || type->getTypeName().toStdString() != options.backend)
        {
            manager.setCurrentAudioDeviceType(options.backend, false);
            type = manager.getCurrentDeviceTypeObject();
        }
        if (type == nullptr || type->getTypeName().toStdString() != options.backend)
        {
            error = "no " + options.backend + " backend";
            return false;
        }
        if (!scannedOnListing) type->scanForDevices();
        const auto outputs = type->getDeviceNames(false);
        const auto inputs = type->getDeviceNames(true);
        auto pick = [&](const juce::StringArray& names, bool input)
        {
            // A named device that lacks one direction gives an empty name for it, which leaves
            // that direction closed. It is an error only when both directions come out empty.
            if (!options.device.empty())
                return names.contains(options.device) ? juce::String(options.device) : juce::String();
            const int index = type->getDefaultDeviceIndex(input);
            // An index below zero falls back to the first device. On an empty list JUCE's
            // StringArray returns an empty string instead of failing.
            return names[std::max(index, 0)];
        };
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = pick(outputs, false);
        // Without the recording category or with the input bus disabled no input is opened, even
        // if the device has one.
        setup.inputDeviceName = recordCategory && inputEnabled ? pick(inputs, true) : juce::String();
        if (setup.outputDeviceName.isEmpty() && setup.inputDeviceName.isEmpty())
        {
            error = options.device.empty()
                        ? "no " + options.backend + " device"
                        : "no " + options.backend + " device named '" + options.device + "'";
            return false;
        }
        setup.sampleRate = preferredRate;
        setup.bufferSize = preferredFrames();
        setup.useDefaultInputChannels = false;
        setup.useDefaultOutputChannels = false;
        // Asks for the first eight inputs. The outputs follow the format set on the output side,
        // with at least two, so a mono format still opens a pair.
        setup.inputChannels.setRange(0, setup.inputDeviceName.isEmpty() ? 0 : 8, true);
        setup.outputChannels.setRange(0, int(std::max(outputFormat.channelsPerFrame, 2u)), true);
        // JUCE returns an empty string on success and the reason otherwise. The device is tested
        // as well, because an empty reason alone does not prove that one is open.
        const auto result = manager.setAudioDeviceSetup(setup, false);
        error = result.toStdString();
        if (!error.empty() || device() == nullptr)
        {
            if (error.empty()) error = "the device did not open";
            return false;
        }
        openName = device()->getName().toStdString();
        // Taken as the state that poll compares its later scans with, so that devices already
        // present are not reported as a change.
        knownDevices = deviceNames();
        knownRoute = route();
        lastScan = std::chrono::steady_clock::now();
        return true;
    }

    // A duration of 256/48000 s is 256 frames at 48000 Hz but 235 at 44100 Hz, so a new preferred
    // rate also changes the buffer size asked for.
    int preferredFrames() const { return std::max(16, int(std::lround(preferredDuration * preferredRate))); }

    // Whether opening the device again with the preferred rate and buffer size could change what it runs
    // at: not when it runs at them already, nor when it offers nothing else (a JACK server's rate and
    // period), so that the settings a start makes one after another do not each reopen it.
    bool reopenChanges() const
    {
        auto* d = device();
        if (d == nullptr || !d->isOpen()) return true;
        const double rate = d->getCurrentSampleRate();
        const int frames = d->getCurrentBufferSizeSamples();
        const auto rates = d->getAvailableSampleRates();
        const auto sizes = d->getAvailableBufferSizes();
        // With 44100 preferred on a device that offers 48000 alone, the rate holds: opening it
        // again would give 48000 once more.
        const bool rateHolds = rate == preferredRate || (rates.size() == 1 && rates[0] == rate);
        const bool sizeHolds = frames == preferredFrames() || (sizes.size() == 1 && sizes[0] == frames);
        return !(rateHolds && sizeHolds);
    }

    void close()
    {
        // Detaching first marks the stop as wanted; otherwise closing would look like a lost
        // device.
        detach();
        manager.closeAudioDevice();
        openName.clear();
    }

    bool attach()
    {
        if (device() == nullptr || !device()->isOpen()) return false;
        // Cleared before the callback is added, so that a stop from then on counts as unexpected
        // and an old one is not reported again.
        stopRequested = false;
        stoppedUnexpectedly = false;
        // The exchange makes a second attach harmless: the callback is added once. detach uses the
        // same flag the other way round.
        if (!attached.exchange(true)) manager.addAudioCallback(this);
        return device()->isPlaying();
    }

    void detach()
    {
        // Set before the removal, because the manager calls audioDeviceStopped while it removes
        // the callback.
        stopRequested = true;
        if (attached.exchange(false)) manager.removeAudioCallback(this);
    }

    int activeInputs() const
    {
        auto* d = device();
        return d != nullptr ? d->getActiveInputChannels().countNumberOfSetBits() : 0;
    }

    int activeOutputs() const
    {
        auto* d = device();
        return d != nullptr ? d->getActiveOutputChannels().countNumberOfSetBits() : 0;
    }

    AudioRoute route() const
    {
        AudioRoute r;
        auto* d = device();
        if (d == nullptr) return r;
        auto setup = manager.getAudioDeviceSetup();
        const std::string in = setup.inputDeviceName.toStdString(),
                          out = setup.outputDeviceName.toStdString();
        // A direction is part of the route only if the device has active channels in it; a name in
        // the setup is not enough.
        if (activeInputs() > 0) r.inputs.push_back({portType(options.backend, in, true), in});
        if (activeOutputs() > 0) r.outputs.push_back({portType(options.backend, out, false), out});
        return r;
    }

    void audioDeviceIOCallbackWithContext(const float* const* inputs, int inputCount, float* const* outputs,
                                          int outputCount, int frames,
                                          const juce::AudioIODeviceCallbackContext&) override
    {
        const auto started = std::chrono::steady_clock::now();
        sliceInputs = inputs;
        sliceInputCount = inputCount;
        // A callback of 10000 frames is rendered as 4096, 4096 and 1808, so the renderer is never
        // asked for more than maxSliceFrames at once.
        for (int offset = 0; offset < frames; offset += maxSliceFrames)
            renderSlice(outputs, outputCount, offset, std::min(maxSliceFrames, frames - offset));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++callbacks;
        auto* d = device();
        const double rate = d != nullptr ? d->getCurrentSampleRate() : 0.0;
        // Slow means that rendering took longer than the audio lasts: 256 frames at 48000 Hz last
        // about 5.3 ms. Without a known rate nothing is counted.
        if (rate > 0.0 && seconds > double(frames) / rate) ++slowCallbacks;
        // A separate load and store suffice as long as one thread at a time renders; other threads
        // just read the value.
        if (seconds > worstSeconds.load(std::memory_order_relaxed))
            worstSeconds.store(seconds, std::memory_order_relaxed);
    }

    void renderSlice(float* const* outputs, int outputCount, int offset, int frames)
    {
        AudioBufferList list;
        // Outputs beyond maxBuffers are not shown to the renderer and are silenced below.
        list.count = std::min(outputCount, AudioBufferList::maxBuffers);
        for (int c = 0; c < list.count; ++c)
            list.buffers[c] = {1, uint32_t(frames) * 4u, outputs[c] + offset};
        // Must be set before the render call, during which the renderer asks for its input.
        sliceOffset = offset;
        uint32_t flags = 0;
        if (renderer != nullptr) renderer->render(flags, {sampleTime, uint64_t(sampleTime)}, frames, list);
        for (int c = 0; c < outputCount; ++c)
        {
            // Whatever the renderer did not fill is silent.
            const int filled = renderer != nullptr && c < list.count ? int(list.buffers[c].byteSize / 4u) : 0;
            // The renderer tells by byteSize how much it wrote. If it leaves 400 bytes of a
            // 256-frame slice, 100 samples are kept and the other 156 cleared. The min keeps a
            // larger byteSize from starting the fill past the slice.
            std::fill(outputs[c] + offset + std::min(filled, frames), outputs[c] + offset + frames, 0.0f);
        }
        sampleTime += frames;
    }

    bool renderInputSlice(int frames, AudioBufferList& input) const
    {
        // The buffers are left untouched here, so the caller has to check the result before it
        // uses them.
        if (sliceInputs == nullptr || sliceInputCount == 0) return false;
        for (int b = 0; b < input.count; ++b)
        {
            // With a map of {-1, 0} the first buffer is silent and the second gets device input 0.
            // Buffers beyond the end of the map take the input of their own number, and a source
            // the device does not have gives silence.
            const int source = b < int(channelMap.size()) ? channelMap[size_t(b)] : b;
            auto& buffer = input.buffers[b];
            if (source >= 0 && source < sliceInputCount && sliceInputs[source] != nullptr)
                std::copy(sliceInputs[source] + sliceOffset, sliceInputs[source] + sliceOffset + frames,
                          buffer.data);
            else
                std::fill(buffer.data, buffer.data + frames, 0.0f);
            buffer.byteSize = uint32_t(frames) * 4u;
        }
        return true;
    }

    void audioDeviceAboutToStart(juce::AudioIODevice*) override {}

    void audioDeviceStopped() override
    {
        if (!stopRequested) stoppedUnexpectedly = true;
    }

    void audioDeviceError(const juce::String&) override { stoppedUnexpectedly = true; }
};

JuceAudioDevice::JuceAudioDevice(Options options) : state(std::make_unique<State>())
{
    state->options = std::move(options);
}

JuceAudioDevice::~JuceAudioDevice()
{
    state->close();
}

std::string JuceAudioDevice::lastError() const
{
    return state->error;
}

std::string JuceAudioDevice::deviceName() const
{
    return state->openName;
}

JuceAudioDevice::Statistics JuceAudioDevice::statistics() const
{
    return {state->callbacks.load(), state->slowCallbacks.load(), state->manager.getXRunCount(),
            state->worstSeconds.load()};
}

bool JuceAudioDevice::isInterrupted() const
{
    return state->interrupted;
}

void JuceAudioDevice::renderDeviceBuffer(const float* const* inputs, int inputCount, float* const* outputs,
                                         int outputCount, int frames)
{
    // Takes the same path as a device callback, so it also advances the sample time and the
    // statistics.
    state->audioDeviceIOCallbackWithContext(inputs, inputCount, outputs, outputCount, frames, {});
}

void JuceAudioDevice::poll()
{
    auto& s = *state;
    // The exchange consumes the flag, so one stop gives one notification. This part runs at each
    // poll, while the scan below is held to deviceScanInterval.
    if (s.attached && s.stoppedUnexpectedly.exchange(false))
    {
        s.detach();
        s.interrupted = true;
        if (s.observer != nullptr) s.observer->sessionInterrupted(interruptionBegan);
    }
    if (!s.active || std::chrono::steady_clock::now() - s.lastScan < deviceScanInterval) return;
    s.lastScan = std::chrono::steady_clock::now();
    const auto devices = s.scanDevices();
    // The output list decides whether the device is present; its name among the inputs does not
    // count.
    const bool listed = std::find(devices.begin(), devices.end(), "out:" + s.openName) != devices.end();
    // While the device is listed again the interruption ends: it is opened again first (a device
    // its server dropped cannot be reused), so that the audio layer can start it.
    bool resumed = false;
    if (s.interrupted && listed)
    {
        s.manager.closeAudioDevice();
        resumed = s.open();
        // If opening fails the interruption goes on, and a later scan that lists the device tries
        // again.
        s.interrupted = !resumed;
    }
    if (devices != s.knownDevices && s.observer != nullptr)
    {
        const bool usable = s.device() != nullptr && s.device()->isOpen() && listed;
        const auto previous = s.knownRoute;
        s.knownRoute = s.route();
        s.observer->sessionRouteChanged(usable ? newDeviceAvailable : oldDeviceUnavailable, previous);
    }
    s.knownDevices = devices;
    // Sent last, when the new route and device list are stored, as the observer may start the
    // device from within this call.
    if (resumed && s.observer != nullptr) s.observer->sessionInterrupted(interruptionEnded);
}

void JuceAudioDevice::setCategory(Category category, unsigned)
{
    // Stored for the next open; a device already running keeps its inputs until then.
    state->recordCategory = category == Category::playAndRecord;
}

void JuceAudioDevice::setPreferredSampleRate(double hz)
{
    // Zero, negative and unchanged rates are ignored. Before activation the value is just kept for
    // open; afterwards it reopens the device if that can make a difference.
    if (hz <= 0.0 || hz == state->preferredRate) return;
    state->preferredRate = hz;
    if (state->active && state->reopenChanges()) setActive(true);
}

void JuceAudioDevice::setPreferredIOBufferDuration(double seconds)
{
    if (seconds <= 0.0 || seconds == state->preferredDuration) return;
    state->preferredDuration = seconds;
    if (state->active && state->reopenChanges()) setActive(true);
}

bool JuceAudioDevice::setActive(bool active)
{
    auto& s = *state;
    if (!active)
    {
        s.close();
        s.active = false;
        return true;
    }
    // Remembered because detach clears it: a running renderer goes on after the reopening, and a
    // stopped one stays stopped. If the open fails nothing is attached.
    const bool wasAttached = s.attached;
    s.detach();
    s.active = s.open();
    if (s.active && wasAttached) s.attach();
    return s.active;
}

double JuceAudioDevice::sampleRate() const
{
    auto* d = state->device();
    // With no device open the preferred rate stands in, so callers get a usable figure before
    // activation; ioBufferDuration does the same.
    return d != nullptr ? d->getCurrentSampleRate() : state->preferredRate;
}

double JuceAudioDevice::ioBufferDuration() const
{
    auto* d = state->device();
    if (d == nullptr || d->getCurrentSampleRate() <= 0.0) return state->preferredDuration;
    return d->getCurrentBufferSizeSamples() / d->getCurrentSampleRate();
}

int JuceAudioDevice::inputChannelCount() const
{
    return state->activeInputs();
}

AudioRoute JuceAudioDevice::currentRoute() const
{
    return state->route();
}

void JuceAudioDevice::setObserver(AudioSessionObserver* observer)
{
    state->observer = observer;
}

void JuceAudioDevice::enableIO(Bus bus, bool enabled)
{
    // Takes effect at the next open. Calls for another bus change nothing.
    if (bus == inputBus) state->inputEnabled = enabled;
}

void JuceAudioDevice::setInputSideFormat(const StreamFormat& format)
{
    state->inputFormat = format;
}

void JuceAudioDevice::setOutputSideFormat(const StreamFormat& format)
{
    state->outputFormat = format;
}

StreamFormat JuceAudioDevice::inputSideFormat() const
{
    return state->inputFormat;
}

StreamFormat JuceAudioDevice::outputSideFormat() const
{
    return state->outputFormat;
}

StreamFormat JuceAudioDevice::hardwareOutputFormat() const
{
    return StreamFormat::floatNonInterleaved(sampleRate(), state->activeOutputs());
}

void JuceAudioDevice::setRenderer(AudioRenderer* renderer)
{
    // Only while no callback runs.
    const bool wasAttached = state->attached;
    state->detach();
    // The pointer is not owned, so the renderer must outlive its use here or be replaced by null
    // first.
    state->renderer = renderer;
    if (wasAttached) state->attach();
}

bool JuceAudioDevice::initialize()
{
    state->initialised = true;
    return state->device() != nullptr;
}

bool JuceAudioDevice::isInitialized() const
{
    return state->initialised;
}

void JuceAudioDevice::uninitialize()
{
    state->initialised = false;
}

bool JuceAudioDevice::start()
{
    return state->attach();
}

bool JuceAudioDevice::stop()
{
    state->detach();
    return true;
}

bool JuceAudioDevice::renderInput(const RenderTimeStamp&, int frames, AudioBufferList& input)
{
    // Meant to be called from within the renderer's render call, while the slice's input pointers
    // are valid. The frames asked for must not exceed those of the slice.
    return state->renderInputSlice(frames, input);
}

void JuceAudioDevice::setInputChannelMap(const int32_t* map, int count)
{
    // Only while no callback runs: the map is read by the audio thread.
    const bool wasAttached = state->attached;
    state->detach();
    // Copied, so the caller's array may go afterwards. A count of zero empties the map, and each
    // buffer then takes the input of its own number.
    state->channelMap.assign(map, map + count);
    if (wasAttached) state->attach();
}

bool JuceAudioDevice::cpuLoad(float& load) const
{
    load = float(state->manager.getCpuUsage());
    return true;
}

bool JuceAudioDevice::maxCpuLoad(float& load) const
{
    return cpuLoad(load);
}

} // namespace Platform
