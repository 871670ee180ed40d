#pragma once

#include "dsp/engine/ModelBase.h"
#include "dsp/engine/cab/CabEngine.h"

#include <memory>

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

    CabModel() = default;

    std::string_view name() const override { return "Cab"; }
    void create() override;
    void destroyKernel() override;
    void prepare() override;
    void releaseResources() override;
    void reset() override;
    void setSampleRate(float hz) override;
    void setMaxBlockSize(int frames) override;
    void process(ChannelPair input, ChannelPair output, int frames) override;
    int bypassParameterId() const override { return 12; }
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
