/*
 * Connects the platform's audio session and I/O unit to a delegate that does the actual
 * processing. On the audio thread, render fetches input from Audiobus or the hardware, lets the
 * adapter cut it into steps that pass through filter, gain and delegate, and copies the result to
 * the device. Notifications from the app, the session and the unit change flags such as
 * inForeground and interAppConnected, from which updateRunState decides whether audio runs. Route
 * and rate changes go through applyStreamFormats, which keeps the unit's formats, the input
 * buffers and Audiobus in step.
 */
#include "dsp/engine/io/AudioIO.h"

#include "dsp/engine/io/AudiobusIOBase.h"
#include "dsp/engine/io/DeviceClass.h"
#include "platform/base/Notifications.h"
#include "platform/services/RouteNames.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
using Platform::AudioSession;
namespace RouteNames = Platform::RouteNames;

constexpr int maxFrames = AudioIOBase::maxFramesPerCall;
constexpr int bytesPerSample = int(sizeof(float));

std::string firstPortType(const std::vector<Platform::AudioPort>& ports)
{
    return ports.empty() ? RouteNames::none : ports.front().portType;
}

void copySamples(float* dst, const float* src, int frames)
{
    // A negative count would become a huge size_t in the cast, so it is filtered out first.
    if (frames > 0) std::memcpy(dst, src, size_t(frames) * sizeof(float));
}
} // namespace

AudioIO::AudioIO(int inputs, int outputs, bool mixWithOthersOption, Platform::AudioSession& audioSession,
                 Platform::AudioIOUnit& ioUnit, Platform::AppLifecycle& lifecycle)
    : session(audioSession), unit(ioUnit), app(lifecycle), self(std::make_shared<AudioIO*>(this)),
      mixWithOthers(mixWithOthersOption), inputCount(std::clamp(inputs, 0, maxInputs)),
      outputCount(std::clamp(outputs, 0, maxOutputs))
{
    adapter.setInputChannelCount(inputCount);
    adapter.setOutputChannelCount(outputCount);
    adapter.prepare(4);
    adapter.setMaxFrames(maxFrames);
    adapter.reset();

    // Buffers exist for the full channel capacity at maxFrames each, so the audio thread never has
    // to allocate, and the pointers stay valid because the vectors keep their size.
    for (size_t i = 0; i < inputChannels.size(); ++i)
    {
        inputChannels[i].assign(maxFrames, 0.0f);
        inputPointers[i] = inputChannels[i].data();
    }
    for (size_t i = 0; i < outputChannels.size(); ++i)
    {
        outputChannels[i].assign(maxFrames, 0.0f);
        outputPointers[i] = outputChannels[i].data();
    }
    for (auto& stage : gainStages)
    {
        stage.markPrepared();
        stage.setReleaseTime(1.0f);
        stage.setBlockSize(maxFrames);
        stage.setSampleRate(float(rate));
    }
    const int preset = QN::ZRB::TK::inputFilterPresetForDeviceClass(QN::ZRB::TK::deviceClassFromMachine());
    for (auto& filter : inputFilters)
    {
        filter.setSampleRate(float(rate));
        filter.loadPreset(preset);
    }

    // Entry i names the hardware input that feeds input i; it starts as the identity, {0, 1} for
    // two inputs.
    channelMap.resize(size_t(inputCount));
    for (int i = 0; i < inputCount; ++i)
        channelMap[size_t(i)] = i;
    inForeground = !app.isInBackground();

    setSampleRate(float(rate));
    setupSession();
    if (inputCount > 0) requestRecordPermission();
    // The unit receives this object as its renderer here, so buffers, gain stages and filters have
    // to be complete by now.
    setupGraph();

    unit.setListener(this);
    app.setObserver(this);
}

AudioIO::~AudioIO()
{
    // Expires the weak references held by queued main-thread work, so a closure that runs later
    // finds no owner and does nothing. The observers go next, so that no notification starts audio
    // again during the teardown.
    self.reset();
    app.setObserver(nullptr);
    session.setObserver(nullptr);
    unit.setListener(nullptr);
    stop();
    unit.uninitialize();
    unit.setRenderer(nullptr);
    graphCreated = false;
    log("AudioIO Close");
}

// ---- set-up -------------------------------------------------------------------------------------

void AudioIO::setupSession()
{
    const bool records = inputCount > 0;
    unsigned options = records ? AudioSession::defaultToSpeaker : 0u;
    if (mixWithOthers) options |= AudioSession::mixWithOthers;
    session.setCategory(records ? AudioSession::Category::playAndRecord : AudioSession::Category::playback,
                        options);
    if (records) session.setMeasurementMode(true);
    session.setPreferredSampleRate(rate);
    // The session takes a duration, not a frame count: 256 frames at 48000 Hz are about 5.33 ms.
    session.setPreferredIOBufferDuration(double(desiredBufferFrames) / rate);
    session.setObserver(nullptr);
    session.setObserver(this);
    session.setActive(true);
    sessionActive = true;
    // The preferred duration is only a request, so the size really granted is read back once the
    // session is active.
    checkBufferSize();
    log("AVAudioSession Initialized");
}

void AudioIO::deactivateSession()
{
    // Detached first, so that nothing the deactivation raises comes back here; setupSession
    // attaches the observer again.
    session.setObserver(nullptr);
    session.setActive(false);
    sessionActive = false;
    log("AVAudioSession Deinitialized");
}

bool AudioIO::setupGraph()
{
    // Set whatever initialize returns, because updateRunState initialises the unit again when it
    // finds it uninitialised.
    graphCreated = true;
    unit.enableIO(Platform::AudioIOUnit::inputBus, inputCount > 0);
    unit.enableIO(Platform::AudioIOUnit::outputBus, true);
    applyStreamFormats();
    unit.setMaximumFramesPerSlice(maxFrames);
    unit.setRenderer(this);
    const bool initialised = unit.initialize();
    log("AudioIO Open");
    return initialised;
}

void AudioIO::requestRecordPermission()
{
    // The answer can arrive after this object is gone, so the callback holds only a weak
    // reference, and the alert is passed on to the main thread.
    std::weak_ptr<AudioIO*> alive = self;
    session.requestRecordPermission(
        [alive](bool granted)
        {
            auto owner = alive.lock();
            if (granted || !owner) return;
            (*owner)->onMainThread(
                [](AudioIO& audio)
                {
                    audio.app.presentAlert(audio.app.displayName() + " Cannot Access the Audio Input",
                                           "Turn on Microphone in Privacy Settings to Allow Audio Input",
                                           "Close");
                });
        });
}

void AudioIO::applyStreamFormats()
{
    const int sessionChannels = session.inputChannelCount();
    // Kept in a member so that the audio thread can compare channel counts without asking the
    // session.
    sessionInputChannels = sessionChannels;
    // A session with one channel still gets a two-channel input format, and one with more than
    // maxInputs is cut to that; without inputs the count is 0.
    const int channels = inputCount > 0 ? std::min(std::max(sessionChannels, 2), maxInputs) : 0;
    // Formats carry the rate in single precision.
    const double formatRate = double(float(rate));
    const auto inputSide = Platform::StreamFormat::floatNonInterleaved(formatRate, channels);
    const auto outputSide = Platform::StreamFormat::floatNonInterleaved(formatRate, outputCount);
    unit.setInputSideFormat(inputSide);
    unit.setOutputSideFormat(outputSide);
    rebuildInputBufferList(inputCount > 0 ? inputSide : outputSide);
    if (audiobus != nullptr)
    {
        audiobusFormat = outputSide;
        audiobus->setClientFormat(audiobusFormat);
    }
}

void AudioIO::rebuildInputBufferList(const Platform::StreamFormat& format)
{
    // The render callback reads inputList, so the unit is halted while the list is replaced.
    // Calling the unit directly leaves `running` alone, which is why the old state can be restored
    // below.
    const bool wasRunning = running;
    if (running) unit.stop();
    inputList.reset();
    try
    {
        // Filled aside and moved in last, so a failed allocation leaves inputList null rather than
        // half built. The buffer entries point into the list's own storage, which moves along with
        // the unique_ptr.
        auto list = std::make_unique<InputBufferList>();
        const int channels = std::min(int(format.channelsPerFrame), Platform::AudioBufferList::maxBuffers);
        list->storage.assign(size_t(channels), std::vector<float>(maxFrames, 0.0f));
        list->list.count = channels;
        for (int c = 0; c < channels; ++c)
            list->list.buffers[c] = {1, uint32_t(maxFrames * bytesPerSample),
                                     list->storage[size_t(c)].data()};
        inputList = std::move(list);
    }
    catch (const std::bad_alloc&)
    {
        // No list: no input is rendered.
    }
    if (wasRunning) unit.start();
}

// ---- rate, buffer size, blocks ------------------------------------------------------------------

void AudioIO::setSampleRate(float hz)
{
    // Has to come first, since applyStreamFormats builds both formats from it.
    rate = hz;
    applyStreamFormats();
    session.setPreferredSampleRate(rate);
    for (auto& stage : gainStages)
        stage.setSampleRate(hz);
    for (auto& filter : inputFilters)
        filter.setSampleRate(hz);
}

void AudioIO::setBufferSize(int frames)
{
    // stop() clears `running`, so applyStreamFormats below does not restart the unit early; the
    // final start() depends on this copy.
    const bool wasRunning = running;
    if (running) stop();
    currentBufferFrames = desiredBufferFrames = frames;
    // Falls back to the requested rate while the session reports none, which keeps the division
    // from using zero.
    const double sessionRate = session.sampleRate() > 0.0 ? session.sampleRate() : rate;
    const double duration = double(frames) / sessionRate;
    session.setPreferredIOBufferDuration(duration);
    log("AudioIO Setup, Setting BufferSize To: %2.f", duration);
    log("AudioIO Setup, BufferSize set FAILED, Current BufferSize: %2.f", session.ioBufferDuration());
    checkBufferSize();
    refreshRoute(false);
    applyStreamFormats();
    if (wasRunning) start();
}

void AudioIO::checkBufferSize()
{
    // Rounds up because a duration in seconds rarely gives a whole number: 0.005333 s at 48000 Hz
    // is 255.98, meaning 256 frames.
    const int actual = int(std::ceil(session.ioBufferDuration() * session.sampleRate()));
    // Both must match: after a spell at another size, a return to the desired one still has to
    // reach the delegate and the gain stages.
    if (actual == desiredBufferFrames && actual == currentBufferFrames) return;
    log("AudioIO BufferSize Mismatch, desired: %2.f, current: %2.f ", double(desiredBufferFrames),
        double(actual));
    currentBufferFrames = actual;
    if (delegate != nullptr) delegate->bufferSizeChanged(*this);
    for (auto& stage : gainStages)
        stage.setBlockSize(blockSize());
}

void AudioIO::setProcessingBlockSize(int frames)
{
    // Changes only the step in which the adapter calls processStep; the device's own buffer size
    // is left alone.
    adapter.setBlockSize(frames);
    adapter.setMaxFrames(maxFrames);
    adapter.reset();
}

// ---- run state ----------------------------------------------------------------------------------

bool AudioIO::start()
{
    // The result tells whether this call started the unit, so calling it while audio already runs
    // returns false.
    bool started = false;
    if (!running)
    {
        // Running only when the device really started.
        started = unit.start();
        running = started;
    }
    log("AudioIO Play");
    return started;
}

bool AudioIO::stop()
{
    const bool stopped = unit.stop();
    // Cleared even if the unit reports a failure, so that a later start() tries again.
    running = false;
    log("AudioIO Stop");
    return stopped;
}

void AudioIO::unmuteInput()
{
    // Hardware input is replaced by silence until this has been called, and refreshRoute withdraws
    // it whenever it accepts a route.
    if (inputUnmuted) return;
    inputUnmuted = true;
    log("User unmuted");
}

void AudioIO::updateRunState()
{
    // There are three outcomes: a foreground or inter-app connected app runs; a background app
    // with neither background audio nor Audiobus stops and gives up its session; any other
    // background app is left as it is.
    if (interAppConnected || inForeground)
    {
        if (!sessionActive)
        {
            // The session comes before the formats, because they depend on the channel count it
            // reports.
            setupSession();
            applyStreamFormats();
            notifyRouteChanged();
        }
        if (graphCreated)
        {
            if (!unit.isInitialized()) unit.initialize();
            start();
        }
    }
    else if (!backgroundAudio && !isAudiobusConnected())
    {
        stop();
        deactivateSession();
    }
}

void AudioIO::appDidEnterBackground()
{
    // updateRunState decides from this flag, so it is set before the call.
    inForeground = false;
    updateRunState();
    if (delegate != nullptr) delegate->didEnterBackground();
    log("App Gone In Background");
}

void AudioIO::appWillEnterForeground()
{
    inForeground = true;
    updateRunState();
    refreshHostTransportState();
    if (delegate != nullptr) delegate->willEnterForeground();
    log("App Gone In Foreground");
}

void AudioIO::sessionInterrupted(int type)
{
    if (type == AudioSession::interruptionBegan)
    {
        // The delegate hears of the interruption while the unit has not been stopped yet.
        if (delegate != nullptr) delegate->interruptionBegan();
        stop();
        log("AVAudioSession Interruption Began");
    }
    else if (type == AudioSession::interruptionEnded)
    {
        start();
        session.setActive(true);
        sessionActive = true;
        log("AVAudioSession Interruption Ended");
    }
}

void AudioIO::unitPropertyChanged(Platform::AudioIOUnitListener::Property property)
{
    if (property == Platform::AudioIOUnitListener::hostTransportState)
    {
        refreshHostTransportState();
        onMainThread(
            [](AudioIO& audio)
            { audio.app.postNotification(Platform::Notifications::AudioIO::transportStateChanged); });
    }
    else if (property == Platform::AudioIOUnitListener::interAppConnected)
    {
        const bool connected = unit.isInterAppConnected();
        // Only a real change restarts the unit, with the formats applied while it is stopped; the
        // delegate and the notification below follow in either case.
        if (connected != interAppConnected)
        {
            interAppConnected = connected;
            stop();
            applyStreamFormats();
            updateRunState();
            if (connected) fetchHostCallbacks();
        }
        if (delegate != nullptr) delegate->interAppConnectionChanged(connected);
        onMainThread(
            [](AudioIO& audio)
            { audio.app.postNotification(Platform::Notifications::AudioIO::transportStateChanged); });
    }
}

// ---- routes -------------------------------------------------------------------------------------

std::string AudioIO::inputRouteName() const
{
    return firstPortType(session.currentRoute().inputs);
}

std::string AudioIO::outputRouteName() const
{
    return firstPortType(session.currentRoute().outputs);
}

void AudioIO::notifyRouteChanged()
{
    if (delegate != nullptr) delegate->routeChanged(*this);
}

void AudioIO::notifyAudiobusChanged()
{
    if (delegate != nullptr) delegate->audiobusConnectionChanged();
}

std::optional<Platform::AudioPort> AudioIO::currentInputPort()
{
    const auto route = session.currentRoute();
    currentPort = route.inputs.empty() ? std::nullopt : std::optional(route.inputs.front());
    return currentPort;
}

void AudioIO::sessionRouteChanged(int reason, const Platform::AudioRoute& previous)
{
    // Recorded for every reason, even those the filter below ignores.
    previousPort = previous.inputs.empty() ? std::nullopt : std::optional(previous.inputs.front());
    if (reason != AudioSession::newDeviceAvailable && reason != AudioSession::oldDeviceUnavailable &&
        reason != AudioSession::categoryChange)
        return;
    std::weak_ptr<AudioIO*> alive = self;
    // The previous route is captured by value, since the reference need not outlive this callback.
    app.runOnMainThread(
        [alive, previous]
        {
            if (auto owner = alive.lock()) (*owner)->handleRouteChange(previous);
        });
}

void AudioIO::handleRouteChange(const Platform::AudioRoute& previous)
{
    log("AudioRoute Changed, previous route %s", previous.description().c_str());
    inputRoute = inputRouteName();
    outputRoute = outputRouteName();
    wiredMicrophone = inputRoute == RouteNames::microphoneWired;
    // Checks the present map against the new device's channel count; an entry of 3 becomes 0 on a
    // two-channel device.
    setInputChannelMap(channelMap.data());
    applyStreamFormats();
    notifyRouteChanged();
    log("AudioRoute Changed, current Input route %s", inputRoute.c_str());
    log("AudioRoute Changed, current Output route %s", outputRoute.c_str());
}

bool AudioIO::refreshRoute(bool forced)
{
    const std::string in = inputRouteName();
    const std::string out = outputRouteName();
    const bool changed = in != inputRoute || out != outputRoute;
    // An unchanged route counts only when forced, and then the delegate gets routeConfirmed
    // instead of routeChanged and the formats stay.
    if (!changed && !forced) return false;
    inputRoute = in;
    outputRoute = out;
    inputUnmuted = false;
    wiredMicrophone = inputRoute == RouteNames::microphoneWired;
    log("AudioRoute Input changed to <%s> (forced %d)", inputRoute.c_str(), int(forced));
    log("AudioRoute Output changed to <%s> (forced %d)", outputRoute.c_str(), int(forced));
    if (changed)
    {
        applyStreamFormats();
        notifyRouteChanged();
    }
    else if (delegate != nullptr)
    {
        delegate->routeConfirmed();
    }
    return true;
}

// ---- channels, gains, meters --------------------------------------------------------------------

void AudioIO::selectInputChannel(int channel)
{
    // Without inputs the map is empty and has no entry 0 to write.
    if (channelMap.empty()) return;
    channelMap[0] = channel;
    setInputChannelMap(channelMap.data());
}

// `map` must hold inputCount entries. Passing channelMap's own data is allowed and just validates
// it again, which is why the copy is skipped then. Replaced entries are stored, so they stay 0
// until another selection is made.
void AudioIO::setInputChannelMap(const int* map)
{
    if (map != channelMap.data()) std::copy(map, map + inputCount, channelMap.begin());
    const int hardwareChannels = session.inputChannelCount();
    // Entries the hardware cannot serve, negative ones included, read hardware input 0.
    for (auto& entry : channelMap)
        if (entry < 0 || entry >= hardwareChannels) entry = 0;
    if (inputCount != 0 && inputCount != 2 && hardwareChannels >= inputCount)
        unit.setInputChannelMap(channelMap.data(), inputCount);
}

// `channel` is a hardware input, so every input mapped to it gets the gain. 20 dB gives a factor
// of 10 and −20 dB a factor of 0.1.
void AudioIO::setInputGainDb(int channel, float dB)
{
    const float gain = std::pow(10.0f, dB / 20.0f);
    for (int i = 0; i < inputCount; ++i)
        if (channelMap[size_t(i)] == channel) gainStages[size_t(i)].gain = gain;
}

// Reports the first input mapped to this hardware channel, or 0 when none is.
float AudioIO::inputLevel(int channel) const
{
    for (int i = 0; i < inputCount; ++i)
        if (channelMap[size_t(i)] == channel) return gainStages[size_t(i)].peak;
    return 0.0f;
}

// ---- queries ------------------------------------------------------------------------------------

void AudioIO::setAudiobus(AudiobusIOBase* object)
{
    audiobus = object;
    if (audiobus != nullptr)
    {
        // Handed over at once, because applyStreamFormats informs Audiobus only when formats are
        // applied next.
        audiobusFormat = unit.outputSideFormat();
        audiobus->setClientFormat(audiobusFormat);
    }
}

bool AudioIO::isInterAppConnected() const
{
    // Audiobus takes precedence here, whereas updateRunState looks at the plain flag.
    return !isAudiobusConnected() && interAppConnected;
}

bool AudioIO::isAudiobusConnected() const
{
    return audiobus != nullptr && audiobus->isConnected();
}

float AudioIO::hostCurrentTime() const
{
    const double sessionRate = session.sampleRate();
    // Sample 96000 at 48000 Hz gives 2 seconds; 0 also stands for an unknown position or rate.
    return hostSample > 0.0 && sessionRate > 0.0 ? float(hostSample / sessionRate) : 0.0f;
}

float AudioIO::actualSampleRate() const
{
    return float(unit.hardwareOutputFormat().sampleRate);
}

float AudioIO::cpuLoad() const
{
    float load = 0.0f;
    return graphCreated && unit.cpuLoad(load) ? load : 0.0f;
}

float AudioIO::maxCpuLoad() const
{
    float load = 0.0f;
    return graphCreated && unit.maxCpuLoad(load) ? load : 0.0f;
}

std::string AudioIO::logText() const
{
    std::lock_guard<std::mutex> lock(logMutex);
    return logStream;
}

void AudioIO::log(const char* format, ...)
{
    // Longer messages are cut to 511 characters. Formatting happens before the lock, which covers
    // only the append.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(logMutex);
    logStream += line;
    logStream += '\n';
}

// `work` is a plain function pointer, so it cannot capture anything and receives the object only
// if that still exists when the main thread gets to it.
void AudioIO::onMainThread(void (*work)(AudioIO&))
{
    std::weak_ptr<AudioIO*> alive = self;
    app.runOnMainThread(
        [alive, work]
        {
            if (auto owner = alive.lock()) work(**owner);
        });
}

// ---- audio thread -------------------------------------------------------------------------------

int AudioIO::render(uint32_t&, const Platform::RenderTimeStamp& stamp, int frames,
                    Platform::AudioBufferList& output)
{
    // The channel buffers hold maxFrames samples, so a larger request must not get through.
    frames = std::clamp(frames, 0, maxFrames);
    // May lower `frames`, and everything after it uses the lowered count.
    renderInputChannels(stamp, frames);
    if (delegate == nullptr)
    {
        for (int b = 0; b < output.count; ++b)
            std::fill(output.buffers[b].data,
                      output.buffers[b].data + output.buffers[b].byteSize / bytesPerSample, 0.0f);
        return 0;
    }
    timeStamp = {stamp.sampleTime, stamp.hostTime};
    // Samples that nobody writes in this call then come out as silence rather than as the last
    // block.
    for (int c = 0; c < outputCount; ++c)
        std::fill(outputPointers[size_t(c)], outputPointers[size_t(c)] + frames, 0.0f);
    adapter.process(this, &AudioIO::processStep, inputPointers.data(), outputPointers.data(), frames);
    copyOutputs(output, frames);
    return 0;
}

void AudioIO::renderInputChannels(const Platform::RenderTimeStamp& stamp, int& frames)
{
    const uint32_t bytes = uint32_t(frames * bytesPerSample);
    int fresh = 0; // channels 0 .. fresh - 1 got new samples, unless `mapped` says otherwise
    std::array<bool, maxInputs> mapped{};
    if (audiobus != nullptr && audiobus->isReceiverConnected())
    {
        // Another app feeds the rig: its two channels become the first inputs.
        AudioTimeStamp received{stamp.sampleTime, stamp.hostTime};
        fresh = std::min(inputCount, maxOutputs);
        if (fresh > 0) audiobus->receive(inputPointers.data(), fresh, frames, &received);
    }
    else if (inputCount > 0 && inputList)
    {
        auto& list = inputList->list;
        for (int b = 0; b < list.count; ++b)
            list.buffers[b].byteSize = bytes;
        const bool rendered = unit.renderInput(stamp, frames, list);
        // The unit may deliver less than asked: 1024 bytes back from a request for 512 frames
        // lowers the count to 256.
        if (list.count > 0 && list.buffers[0].byteSize != bytes)
            frames = std::min(int(list.buffers[0].byteSize) / bytesPerSample, frames);
        // Input is rendered even while muted; only the copy is withheld, and the fill at the end
        // supplies zeros.
        if (rendered && inputUnmuted)
        {
            const int hardwareChannels = sessionInputChannels;
            // With fewer hardware channels than inputs the map is applied here: one microphone and
            // the map {0, 0} feed both inputs. Otherwise the buffers are taken in order.
            if (hardwareChannels < inputCount)
            {
                for (int i = 0; i < inputCount; ++i)
                {
                    const int source = channelMap[size_t(i)];
                    // An input skipped here stays unmarked and is therefore silenced below.
                    if (source < 0 || source >= hardwareChannels || source >= list.count) continue;
                    copySamples(inputPointers[size_t(i)], list.buffers[source].data, frames);
                    mapped[size_t(i)] = true;
                }
            }
            else
            {
                fresh = std::min(list.count, inputCount);
                for (int i = 0; i < fresh; ++i)
                    copySamples(inputPointers[size_t(i)], list.buffers[i].data, frames);
            }
        }
    }
    for (int i = 0; i < inputCount; ++i)
        if (i >= fresh && !mapped[size_t(i)])
            std::fill(inputPointers[size_t(i)], inputPointers[size_t(i)] + frames, 0.0f);
}

void AudioIO::processStep(float* const* inputs, float* const* outputs, int n)
{
    if (inputCount > 0)
    {
        // The filter is meant for the wired microphone route alone, and it runs in place ahead of
        // the gain.
        const bool filtered = inputFilterEnabled && wiredMicrophone;
        for (int i = 0; i < inputCount; ++i)
        {
            if (filtered) inputFilters[size_t(i)].process(inputs[i], inputs[i], n);
            gainStages[size_t(i)].process(inputs[i], inputs[i], n);
        }
    }
    // No null check is needed, as render returns before the adapter runs when there is no
    // delegate. All steps of one render call get the stamp set there.
    delegate->process(inputs, outputs, inputCount, outputCount, n, &timeStamp);
}

void AudioIO::copyOutputs(Platform::AudioBufferList& output, int frames) const
{
    const int channels = std::min(output.count, outputCount);
    for (int b = 0; b < channels; ++b)
    {
        auto& buffer = output.buffers[b];
        uint32_t bytes = std::min(buffer.byteSize, uint32_t(frames * bytesPerSample));
        // Keeps the output no longer than the input side's buffer, whose size shrinks when the
        // unit delivers fewer frames.
        if (inputList && b < inputList->list.count)
            bytes = std::min(bytes, inputList->list.buffers[b].byteSize);
        std::memcpy(buffer.data, outputPointers[size_t(b)], bytes);
        // Tells the device how many bytes are valid; buffers beyond outputCount are not touched.
        buffer.byteSize = bytes;
    }
}
