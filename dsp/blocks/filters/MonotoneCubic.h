#pragma once

#include <span>

namespace QN::ZRB::TK
{

// The monotone cubic Hermite curve through n >= 2 points (x strictly ascending) at `at`: each piece
// stays between its two points, a point where the data turns gets a flat tangent, inner tangents are
// the weighted harmonic means of the neighbouring secants and the end tangents the end secants. Beyond
// either end it holds the end value.
double monotoneCubicAt(std::span<const double> x, std::span<const double> y, double at);

} // namespace QN::ZRB::TK
