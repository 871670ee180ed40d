#pragma once

namespace QN::ZRB::TK
{

// Two constants kept as their reciprocals so the per-sample code multiplies instead of dividing.
struct ReciprocalPair
{
    float first = 0.0f;
    float second = 0.0f;
};

inline void setReciprocalPair(ReciprocalPair& pair, float x1, float x2)
{
    pair.first = 1.0f / x1;
    pair.second = 1.0f / x2;
}

} // namespace QN::ZRB::TK
