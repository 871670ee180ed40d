#pragma once

#include <vector>

namespace cli
{

// A short guitar phrase synthesised with plucked-string models: a few strummed
// chords and a single-note line, about seven seconds, peak 0.5.
std::vector<float> synthesiseDemoPhrase(double sampleRate);

} // namespace cli
