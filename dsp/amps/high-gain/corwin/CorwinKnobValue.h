#pragma once

namespace QN::ZRB::FX::VN3
{

// Stores x in a channel's knob; true when it changed, so that the caller designs again.
template <typename T> bool storeChangedKnob(T& stored, T x)
{
    if (stored == x) return false;
    stored = x;
    return true;
}

} // namespace QN::ZRB::FX::VN3
