/*
 * Instantiates the follower once for each type the header declares extern.
 */
#include "dsp/blocks/units/EnvelopeFollower.h"

namespace QN::ZRB::TK
{

template struct EnvelopeFollowerT<float>;
template struct EnvelopeFollowerT<double>;

} // namespace QN::ZRB::TK
