#include "dsp/effects/pitch/PitchVoiceBank.h"

#include <cmath>

using namespace QN::ZRB::TK;

void PitchVoiceBank::setSampleRate(float fs)
{
    sampleRate = fs;
    if (configured()) rebuildAnalyzers();
}

void PitchVoiceBank::setBlockSize(int n)
{
    blockSize = n;
    for (auto& voice : voices)
        voice = std::make_unique<GrainSynthesizer>(n);
    if (configured()) rebuildAnalyzers();
}

// Grains for pitches down to 80 Hz, read at up to twice real time (or half of it) for the voice group and
// four times for the single voice, whose grains may be transposed by two octaves either way.
void PitchVoiceBank::rebuildAnalyzers()
{
    for (int group = 0; group < 2; ++group)
        analyzers[size_t(group)] = std::make_unique<GrainAnalyzer>(
            GrainAnalyzer::Config{.lowestFrequency = 80.0f,
                                  .sampleRate = sampleRate,
                                  .maxRatio = group == groupOf(singleVoice) ? 4.0f : 2.0f,
                                  .blockSize = blockSize});
    analyzers[1]->setPitchRatio(analysisRatio);
    for (int v = 0; v < voiceCount; ++v)
        voices[size_t(v)]->setAnalyzer(analyzers[size_t(groupOf(v))].get());
    setPeriod(100.0f);
}

void PitchVoiceBank::setPeriod(float p)
{
    period = p;
    if (!configured()) return;
    for (auto& analyzer : analyzers)
        analyzer->setPeriod(p);
    for (int v = 0; v < voiceCount; ++v)
        voices[size_t(v)]->setGrainSpacing(p * ratios[size_t(v)]);
}

void PitchVoiceBank::setVoiceShift(int voice, float semitones)
{
    ratios[size_t(voice)] = std::exp2(-semitones / 12.0f);
    if (configured()) voices[size_t(voice)]->setGrainSpacing(ratios[size_t(voice)] * period);
}

void PitchVoiceBank::setAnalysisShift(float semitones)
{
    analysisRatio = std::exp2(-semitones / 12.0f);
    if (configured()) analyzers[1]->setPitchRatio(analysisRatio);
}

void PitchVoiceBank::reset()
{
    ratios.fill(1.0f);
    if (!configured()) return;
    for (auto& analyzer : analyzers)
        analyzer->reset();
    for (auto& voice : voices)
        voice->reset();
    setPeriod(100.0f);
}

void PitchVoiceBank::analyze(int voice, const float* in, int n)
{
    analyzers[size_t(groupOf(voice))]->process(in, n);
}

void PitchVoiceBank::render(int voice, float* out, int n)
{
    voices[size_t(voice)]->process(out, n);
}
