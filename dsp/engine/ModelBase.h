#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/engine/ChangedParameterQueue.h"
#include "dsp/engine/ChannelPair.h"
#include "dsp/engine/ModelParameter.h"
#include "dsp/engine/ModelRow.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PitchEngine;

namespace Models
{

// The interface of every gear model: owns one DSP kernel, declares its
// parameters, carries parameter changes from the main thread to the audio
// thread through its changed-parameter queue, and runs the kernel on blocks.
//
// Calling order used by the rig engine: construct, setModelIndex, setHost,
// setLowPower, create, (amps) setFullQuality, prepare, setSampleRate,
// setMaxBlockSize, (amps) setOversampling, reset, setTempo,
// resetAllParametersToDefault. Before deletion: releaseResources, destroyKernel.
class ModelBase
{
public:
    static constexpr int maxParameterId = 1023;
    static constexpr int parameterSlots = maxParameterId + 1;

    // The catalogue row the model is made from, if any, answers the flag queries.
    explicit ModelBase(const ModelRow* row = nullptr);
    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

    virtual std::string_view name() const = 0;
    virtual void create() = 0;
    virtual void destroyKernel() = 0;
    virtual void prepare() = 0;
    virtual void releaseResources() = 0;
    virtual void reset() = 0;
    virtual void setSampleRate(float hz) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void process(ChannelPair input, ChannelPair output, int frames) = 0;
    // Prepares the kernel again for other channel counts (restartable models only).
    virtual void restartKernel(int, int) {}
    virtual void setHost(PitchEngine* engine) { host = engine; }
    virtual int bypassParameterId() const = 0;
    virtual std::string displayText(int id) const;
    virtual int parameterCount() const { return int(parameters.size()); }
    virtual bool isStereo() const { return false; }
    // A model whose process writes a second output of its own into output.right when that is a buffer
    // apart from output.left: an amplifier with two outputs, an effect prepared for two.
    virtual bool writesTwoOutputs() const { return false; }
    // A model that plays a right input apart from the left one into the right output: the cabinet, an
    // effect prepared for two channels. The rig gives any other model the mean of a stereo signal.
    virtual bool takesTwoInputs() const { return false; }
    virtual void processStereo(ChannelPair, ChannelPair, int) {}
    virtual bool specialCabSelected() const { return false; }
    virtual float runtimeValue(int) const { return 0.0f; }
    // What the model passes on to its kernel beyond knobs and life cycle; nothing by default.
    virtual QN::ZRB::TK::KernelCapabilities capabilities() const { return {}; }
    virtual int cabParameterId() const { return -1; }
    virtual float cabLinkValue() const { return 0.0f; }
    virtual void setAmpLink(float) {}
    virtual void setFullQuality(bool) {}
    virtual void setOversampling(bool) {}
    virtual void setPitchEngineSlot(int) {}
    virtual bool hasTweeterLevel() const { return false; }
    virtual void setBypassed(bool isBypassedNow);
    virtual void tempoChanged() {}
    // Applies one engine value to the kernel; audio thread only.
    virtual void setParameter(int, float) {}
    // Main thread, before a new engine value is queued for setParameter: builds what the kernel needs
    // for it and must not build on the audio thread.
    virtual void prepareParameter(int, float) {}
    virtual void resetParameterToDefault(int id);
    // Position of the first parameter declared with `id`, or 0 when none is.
    virtual int indexOfParameter(int id) const;
    // Whether the parameter holds a plain number (a mode, a cabinet or microphone row) in place of a
    // position 0..1: by default those shown as stored (display kind plain).
    virtual bool holdsPlainNumber(int id) const;

    // Main-thread entry for every parameter change, so that no value can take a kernel outside what
    // it is built for: a position is held to 0..1 (a plain number is passed as it is) and a value
    // that is not finite stands for the parameter's default. Ids the model does not declare, and
    // values whose engine value is not finite, are ignored.
    void setParameterNormalized(int id, float value);

    // Audio thread: applies the changes queued before this call, the newest
    // value of each id once, in the order the ids were last set.
    void applyQueuedParameters();

    void setTempo(float bpm);
    float currentTempo() const { return tempo; }
    void setModelIndex(int index) { modelIndexValue = index; }
    int modelIndex() const { return modelIndexValue; }
    bool isBypassed() const { return bypassed.load(std::memory_order_relaxed); }
    void setLowPower(bool isLowPower) { lowPower = isLowPower; }
    bool isLowPower() const { return lowPower; }
    PitchEngine* pitchHost() const { return host; }

    // Flag queries, answered by the model's row (neutral without one).
    const ModelRow* catalogueRow() const { return row; }
    int pedalParameterId() const { return flags().pedalId; }
    int tiltSwitchId() const { return flags().tiltSwitchId; }
    // True while the model's tilt switch is on.
    bool usesTilt() const;
    bool isPitchShifter() const { return flags().pitchType != 0; }
    bool isHeavyCpu() const { return flags().heavyCpu; }
    bool isRestartable() const { return flags().restartable; }

    // Queries by id. An id the model does not declare gives a neutral answer
    // (0, false, a default descriptor).
    bool declares(int id) const { return findParameter(id).has_value(); }
    float parameterValue(int id) const;
    float defaultValueNormalized(int id) const;
    bool isSwitch(int id) const;
    bool isPassthrough(int id) const;
    float displayMin(int id) const;
    float displayMax(int id) const;
    ParameterDescriptor parameterDescriptor(int id) const;
    // The id at a position of the declaration order, -1 outside it.
    int parameterIdAt(int position) const;
    int declaredParameterCount() const { return int(parameters.size()); }

    void resetAllParametersToDefault();
    std::vector<ModelParameter> copyParameters() const { return parameters; }
    void restoreParameters(const std::vector<ModelParameter>& copy);

protected:
    void addParameter(int id, const char* name, const char* format, int displayKind, int engineCurve,
                      bool isSwitch, float defaultValue, float displayMin, float displayMax, float engineMin,
                      float engineMax);
    void addSwitchParameter(int id, const char* name, float defaultValue);
    void addKnobParameter(int id, const char* name, const char* format, int displayKind, float defaultValue,
                          float displayMin, float displayMax, float engineMin, float engineMax);
    void addIntegerParameter(int id, const char* name, float defaultValue, float min, float max);
    void addFrequencyParameter(int id, const char* name, float defaultValue, float min, float max);
    void addDivisionParameter(int id, const char* name, int displayKind, float defaultValue);
    void addCabModelParameter(int id, float defaultValue);
    void addMicModelParameter(int id, float defaultValue);
    // Declares every row of a table, in its order.
    void addParameters(std::span<const ParameterRow> rows);

    std::optional<size_t> findParameter(int id) const;
    const std::vector<ModelParameter>& declaredParameters() const { return parameters; }

    PitchEngine* host = nullptr;
    bool kernelBypassed = false;
    float tempo = 120.0f;
    bool lowPower = true;

private:
    const ModelFlags& flags() const;
    // The value setParameterNormalized stores for `value`.
    float admissibleValue(int id, const ParameterDescriptor& d, float value) const;

    const ModelRow* row;
    std::atomic<bool> bypassed{false};
    int32_t modelIndexValue = 0;
    std::vector<ModelParameter> parameters;
    ChangedParameterQueue changedParameters{parameterSlots};
    std::array<std::atomic<float>, parameterSlots> pendingValues{};
};

} // namespace Models
