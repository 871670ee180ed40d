#pragma once

#include "dsp/amps/framework/AmpContract.h"
#include "dsp/amps/framework/AmpSpec.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/InPieces.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{

// The one life cycle of every amp kernel. A kernel derives from AmpKernelFrame<itself>, states its row of
// the contract (`static constexpr AmpContract contract`, and `capabilities = contract.capabilities(...)`)
// and brings its stages through the slots below, each optional unless marked. The frame keeps what every
// kernel has: the prepared flag, the rate, the largest block, the two oversampling flags, the full
// power-amp model flag and the work buffers; it calls the slots in the order the model's calls come:
//
//   buildTables()               prepare: the tables and the state-space storage
//   freeTables()                release
//   designStages()              every stage from the knobs at sampleRate(), the power amp at powerAmpRate()
//   designPowerAmp()            the power amp's filters and circuit at powerAmpRate() (designStages() where
//                               the kernel has no slot of its own)
//   allocateStages(n)           buffers the kernel's own stages keep for blocks of n
//   clearPreampOversampling()   the preamp's 4x half-band states, as preamp oversampling switches on
//   clearPowerAmpOversampling() the power amp's 2x half-band states, as its oversampling switches on
//   applyOversampling()         the kernel's own reading of both flags (OversamplingRoute::kernelSetter)
//   applyFullPowerAmpModel()    passes the full-model flag to the stages that keep it themselves
//   clearState()                reset: filter, oversampler and circuit states
//   processPreamp(in, out, n) then processPowerAmp(samples, n) in place (AmpHalves::inPlace), or
//   processPreamp(in, between, n) then processPowerAmp(between, out, n) (AmpHalves::throughBuffer), or
//   processWhole(in, out, n) (AmpHalves::whole)                                               [required]
//
// The process slots get at most one largest block and may take in == out. A kernel cannot process before
// it is prepared with a rate and a block size: until then the frame writes silence. The quality comes
// before prepare and the oversampling setting after the rate and the block size, as the engine gives them
// and prepare(spec) does; designStages() designs at the flags as they stand.

// The level between a kernel's halves, a constant of its file computed at program start.
template <typename Kernel> inline const float interStageGain = TK::dbToGain(Kernel::contract.interStageGainDb);

template <typename Kernel> class AmpKernelFrame
{
public:
    // The creation order in one call: the quality, the tables, the rate, the block size, the oversampling
    // setting and a reset.
    void prepare(const AmpSpec& spec)
    {
        if constexpr (contract().fullPowerAmpModel) setFullCircuitModel(spec.fullQuality);
        prepare();
        setSampleRate(spec.sampleRate);
        setMaxBlockSize(spec.maximumBlockSize);
        if constexpr (contract().oversampling != OversamplingRoute::none) setOversampling(spec.oversampling);
        reset();
    }

    // Builds the tables; a kernel prepared again after a release gets back its buffers and its designs.
    void prepare()
    {
        if constexpr (requires { self().buildTables(); }) self().buildTables();
        prepared = true;
        if (maxBlock > 0) setMaxBlockSize(maxBlock);
        if (rate > 0.0f) designAll();
    }

    void release()
    {
        if constexpr (requires { self().freeTables(); }) self().freeTables();
        work.init();
        for (TK::SampleBuffer& b : scratch)
            b.init();
        prepared = false;
    }

    void reset()
    {
        if constexpr (requires { self().clearState(); }) self().clearState();
    }

    void setSampleRate(float fs)
    {
        rate = fs;
        if (prepared) designAll();
    }

    void setMaxBlockSize(int n)
    {
        maxBlock = n;
        if constexpr (contract().workBlocks > 0) TK::allocateSampleBuffer(work, contract().workBlocks * n);
        static_assert(scratchCount() <= mostScratchBuffers);
        for (int i = 0; i < scratchCount(); ++i)
            TK::allocateSampleBuffer(scratch[size_t(i)], n);
        if constexpr (requires { self().allocateStages(n); }) self().allocateStages(n);
    }

    // The rig's oversampling setting, by the kernel's route; absent where the route is none. (A template,
    // so that its condition is read at the call, where the kernel is complete.)
    template <typename K = Kernel>
    void setOversampling(bool on)
        requires(K::contract.oversampling != OversamplingRoute::none)
    {
        if constexpr (contract().oversampling == OversamplingRoute::kernelSetter)
        {
            preampFlag = powerAmpFlag = on;
            self().applyOversampling();
            return;
        }
        setPreampOversampling(on);
        if constexpr (contract().oversampling == OversamplingRoute::both) setPowerAmpOversampling(on);
    }

    // Switching on starts the oversampled preamp stages from silence (where the row says so, only when the
    // flag was off before); switching off clears nothing.
    void setPreampOversampling(bool on)
    {
        const bool clears = on && !(contract().preampClearsOnlyWhenSwitchedOn && preampFlag);
        preampFlag = on;
        if constexpr (requires { self().clearPreampOversampling(); })
            if (clears) self().clearPreampOversampling();
    }

    // The power amp is designed again for the rate it now runs at; switching on clears its converters.
    void setPowerAmpOversampling(bool on)
    {
        powerAmpFlag = on;
        if (prepared && rate > 0.0f)
        {
            if constexpr (requires { self().designPowerAmp(); })
                self().designPowerAmp();
            else
                designAll();
        }
        if constexpr (requires { self().clearPowerAmpOversampling(); })
            if (on) self().clearPowerAmpOversampling();
    }

    // The rig's quality: stored, nothing recomputed or cleared; the next block takes the chosen path. Absent
    // where the kernel has no full power-amp model switch.
    template <typename K = Kernel>
    void setFullCircuitModel(bool on)
        requires(K::contract.fullPowerAmpModel)
    {
        fullModelFlag = on;
        if constexpr (requires { self().applyFullPowerAmpModel(); }) self().applyFullPowerAmpModel();
    }

    // in and out may be the same buffer; a block longer than the largest block runs in pieces.
    void process(const float* in, float* out, int n)
    {
        if (!canProcess())
        {
            std::fill(out, out + std::max(n, 0), 0.0f);
            return;
        }
        inPieces(n, maxBlock, [&](int at, int count) { processPiece(in + at, out + at, count); });
    }

    bool isPrepared() const { return prepared; }
    float sampleRate() const { return rate; }
    int maximumBlockSize() const { return maxBlock; }
    bool preampOversampling() const { return preampFlag; }
    bool powerAmpOversampling() const { return powerAmpFlag; }
    bool fullPowerAmpModel() const { return fullModelFlag; }
    // The rate the power amp runs at: twice the rate while its oversampling is on.
    float powerAmpRate() const { return powerAmpFlag ? 2.0f * rate : rate; }

protected:
    AmpKernelFrame() = default;
    ~AmpKernelFrame() = default;
    AmpKernelFrame(const AmpKernelFrame&) = delete;
    AmpKernelFrame& operator=(const AmpKernelFrame&) = delete;

    // Both outputs of a kernel that writes two: input channel 0 in pieces of at most one largest block,
    // each piece run(in, left, right, count). When both outputs name one buffer it receives the right
    // output and the left goes to `spareLeft` (a block buffer of the kernel's). Silence until the kernel
    // can process.
    template <typename Run>
    void processTwoOutputs(const float* const* in, float* const* out, int n, float* spareLeft, Run run)
    {
        const bool oneBuffer = out[0] == out[1];
        if (!canProcess())
        {
            for (int side = 0; side < (oneBuffer ? 1 : 2); ++side)
                std::fill(out[side], out[side] + std::max(n, 0), 0.0f);
            return;
        }
        inPieces(n, maxBlock,
                 [&](int at, int count) { run(in[0] + at, oneBuffer ? spareLeft : out[0] + at, out[1] + at, count); });
    }

    // The oversampling work buffer (workBlocks largest blocks) and the scratch buffers (one block each).
    float* workBuffer() { return work.data.get(); }
    float* scratchBuffer(int i) { return scratch[size_t(i)].data.get(); }

    // Prepared, with a rate, a block size and the buffers: what a kernel with a process of its own (two
    // outputs) asks before it plays.
    bool canProcess() const
    {
        const bool buffers = (contract().workBlocks == 0 || work.data) && (scratchCount() == 0 || scratch[0].data);
        return prepared && rate > 0.0f && maxBlock > 0 && buffers;
    }

private:
    // The row is read inside the members only, where the kernel is complete.
    static constexpr const AmpContract& contract() { return Kernel::contract; }
    static constexpr int scratchCount()
    {
        return contract().scratchBuffers + (contract().halves == AmpHalves::throughBuffer ? 1 : 0);
    }
    static constexpr int mostScratchBuffers = 3;

    Kernel& self() { return static_cast<Kernel&>(*this); }

    void designAll()
    {
        if constexpr (requires { self().designStages(); }) self().designStages();
    }

    void processPiece(const float* in, float* out, int n)
    {
        if constexpr (contract().halves == AmpHalves::whole)
            self().processWhole(in, out, n);
        else
        {
            constexpr bool inPlace = contract().halves == AmpHalves::inPlace;
            float* between = inPlace ? out : scratchBuffer(scratchCount() - 1);
            self().processPreamp(in, between, n);
            if constexpr (contract().interStageGainDb != 0.0f)
            {
                applyBlockGain(between, n, interStageGain<Kernel>);
                applyBlockGain(between, n, 1.0f / interStageGain<Kernel>);
            }
            if constexpr (inPlace)
                self().processPowerAmp(out, n);
            else
                self().processPowerAmp(between, out, n);
        }
    }

    bool prepared = false;
    float rate = 0.0f;
    int maxBlock = 0;
    bool preampFlag = contract().preampOversamplingAtStart;
    bool powerAmpFlag = contract().powerAmpOversamplingAtStart;
    bool fullModelFlag = contract().fullPowerAmpModelAtStart;
    TK::SampleBuffer work;
    std::array<TK::SampleBuffer, mostScratchBuffers> scratch;
};

} // namespace QN::ZRB::FX::VN3
