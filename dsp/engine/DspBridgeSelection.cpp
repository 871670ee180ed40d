/*
 * Builds models, places them in the rig's sections and retires the ones they replace. A new model
 * is fully prepared first, stored in its section's pending slot and then exchanged with the
 * current one, either at once under both locks or by a raised flag that swapInFlaggedModels acts
 * on. The exchange leaves the outgoing model in the pending slot, and a later install frees it, so
 * the audio thread deletes nothing. Each section's flag goes from idle to flagged to running and
 * back, and a successful compare-exchange decides who may touch the slot.
 */
#include "dsp/engine/DspBridge.h"

#include <algorithm>
#include <thread>

using Models::ModelBase;

namespace
{
// Takes over ownership of the model. Null is accepted because a pending slot is often empty.
void releaseModel(ModelBase* model)
{
    if (!model) return;
    model->releaseResources();
    model->destroyKernel();
    delete model;
}
} // namespace

// Only stores the values. Amp and effect models read them while being configured, so a change
// reaches those built afterwards.
void DspBridge::detectDeviceCapabilities(DeviceCapabilities capabilities)
{
    lowPower = capabilities.lowPower;
    fullQuality = !capabilities.lowPower;
    highPerformanceDevice = capabilities.highPerformance;
}

// Settings are filed under the model index, so going from model 4 to 7 and back to 4 finds the
// last settings of 4. The effect sections share one map, so the settings follow a model from
// section to section. An empty section yields a bypass state of 0.
void DspBridge::rememberSettings(int section, std::map<int, std::vector<Models::ModelParameter>>& retained,
                                 float& bypassState) const
{
    bypassState = 0.0f;
    const ModelBase* model = current(section);
    if (!model) return;
    if (retainSettings) retained[model->modelIndex()] = model->copyParameters();
    bypassState = model->isBypassed() ? 1.0f : 0.0f;
}

// Sections after the cabinet run in stereo, the others in mono. True means the kernel was
// restarted, which tells swapSections that the model must be prepared again.
bool DspBridge::fitChannels(ModelBase& model, int section)
{
    const bool stereo = section > RigSection::cab;
    if (!model.isRestartable() || model.takesTwoInputs() == stereo) return false;
    model.restartKernel(stereo ? 2 : 1, stereo ? 2 : 1);
    return true;
}

void DspBridge::configureNewModel(ModelBase& model, int index, int section)
{
    const bool isAmp = section == RigSection::amp;
    model.setModelIndex(index);
    model.setHost(parts.pitchEngine ? parts.pitchEngine->host() : nullptr);
    model.setLowPower(lowPower);
    model.create();
    if (isAmp) model.setFullQuality(fullQuality);
    model.prepare();
    // Comes before the sample rate and block size, because a restarted kernel has to be given both
    // again.
    fitChannels(model, section);
    model.setSampleRate(sampleRate);
    model.setMaxBlockSize(maxBlockSize());
    if (isAmp) model.setOversampling(oversampling);
    model.reset();
    model.setTempo(tempo);
    // Defaults come last here, and restoreSettings then lays any retained values over them.
    model.resetAllParametersToDefault();
}

void DspBridge::restoreSettings(ModelBase& model, int index,
                                const std::map<int, std::vector<Models::ModelParameter>>& retained,
                                bool keepBypass, float bypassState) const
{
    if (retainSettings)
        if (const auto found = retained.find(index); found != retained.end())
            model.restoreParameters(found->second);
    // Applied after the retained parameters, so the section's present bypass state wins over the
    // one stored with them.
    if (keepBypass) model.setParameterNormalized(model.bypassParameterId(), bypassState);
}

std::unique_ptr<ModelBase> DspBridge::buildAmpModel(int index, bool keepBypass, bool matchCab)
{
    float bypassState = 0.0f;
    // Taken before the new model is built, so choosing the same index again brings back what the
    // current amp is set to now.
    rememberSettings(RigSection::amp, retainedAmpParameters, bypassState);
    auto model = factories.amp ? factories.amp(index) : nullptr;
    if (!model) return nullptr;
    configureNewModel(*model, index, RigSection::amp);
    if (matchCab) matchCabToAmp(*model);
    if (ModelBase* cab = current(RigSection::cab))
    {
        // The cabinet may be processing: its response settings change under the lock.
        Platform::EngineLock::Scope hold(engineLock);
        cab->setAmpLink(model->cabLinkValue());
    }
    restoreSettings(*model, index, retainedAmpParameters, keepBypass, bypassState);
    return model;
}

std::unique_ptr<ModelBase> DspBridge::buildEffectModel(int index, int section, bool keepBypass)
{
    if (!RigSection::holdsEffect(section)) return nullptr;
    float bypassState = 0.0f;
    rememberSettings(section, retainedEffectParameters, bypassState);
    auto model = factories.effect ? factories.effect(index) : nullptr;
    if (!model) return nullptr;
    configureNewModel(*model, index, section);
    restoreSettings(*model, index, retainedEffectParameters, keepBypass, bypassState);
    return model;
}

// Most callbacks have nothing to swap: the flags are read first, so that the lock's atomic exchange is
// paid only when a section waits. A flag raised after this read is seen by the next callback.
void DspBridge::swapInFlaggedModels()
{
    if (std::none_of(swapFlags.begin(), swapFlags.end(),
                     [](const std::atomic<int32_t>& f) { return f.load(std::memory_order_acquire) == swapFlagged; }))
        return;
    // While another thread holds the lock the audio thread does not wait: the flags stay raised
    // and the next callback tries again.
    if (!swapLock.tryLock()) return;
    for (int i = 0; i < RigSection::count; ++i)
        if (swapFlags[size_t(i)].load(std::memory_order_acquire) == swapFlagged) applyFlaggedSwap(i);
    swapLock.unlock();
}

bool DspBridge::applyFlaggedSwap(int section)
{
    int32_t expected = swapFlagged;
    // Fails when the section is not flagged, for example because claimPendingSlot withdrew the
    // waiting model in the meantime. While the flag reads running, claimPendingSlot waits.
    if (!swapFlags[size_t(section)].compare_exchange_strong(expected, swapRunning, std::memory_order_acq_rel))
        return false;
    ModelBase* incoming = pendingModels[size_t(section)].load(std::memory_order_acquire);
    ModelBase* outgoing = models[size_t(section)].exchange(incoming, std::memory_order_acq_rel);
    pendingModels[size_t(section)].store(outgoing, std::memory_order_release);
    // Set to idle only after the outgoing model is stored, so a thread that sees idle also sees
    // the model it has to free.
    swapFlags[size_t(section)].store(swapIdle, std::memory_order_release);
    assignPitchEngineSlots();
    if (delegate) delegate->modelLoaded(section);
    return true;
}

// Leaves the flag idle, which takes back a model that was waiting but not yet exchanged. With two
// quick deferred selections, the first model may thus be freed without ever having played.
void DspBridge::claimPendingSlot(int section)
{
    std::atomic<int32_t>& flag = swapFlags[size_t(section)];
    for (;;)
    {
        // A failed compare-exchange overwrites this with the flag's actual value, so it is set
        // afresh on each pass.
        int32_t expected = swapFlagged;
        if (flag.compare_exchange_strong(expected, swapIdle, std::memory_order_acq_rel) ||
            expected == swapIdle)
            return;
        std::this_thread::yield(); // the audio thread is exchanging this section right now
    }
}

// The flag must be idle on entry, otherwise the audio thread could take the model that is being
// deleted. Exchanging with null keeps the same pointer from being freed twice.
void DspBridge::releasePending(int section)
{
    releaseModel(pendingModels[size_t(section)].exchange(nullptr, std::memory_order_acq_rel));
}

void DspBridge::exchangeNow(int section)
{
    // The engine lock is taken before the swap lock, as in swapSections. Taking them in opposite
    // orders could deadlock.
    Platform::EngineLock::Scope hold(engineLock);
    Platform::EngineLock::Scope holdSwaps(swapLock);
    ModelBase* incoming = pendingModels[size_t(section)].load(std::memory_order_acquire);
    ModelBase* outgoing = models[size_t(section)].exchange(incoming, std::memory_order_acq_rel);
    pendingModels[size_t(section)].store(outgoing, std::memory_order_release);
    if (section != RigSection::amp && section != RigSection::cab) assignPitchEngineSlots();
}

void DspBridge::installModel(int section, std::unique_ptr<ModelBase> model, bool immediate)
{
    // The order matters: claim the slot, free what it holds, store the new model, and only then
    // exchange or raise the flag. A flag raised earlier would let the audio thread pick up an old
    // or null pointer.
    claimPendingSlot(section);
    releasePending(section);
    pendingModels[size_t(section)].store(model.release(), std::memory_order_release);
    if (immediate)
    {
        exchangeNow(section);
        if (delegate) delegate->modelLoaded(section);
    }
    else
        swapFlags[size_t(section)].store(swapFlagged, std::memory_order_release);
}

void DspBridge::selectAmpModel(int index, bool keepBypass, bool matchCab, bool immediate)
{
    auto model = buildAmpModel(index, keepBypass, matchCab);
    if (!model) return;
    installModel(RigSection::amp, std::move(model), immediate);
}

void DspBridge::selectModelInSection(int index, int section, bool keepBypass, bool immediate)
{
    if (!RigSection::holdsEffect(section)) return;
    installModel(section, buildEffectModel(index, section, keepBypass), immediate);
}

void DspBridge::matchCabToAmp(ModelBase& ampModel)
{
    const int id = ampModel.cabParameterId();
    ModelBase* cab = current(RigSection::cab);
    if (!cab || id == -1) return;
    // The cabinet gets the amp's default for its cabinet parameter, not its present value, and the
    // change is reported as a loaded cabinet.
    cab->setParameterNormalized(0, ampModel.defaultValueNormalized(id));
    if (delegate) delegate->modelLoaded(RigSection::cab);
}

void DspBridge::matchCabToCurrentAmp()
{
    if (ModelBase* ampModel = current(RigSection::amp)) matchCabToAmp(*ampModel);
}

void DspBridge::swapSections(int a, int b)
{
    if (!RigSection::isValid(a) || !RigSection::isValid(b) || a == b) return;
    Platform::EngineLock::Scope hold(engineLock);
    Platform::EngineLock::Scope holdSwaps(swapLock);
    // A swap still flagged for either section is applied first, so the audio
    // thread does not exchange a section while it moves.
    applyFlaggedSwap(a);
    applyFlaggedSwap(b);
    claimPendingSlot(a);
    claimPendingSlot(b);
    // Only the current models trade places. The pending slots stay with their sections and keep
    // their retired models.
    ModelBase* first = models[size_t(a)].load(std::memory_order_acquire);
    ModelBase* second = models[size_t(b)].exchange(first, std::memory_order_acq_rel);
    models[size_t(a)].store(second, std::memory_order_release);
    for (const auto& [model, section] : {std::pair{first, b}, std::pair{second, a}})
        if (model && fitChannels(*model, section))
        {
            // Prepared again for its new place: brought up as a new model, with its settings kept.
            model->setSampleRate(sampleRate);
            model->setMaxBlockSize(maxBlockSize());
            model->reset();
            model->setTempo(tempo);
            // Writing the model's own parameters back hands the restarted kernel the values it had
            // before the move.
            model->restoreParameters(model->copyParameters());
        }
    assignPitchEngineSlots();
}

void DspBridge::setupCabModel()
{
    // Held for the whole setup, because on a repeated call the cabinet may already be processing.
    Platform::EngineLock::Scope hold(engineLock);
    ModelBase* cab = current(RigSection::cab);
    if (!cab)
    {
        cab = factories.cab ? factories.cab().release() : nullptr;
        if (!cab) return;
        cab->setLowPower(lowPower);
        // Declared once: creating again would declare every parameter twice.
        cab->create();
        models[RigSection::cab].store(cab, std::memory_order_release);
    }
    cab->setLowPower(lowPower);
    cab->prepare();
    cab->setSampleRate(sampleRate);
    cab->setMaxBlockSize(maxBlockSize());
    cab->reset();
    cab->resetAllParametersToDefault();
}

// The cabinet is absent because setupCabModel supplies it.
std::map<int, int> DspBridge::defaultModels()
{
    const int empty = Models::emptyEffectIndex;
    return {{0, empty}, {1, empty}, {2, empty}, {3, empty}, {RigSection::amp, 2}, {6, empty}, {7, empty}};
}

void DspBridge::applyDefaultModels(const std::map<int, int>& sectionModels, bool setUpCab)
{
    // The cabinet comes first, because selecting the amp matches the cabinet to it and sets its
    // amp link, and both steps are skipped when there is none.
    if (setUpCab) setupCabModel();
    for (const auto& [section, index] : sectionModels)
    {
        if (section == RigSection::amp)
            selectAmpModel(index, false, true, true);
        else if (RigSection::holdsEffect(section))
            selectModelInSection(index, section, false, true);
    }
}

void DspBridge::setOversampling(bool on, bool takeLock)
{
    // Pass false when the calling thread already holds the engine lock.
    if (takeLock) engineLock.lock();
    oversampling = on;
    for (int i = 0; i < RigSection::count; ++i)
        if (ModelBase* model = current(i)) model->setOversampling(on);
    if (takeLock) engineLock.unlock();
}

void DspBridge::assignPitchEngineSlots()
{
    // Slots go to pitch shifters in section order: with shifters in sections 1 and 3 they get
    // slots 0 and 1. Once pitchEngineSlots are handed out, further models are passed over.
    int slot = 0;
    for (int i = 0; i < RigSection::stompCount; ++i)
    {
        ModelBase* model = current(i);
        if (!model || slot >= pitchEngineSlots) continue;
        if (model->isPitchShifter())
            model->setPitchEngineSlot(slot++);
        else if (parts.pitchEngine)
            parts.pitchEngine->setFxSlot(slot, 0);
    }
}

Models::ModelBase* DspBridge::pendingModelInSection(int section) const
{
    return RigSection::isValid(section) ? pendingModels[size_t(section)].load(std::memory_order_acquire)
                                        : nullptr;
}

// True for running as well as flagged, so applyPreset does not free a model that is waiting or
// being exchanged.
bool DspBridge::isSwapFlagged(int section) const
{
    return RigSection::isValid(section) &&
           swapFlags[size_t(section)].load(std::memory_order_acquire) != swapIdle;
}
