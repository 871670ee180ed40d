#pragma once

#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/amps/framework/TableWaveshaperData.h"
#include "dsp/blocks/filters/FlatEndCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

// The Flexi preamp stages whose clipper is a sampled transfer curve and whose
// gain-dependent sections take their corners from gain-indexed tables.
namespace QN::ZRB::FX::VN3
{

// The value of a 999-entry gain table at the gain g, clamped to [0.001, 0.999]
// (NaN to 0.001) and interpolated between neighbouring entries; the top gain
// reads the last entry.
float gainTableValue(const TableWaveshaperData::GainTable& table, float g);

namespace Marlow1959MkII
{
// Five gain-dependent first-order sections, a sampled curve, then the tone stack.
class PreAmp final : public FlexiPreAmpStage<0>
{
public:
    PreAmp();
    void prepare() override;
    void release() override;
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;
    void reset() override;
    void setGain(float g) override;
    void setOversampling(bool on) override;

    // Corner frequency i (T1, T2, T3, T4p, T4z, T5) at the gain g; needs prepare.
    float corner(int i, float g) const { return corners[size_t(i)].lookup(g); }
    const TK::TransferCurveTable& curve() const { return shaper; }

private:
    void designSections();

    std::array<TK::FirstOrderSection, 5> filters{};
    std::array<TK::TransferCurveTable, 6> corners;
    TK::TransferCurveTable shaper;
    TK::FlatEndCurve shaperReads;
};
} // namespace Marlow1959MkII

namespace PelhamZMT5150
{
// Fourteen fixed and gain-dependent sections around two sampled curves in series.
class PreAmp final : public FlexiPreAmpStage<5>
{
public:
    PreAmp();
    void prepare() override;
    void release() override;
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;
    void reset() override;
    void setGain(float g) override;
    void setOversampling(bool on) override;

    const TK::TransferCurveTable& firstCurve() const { return first; }
    const TK::TransferCurveTable& secondCurve() const { return second; }

private:
    void designGainSections();
    void clearOversamplers();

    // Biquads (the base's sections): S1, S6, S7, S8, S9; first order: S2 to S5, S10 to S14.
    std::array<TK::FirstOrderSection, 9> filters{};
    TK::HalfbandState secondUp{}, secondDown{};
    TK::TransferCurveTable first, second;
    TK::FlatEndCurve firstReads, secondReads;
};
} // namespace PelhamZMT5150

namespace CalderStelvar
{
// A low-pass, a sampled curve, two fixed sections and the gain section, then the tone stack.
class PreAmp final : public FlexiPreAmpStage<0>
{
public:
    PreAmp();
    void prepare() override;
    void release() override;
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;
    void reset() override;
    void setGain(float g) override;

    const TK::TransferCurveTable& curve() const { return shaper; }

private:
    void designGainSection();

    std::array<TK::FirstOrderSection, 4> filters{};
    TK::TransferCurveTable shaper;
    TK::FlatEndCurve shaperReads;
};
} // namespace CalderStelvar

} // namespace QN::ZRB::FX::VN3
