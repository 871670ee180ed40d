#pragma once

namespace QN::ZRB::FX::VN3
{

// What an amp kernel is prepared for, in one record: the session's rate and largest block, the channels
// (the amps are mono: the frame plays one and reads no more), the rig's oversampling setting and its
// quality (the full power-amp circuit or the lighter table in its place).
struct AmpSpec
{
    float sampleRate = 44100.0f;
    int maximumBlockSize = 256;
    int channels = 1;
    bool oversampling = false;
    bool fullQuality = true;
};

} // namespace QN::ZRB::FX::VN3
