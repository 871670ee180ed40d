/*
 * Connects the audio layer to the rig: it owns the parts and the section models, passes settings
 * on to them and renders each callback in process. There, either the rig path (demo player, model
 * chain, feedback suppression) or a DAW source fills the outputs, then song and click are added
 * and the output meters apply the volume. Control methods change the chain under engineLock, which
 * the audio thread merely tries to take, giving a silent block when it is held. Each section has a
 * running model and a pending one; swapLock keeps them in place while both are visited.
 */
#include "dsp/engine/DspBridge.h"

#include "dsp/blocks/units/NonFinite.h"
#include "platform/base/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr int channelsIn = 8;
constexpr int channelsOut = 2;

// Maps 0..1 to -20..+20 dB, with 0.5 at 0 dB.
float levelToDb(float level)
{
    return level * 40.0f - 20.0f;
}
} // namespace

DspBridge::DspBridge(std::unique_ptr<AudioIOBase> audioLayer, RigParts::Set engineParts,
                     ModelFactorySet modelFactories)
    : audio(std::move(audioLayer)), parts(std::move(engineParts)), factories(std::move(modelFactories))
{
    for (int i = 0; i < RigSection::count; ++i)
    {
        models[size_t(i)].store(nullptr, std::memory_order_relaxed);
        pendingModels[size_t(i)].store(nullptr, std::memory_order_relaxed);
        // The flag is stored last and with release, so a thread that reads it with acquire also
        // sees both empty slots.
        swapFlags[size_t(i)].store(swapIdle, std::memory_order_release);
    }

    audio->setInputFilterEnabled(true);
    audio->setDelegate(this);
    audio->setSampleRate(44100.0f);
    audio->setBufferSize(256);

    if (parts.pitchEngine) parts.pitchEngine->initialise();
    if (parts.precisionTuner) parts.precisionTuner->initialise();
    for (auto& meter : outputMeters)
    {
        meter.markPrepared();
        meter.setReleaseTime(1.0f);
        meter.gain = 1.0f;
    }
    if (parts.studioMetronome)
    {
        parts.studioMetronome->setEnabled(false);
        parts.studioMetronome->setAudible(false);
    }

    // Sized once for the largest block, so a block-size change never moves a buffer the audio thread uses.
    for (std::vector<float>* buffer :
         {&chainBuffer, &rightBuffers[0], &rightBuffers[1], &stereoBuffers[0], &stereoBuffers[1],
          &songBuffers[0], &songBuffers[1], &studioClickBuffer, &toolClickBuffer})
        buffer->assign(size_t(AudioIOBase::maxFramesPerCall), 0.0f);
    // The rate and block size are read back from the audio layer, which may not have granted what
    // was requested above.
    setSampleRate(float(audio->sampleRate()));
    setMaxBlockSize(audio->blockSize());
    Platform::diagnostic("rig engine: %g Hz", double(audio->sampleRate()));
}

DspBridge::~DspBridge()
{
    if (parts.pitchEngine) parts.pitchEngine->release();
    if (parts.precisionTuner) parts.precisionTuner->release();
    for (auto* part : {calibrationPart.get(), feedbackKillerPart.get()})
        if (part) part->release();
    // Models left in the sections are released here rather than leaked.
    for (int i = 0; i < RigSection::count; ++i)
        for (auto* slot : {&models[size_t(i)], &pendingModels[size_t(i)]})
            if (Models::ModelBase* model = slot->exchange(nullptr))
            {
                model->releaseResources();
                model->destroyKernel();
                delete model;
            }
    audio->setDelegate(nullptr);
}

// Adopts the session's rate when it is finite, positive and different from the current one;
// otherwise the rate stays. The audio layer is switched before the parts. Null just detaches.
void DspBridge::setDelegate(DspBridgeDelegate* newDelegate)
{
    delegate = newDelegate;
    if (!delegate) return;
    const double sessionRate = delegate->sessionSampleRate();
    if (std::isfinite(sessionRate) && sessionRate > 0.0 && float(sessionRate) != sampleRate)
    {
        audio->setSampleRate(float(sessionRate));
        setSampleRate(float(sessionRate));
    }
}

// Null sends process back to the rig's own path.
void DspBridge::setDawSource(DspBridgeDawSource* source)
{
    dawSource = source;
}

void DspBridge::start()
{
    audio->unmuteInput();
    audio->start();
}

// Calls `call` on every present part of a list.
template <typename Part, typename Call> void forEachPresent(std::initializer_list<Part*> list, Call call)
{
    for (Part* part : list)
        if (part) call(*part);
}

// Three calls, because one initializer list holds pointers of a single type.
template <typename Call> void DspBridge::forEachTimedPart(Call call)
{
    forEachPresent({parts.songPlayer.get(), parts.demoPlayer.get(), parts.validatorPlayer.get()}, call);
    forEachPresent({parts.studioMetronome.get(), parts.toolMetronome.get()}, call);
    forEachPresent({parts.looper.get()}, call);
}

// Visits the pending model as well as the running one, so a model that is swapped in later already
// has the current settings. The callers here hold engineLock first and take swapLock inside it;
// the reverse order elsewhere could deadlock.
template <typename Call> void DspBridge::forEachSectionModel(Call call)
{
    // With the swap lock held no flagged swap moves a model between the two slots.
    Platform::EngineLock::Scope holdSwaps(swapLock);
    for (int i = 0; i < RigSection::count; ++i)
        for (Models::ModelBase* model :
             {current(i), pendingModels[size_t(i)].load(std::memory_order_acquire)})
            if (model) call(*model);
}

void DspBridge::setSampleRate(float hz)
{
    sampleRate = hz;
    forEachPresent({parts.tunerUnit.get(), parts.precisionTuner.get()},
                   [hz](auto& t) { t.setSampleRate(hz); });
    if (parts.pitchEngine) parts.pitchEngine->setSampleRate(hz);
    forEachTimedPart([hz](auto& part) { part.setSampleRate(hz); });
    for (auto& meter : outputMeters)
        meter.setSampleRate(hz);
    if (calibrationPart) calibrationPart->setSampleRate(hz);
    {
        // The chain runs under the lock: no block sees a model or the feedback killer mid-change.
        Platform::EngineLock::Scope hold(engineLock);
        forEachSectionModel([hz](Models::ModelBase& model) { model.setSampleRate(hz); });
        if (feedbackKillerPart) feedbackKillerPart->setSampleRate(hz);
    }
    Platform::diagnostic("rig engine: %g Hz", double(audio->sampleRate()));
}

void DspBridge::setMaxBlockSize(int frames)
{
    // The upper limit is the size the buffers were given in the constructor, so no accepted block
    // can outgrow them.
    frames = std::clamp(frames, 1, AudioIOBase::maxFramesPerCall);
    forEachPresent({parts.tunerUnit.get(), parts.precisionTuner.get()},
                   [frames](auto& t) { t.setMaxBlockSize(frames); });
    // The pitch engine works in its own fixed block, whatever frames is.
    if (parts.pitchEngine) parts.pitchEngine->setBlockSize(pitchEngineBlockSize);
    forEachTimedPart([frames](auto& part) { part.setBlockSize(frames); });
    for (auto& meter : outputMeters)
        meter.setBlockSize(frames);
    if (calibrationPart) calibrationPart->setMaxBlockSize(frames);
    // The chain runs under the lock: no block sees a model or the feedback killer mid-change, and
    // blocks of the new size are let in only once the models are ready for them.
    Platform::EngineLock::Scope hold(engineLock);
    forEachSectionModel([frames](Models::ModelBase& model) { model.setMaxBlockSize(frames); });
    if (feedbackKillerPart) feedbackKillerPart->setMaxBlockSize(frames);
    blockSize.store(frames, std::memory_order_relaxed);
}

// Taking the lock waits for a chain run in progress. The flag is atomic because process reads it
// at the start of a block without the lock.
void DspBridge::setOutputMuted(bool muted)
{
    Platform::EngineLock::Scope hold(engineLock);
    outputMuted.store(muted, std::memory_order_relaxed);
}

// Clears running and pending models alike, whereas a route change resets just the running ones.
void DspBridge::resetChain()
{
    Platform::EngineLock::Scope hold(engineLock);
    forEachSectionModel([](Models::ModelBase& model) { model.reset(); });
}

// Models' tempo-synced kernels are changed under the lock, so the audio thread
// never runs a kernel while its tempo moves.
void DspBridge::setTempo(float bpm)
{
    // A tempo that is not finite and positive is dropped, and the previous one stays in force.
    if (!std::isfinite(bpm) || bpm <= 0.0f) return;
    {
        Platform::EngineLock::Scope hold(engineLock);
        tempo = bpm;
        forEachSectionModel([bpm](Models::ModelBase& model) { model.setTempo(bpm); });
    }
    // The source is told after the lock is released, so its work does not silence the chain.
    if (dawSource) dawSource->setTempo(bpm);
}

void DspBridge::setInputLevel(float level)
{
    if (!std::isfinite(level)) return;
    inputGainDb = levelToDb(level);
    audio->setInputGainDb(0, inputGainDb);
}

void DspBridge::setOutputLevel(float level)
{
    if (!std::isfinite(level)) return;
    // The volume lives in the output meters, through which both outputs pass. Level 0.75 is +10
    // dB, a gain of about 3.16; level 1 gives 10.
    const float gain = std::pow(10.0f, levelToDb(level) / 20.0f);
    for (auto& meter : outputMeters)
        meter.gain = gain;
}

float DspBridge::inputMeterLevel() const
{
    return audio->inputLevel(0);
}

void DspBridge::setUltraLowBufferSize(bool on)
{
    // This only asks the audio layer; the engine's own limit changes through setMaxBlockSize. At
    // 44.1 kHz the sizes last about 2.9 and 5.8 ms.
    audio->setBufferSize(on ? 128 : 256);
}

void DspBridge::setInputFilterEnabled(bool on)
{
    audio->setInputFilterEnabled(on);
}

void DspBridge::createCalibration()
{
    if (calibrationPart || !parts.makeCalibration) return;
    calibrationPart = parts.makeCalibration();
    if (!calibrationPart) return;
    calibrationPart->setSampleRate(sampleRate);
    calibrationPart->setMaxBlockSize(maxBlockSize());
}

void DspBridge::createFeedbackKiller()
{
    if (feedbackKillerPart || !parts.makeFeedbackKiller) return;
    auto made = parts.makeFeedbackKiller();
    if (!made) return;
    // The part is fully set up before the lock is taken, so the audio thread loses the lock for no
    // longer than the pointer move.
    made->setSampleRate(sampleRate);
    made->setMaxBlockSize(maxBlockSize());
    // The chain reads the pointer under the lock.
    Platform::EngineLock::Scope hold(engineLock);
    feedbackKillerPart = std::move(made);
}

void DspBridge::bufferSizeChanged(AudioIOBase& audioLayer)
{
    if (delegate) delegate->bufferSizeChanged(audioLayer);
}

void DspBridge::reportRoute(AudioIOBase& audioLayer)
{
    if (!delegate) return;
    // The delegate hears of the monitoring settings first, then of the route they depend on.
    delegate->monitorSettingChanged();
    delegate->noFeedbackSettingChanged();
    delegate->routeChanged(audioLayer);
}

void DspBridge::routeChanged(AudioIOBase& audioLayer)
{
    const std::string inputRoute = audioLayer.inputRouteName();
    if (parts.monitoring)
    {
        parts.monitoring->setInputRoute(inputRoute);
        parts.monitoring->setOutputRoute(audioLayer.outputRouteName());
    }
    usbInputRoute = inputRoute == "USBAudio";
    // USB input runs at 0 dB. inputGainDb keeps the user's setting, which returns with the next
    // route that is not USB.
    audio->setInputGainDb(0, usbInputRoute ? 0.0f : inputGainDb);
    {
        // Kernel resets must not run while the audio thread processes them.
        Platform::EngineLock::Scope hold(engineLock);
        for (int i = 0; i < RigSection::count; ++i)
            if (Models::ModelBase* model = current(i)) model->reset();
    }
    reportRoute(audioLayer);
}

void DspBridge::interAppConnectionChanged(bool)
{
    // The state is asked from the audio layer; the callback's argument is ignored.
    if (parts.monitoring) parts.monitoring->setInterAppConnected(audio->isInterAppConnected());
    reportRoute(*audio);
}

void DspBridge::audiobusConnectionChanged()
{
    if (parts.monitoring) parts.monitoring->setAudiobusConnected(audio->isAudiobusConnected());
    reportRoute(*audio);
}

void DspBridge::zero(float* const* channels, int count, int frames) const
{
    for (int c = 0; c < count; ++c)
        if (channels[c]) std::fill_n(channels[c], frames, 0.0f);
}

void DspBridge::mixInto(float* const* outputs, int outputCount, const float* source, int frames) const
{
    for (int c = 0; c < outputCount; ++c)
    {
        float* out = outputs[c];
        int i = 0;
        // Four samples a turn, the rest one by one: 10 frames take two turns here and two single
        // steps below.
        for (; i + 4 <= frames; i += 4)
        {
            out[i] += source[i];
            out[i + 1] += source[i + 1];
            out[i + 2] += source[i + 2];
            out[i + 3] += source[i + 3];
        }
        for (; i < frames; ++i)
            out[i] += source[i];
    }
}

void DspBridge::runSongPlayer(float* const* outputs, int frames)
{
    if (!parts.songPlayer) return;
    parts.songPlayer->process({songBuffers[0].data(), songBuffers[1].data()}, frames);
    // The player is stereo: its left buffer goes to the first output and its right to the second,
    // so outputs must hold at least two channels.
    mixInto(outputs, 1, songBuffers[0].data(), frames);
    mixInto(outputs + 1, 1, songBuffers[1].data(), frames);
}

void DspBridge::runMetronome(RigParts::MetronomePart& metronome, float* const* outputs, int outputCount,
                             int frames)
{
    // Cleared first, since the buffer still holds the previous block's click. One mono click is
    // then added to all outputs.
    std::fill_n(toolClickBuffer.data(), frames, 0.0f);
    metronome.process({toolClickBuffer.data(), toolClickBuffer.data()}, frames);
    mixInto(outputs, outputCount, toolClickBuffer.data(), frames);
}

void DspBridge::process(float* const* inputs, float* const* outputs, int inputCount, int outputCount,
                        int frames, const AudioTimeStamp* timeStamp)
{
    if (frames <= 0 || !outputs || outputCount <= 0) return;
    // A block larger than the buffers, or without the rig's two outputs and an
    // input, cannot be processed: it is silent.
    if (frames > maxBlockSize() || outputCount < channelsOut || !inputs || inputCount < 1 || !inputs[0])
    {
        // The length is capped because an oversized block may be longer than the layer's largest
        // call.
        zero(outputs, outputCount, std::min(frames, AudioIOBase::maxFramesPerCall));
        return;
    }
    outputCount = std::min(outputCount, channelsOut);
    inputCount = std::min(inputCount, channelsIn);

    // A muted block ends here, so the models, the players and the meters do not advance, and the
    // startup mute does not count down.
    if (outputMuted.load(std::memory_order_relaxed))
    {
        zero(outputs, outputCount, frames);
        return;
    }
    if (delegate) delegate->blockStarted(inputs, outputs, inputCount, outputCount, frames, timeStamp);
    if (calibrationPart) calibrationPart->process(inputs[0], inputs[0], frames);

    if (!dawSource)
    {
        // Silencing comes before the demo player, so a demo is still heard through the chain when
        // monitoring is off.
        if (parts.monitoring && !parts.monitoring->isMonitoring()) zero(inputs, inputCount, frames);
        processDemoPlayer(inputs[0], frames);
        processChain(inputs[0], outputs, frames);
        // Acts on the chain's output alone; song and click are added afterwards and are not
        // affected.
        if (parts.monitoring) parts.monitoring->applyNoFeedback(outputs, frames);
        runSongPlayer(outputs, frames);
        if (parts.toolMetronome) runMetronome(*parts.toolMetronome, outputs, outputCount, frames);
    }
    else if (!dawSource->isAvailable())
    {
        zero(inputs, inputCount, frames);
        zero(outputs, outputCount, frames);
    }
    else if (dawSource->isLive())
    {
        dawSource->render(inputs, inputCount, outputs, outputCount, frames);
        // The studio click sounds just while the source plays, and takes its place from the
        // source's position, pre-roll and beat.
        if (dawSource->isPlaying() && parts.studioMetronome)
        {
            std::fill_n(studioClickBuffer.data(), frames, 0.0f);
            parts.studioMetronome->process({studioClickBuffer.data(), studioClickBuffer.data()}, frames,
                                           dawSource->position(), dawSource->preRollElapsed(),
                                           dawSource->currentBeat());
            mixInto(outputs, outputCount, studioClickBuffer.data(), frames);
        }
        runSongPlayer(outputs, frames);
        if (parts.toolMetronome) runMetronome(*parts.toolMetronome, outputs, outputCount, frames);
    }

    // Metered in place after all mixing, so the volume also covers song and click.
    outputMeters[0].process(outputs[0], outputs[0], frames);
    outputMeters[1].process(outputs[1], outputs[1], frames);

    // The block is silenced after processing, so the chain and meters settle meanwhile. Whole
    // blocks are muted: 1000 samples at 256 frames take four blocks, ending at -24.
    if (startupMuteSamples > 0)
    {
        zero(outputs, outputCount, frames);
        startupMuteSamples -= frames;
    }
}

void DspBridge::processChain(const float* input, float* const* outputs, int frames)
{
    if (frames <= 0 || frames > maxBlockSize()) return;
    // Swaps happen before the chain lock is tried, so a flagged model can be handled even in a
    // block that turns out silent.
    swapInFlaggedModels();
    if (presetAppliedFlag.load(std::memory_order_acquire) != 0)
    {
        // Cleared before the call, so a preset applied while the delegate runs raises the flag
        // again for the next block.
        presetAppliedFlag.store(0, std::memory_order_release);
        if (delegate) delegate->presetApplied();
    }
    // The audio thread must not wait for a control thread, so a held lock costs one silent block
    // instead of a stall.
    if (!engineLock.tryLock())
    {
        zero(outputs, channelsOut, frames);
        return;
    }

    // The input, its non-finite samples replaced, goes into the chain buffer before the first model that
    // runs, or straight into output 0 when none does.
    float* const chain = chainBuffer.data();
    float* const out0 = outputs[0];
    const auto takeInput = [&](float* to)
    {
        if (const int64_t replaced = QN::ZRB::TK::copyReplacingNonFinite(input, to, size_t(frames)))
            replacedInput.fetch_add(uint64_t(replaced), std::memory_order_relaxed);
    };
    // Null until a stage has run, which is how the loop knows that the input has yet to be taken.
    const float* lastIn = nullptr;
    const float* lastOut = nullptr;
    if (feedbackKillerPart)
    {
        takeInput(chain);
        feedbackKillerPart->process(chain, out0, frames);
        lastIn = chain;
        lastOut = out0;
    }

    Models::ModelBase* const ampModel = current(RigSection::amp);
    const bool stereoAmp = ampModel && ampModel->isStereo();
    // The chain carries one channel until a model writes two; from there its right channel runs in a
    // pair of buffers of its own through every model that takes two inputs, and a model that takes one
    // hears the mean of both, as a mono pedal does after a stereo one.
    float* right = nullptr;

    for (int i = 0; i < RigSection::count; ++i)
    {
        Models::ModelBase* model = current(i);
        if (!model) continue;
        // Done ahead of the bypass check, so changes queued for a bypassed model are applied too.
        model->applyQueuedParameters();
        if (model->isBypassed()) continue;
        if (!lastIn) takeInput(chain);
        // chain and output 0 swap roles at each running model, which saves a copy. Without the
        // feedback killer the first model reads chain and writes output 0, the second reads output
        // 0 and writes chain. A bypassed model leaves the roles as they are.
        float* in = lastIn == chain ? out0 : chain;
        float* out = lastIn == chain ? chain : out0;
        const bool twoInputs = right && model->takesTwoInputs();
        if (right && !twoInputs)
        {
            // The mean replaces the left input in place: 0.4 and 0.2 become 0.3. From here the
            // chain is mono again.
            averageInto(in, right, frames);
            right = nullptr;
        }
        float* outRight = out;
        // Picks the right buffer that is not the current input, so a model does not write over the
        // right channel it is reading. Coming from mono, right is null and the first buffer is
        // used.
        if (twoInputs || model->writesTwoOutputs())
            outRight = right == rightBuffers[0].data() ? rightBuffers[1].data() : rightBuffers[0].data();
        model->process({in, twoInputs ? right : in}, {out, outRight}, frames);
        // Checked after each model, so a bad sample is stopped before it enters the state of the
        // next one.
        recoverIfNonFinite(*model, out, outRight, frames);
        right = outRight != out ? outRight : nullptr;
        lastIn = in;
        lastOut = out;
    }
    // The result must end in output 0: with no stage run the input goes there directly, and after
    // an even number of swaps it is copied from chain.
    if (!lastOut)
        takeInput(out0);
    else if (lastOut != out0)
        std::copy_n(chain, frames, out0);
    // A chain that ended in mono puts the same signal on both outputs.
    std::copy_n(right ? right : out0, frames, outputs[1]);

    if (stereoAmp)
    {
        // The stereo stage reads both outputs, so it writes to separate buffers that are copied
        // back afterwards.
        ampModel->processStereo({out0, outputs[1]}, {stereoBuffers[0].data(), stereoBuffers[1].data()},
                                frames);
        recoverIfNonFinite(*ampModel, stereoBuffers[0].data(), stereoBuffers[1].data(), frames);
        std::copy_n(stereoBuffers[0].data(), frames, out0);
        std::copy_n(stereoBuffers[1].data(), frames, outputs[1]);
    }
    // The one release for the tryLock above; a return added in between would leave the lock held
    // and the rig silent.
    engineLock.unlock();
}

void DspBridge::averageInto(float* left, const float* right, int frames)
{
    for (int i = 0; i < frames; ++i)
        left[i] = 0.5f * (left[i] + right[i]);
}

// A mono model's two outputs are one buffer, checked once.
void DspBridge::recoverIfNonFinite(Models::ModelBase& model, float* left, float* right, int frames)
{
    const bool finite = QN::ZRB::TK::allFinite(left, frames) &&
                        (right == left || QN::ZRB::TK::allFinite(right, frames));
    if (finite) return;
    // The whole block is dropped, and the model is reset because a non-finite value held in its
    // feedback state would come back in later blocks.
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    model.reset();
    recoveredSections.fetch_add(1, std::memory_order_relaxed);
}

// Works on the chain's input buffer, so the demo passes through the models. False means the buffer
// was left as it was.
bool DspBridge::processDemoPlayer(float* buffer, int frames)
{
    if (!parts.demoPlayer || !parts.demoPlayer->isPlaying() || frames <= 0 || frames > maxBlockSize())
        return false;
    parts.demoPlayer->process({buffer, buffer}, frames);
    return true;
}

void DspBridge::processLooper(float* const* buffers, int frames, bool inputMuted, bool trackFlag)
{
    if (!parts.looper) return;
    // Both settings are handed over before processing, so they apply to this block.
    parts.looper->setInputMuted(inputMuted);
    parts.looper->setTrackFlag(trackFlag);
    parts.looper->process(buffers, frames);
}

void DspBridge::processTuner(float* buffer, int frames)
{
    if (parts.tunerUnit) parts.tunerUnit->process(buffer, frames);
}
