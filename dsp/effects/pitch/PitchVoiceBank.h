#pragma once

#include "dsp/blocks/rate/GrainAnalyzer.h"
#include "dsp/blocks/rate/GrainSynthesizer.h"

#include <array>
#include <memory>

// Pitch-synchronous overlap-add voices: an analyzer cuts grains of its input once per pitch period and
// each voice lays them down again every period × 2^(-shift/12). Voices 0 to 2 (the doubling or choir
// voices) share one analyzer and voice 3 (the single shifted voice) has its own, so that two effects
// in two slots each analyse their own signal.
class PitchVoiceBank
{
public:
    static constexpr int voiceCount = 4;
    static constexpr int singleVoice = 3;

    // Each rebuilds the analyzers (and, for the block size, the voices) once both are known.
    void setSampleRate(float fs);
    void setBlockSize(int n);
    void setPeriod(float p);
    void setVoiceShift(int voice, float semitones);
    // Transposes the grains of the single voice by reading its input 2^(s/12) times faster.
    void setAnalysisShift(float semitones);
    // Restores the bank's start: period 100, every voice unshifted, the analyzers and voices cleared.
    void reset();
    // Feeds the analyzer of `voice` (the group it belongs to).
    void analyze(int voice, const float* in, int n);
    void render(int voice, float* out, int n);

    float voiceRatio(int voice) const { return ratios[size_t(voice)]; }

private:
    static int groupOf(int voice) { return voice == singleVoice ? 1 : 0; }
    void rebuildAnalyzers();
    bool configured() const { return sampleRate > 0.0f && blockSize > 0; }

    std::array<std::unique_ptr<QN::ZRB::TK::GrainSynthesizer>, voiceCount> voices;
    std::array<std::unique_ptr<QN::ZRB::TK::GrainAnalyzer>, 2> analyzers;
    float period = 100.0f;
    std::array<float, voiceCount> ratios{1.0f, 1.0f, 1.0f, 1.0f};
    float analysisRatio = 1.0f;
    float sampleRate = 0.0f;
    int blockSize = 0;
};
