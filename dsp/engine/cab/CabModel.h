#pragma once

#include "dsp/engine/ModelBase.h"
#include "dsp/engine/cab/CabEngine.h"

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
    static constexpr int fullLength = 2048;
    static constexpr int lowPowerLength = 512;
    static constexpr float preparedHighLevel = 0.8f;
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
    void prepare() override;
    void releaseResources() override;
    void reset() override;
    void setSampleRate(float hz) override;
    void setMaxBlockSize(int frames) override;
    void process(ChannelPair input, ChannelPair output, int frames) override;
    int bypassParameterId() const override { return bypassId; }
    bool specialCabSelected() const override { return specialSelected; }
    void setAmpLink(float x) override;
    bool hasTweeterLevel() const override;
    void setParameter(int id, float v) override;

    // The microphone row of a Mic Model value; −1 outside 0 … 17.
    static int microphoneRowFor(float value);

    QN::ZRB::TK::CabEngine* engine() { return kernel.get(); }

private:
    bool isReady() const { return kernel != nullptr && kernel->isPrepared(); }

    std::unique_ptr<QN::ZRB::TK::CabEngine> kernel;
    bool specialSelected = false;
};

} // namespace Models
