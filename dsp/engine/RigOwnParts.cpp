#include "dsp/engine/RigOwnParts.h"

namespace RigParts
{

// Analysis of 16384 points with an overlap of 2, a decision every 2 analyses,
// no smoothing and a -100 dB floor.
FeedbackKillerPart::FeedbackKillerPart()
{
    killer.configure(16384, 2, 2, 0.0f, -100.0f);
}

void addRigOwnParts(Set& parts)
{
    parts.makeFeedbackKiller = [] { return std::make_unique<FeedbackKillerPart>(); };
}

} // namespace RigParts
