#pragma once

#include "dsp/engine/ModelBase.h"
#include "dsp/engine/cab/CabEngine.h"

#include <array>
#include <memory>
#include <span>

namespace Models
{

// The model of the "cab" section: a cabinet (Model, 0 … 67; 57 is the special cabinet), two microphones
// with model, distance and axis, their blend and the tweeter's High Level, driving a CabEngine.
class CabModel final : public ModelBase
{
public:
    static constexpr int specialCabinet = 57;
    static constexpr int tweeterCabinet = 60;
    // Response lengths at 48 kHz; the engine keeps their duration at every rate.
    static constexpr int fullLength = 2048;
    static constexpr int lowPowerLength = 512;
    // A High Level position of 10^(−4/20) gives half the tweeter level.
    static constexpr float highLevelExponent = 1.5051500f;

    static constexpr const char* typeName = "Cab";
    static constexpr int bypassId = 12;
    // The parameter table: cabinet, both microphones, their blend, bypass and the tweeter's level.
    static std::span<const ParameterRow> parameterTable();

    explicit CabModel(const ModelRow* row = nullptr) : ModelBase(row) {}

    std::string_view name() const override { return typeName; }
    void create() override;
    void destroyKernel() override;
    // Sets the kernel to the declared defaults: setSampleRate builds the first response from them, and
    // the defaults the rig queues next change nothing.
    void prepare() override;
    void releaseResources() override;
    void reset() override;
    void setSampleRate(float hz) override;
    void setMaxBlockSize(int frames) override;
    // The left channel, and the right one when the output names a buffer of its own for it.
    void process(ChannelPair input, ChannelPair output, int frames) override;
    bool takesTwoInputs() const override { return true; }
    int bypassParameterId() const override { return bypassId; }
    bool specialCabSelected() const override { return specialSelected; }
    // Main thread, while the model does not process (the rig holds its engine lock).
    void setAmpLink(float x) override;
    bool hasTweeterLevel() const override;
    void setParameter(int id, float v) override;
    // The cabinet row, the two microphone rows and the microphones' places across their cones (−1 … 1),
    // which the screens and presets keep as they are.
    bool holdsPlainNumber(int id) const override
    {
        return id == 0 || id == 1 || id == 6 || id == 4 || id == 5 || id == 9 || id == 10;
    }

    // The microphone row of a Mic Model value; −1 outside 0 … 17.
    static int microphoneRowFor(float value);

    QN::ZRB::TK::CabEngine* engine() { return kernel.get(); }

private:
    static constexpr int settingCount = 14; // the declared ids 0 … 13

    bool isReady() const { return kernel != nullptr && kernel->isPrepared(); }
    // Remembers an engine value of a declared id; false when the kernel has it already.
    bool takeNewValue(int id, float v);

    std::unique_ptr<QN::ZRB::TK::CabEngine> kernel;
    bool specialSelected = false;
    std::array<float, settingCount> applied{};
};

} // namespace Models
