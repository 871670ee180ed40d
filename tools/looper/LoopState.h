#pragma once

namespace QN::ZRB::TK
{

// A looper track's state as the screens show it.
enum LoopState
{
    LoopStateEmpty = 0,
    LoopStateReady = 1,
    LoopStateCountIn = 2,
    LoopStateRecording = 3,
    LoopStateStopped = 4,
    LoopStatePlaying = 5,
};

} // namespace QN::ZRB::TK
