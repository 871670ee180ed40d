/*
 * Converts between screen points and angle-radius pairs, and builds the hit test, outline and
 * label placement of ring sectors on top of that.
 */
#include "ui/studio/screens/drums/ArcGeometry.h"

#include <cmath>

namespace ArcGeometry
{
namespace
{
float radians(float degrees)
{
    return degrees * juce::MathConstants<float>::pi / 180.0f;
}
float middle(const Sector& s)
{
    return s.startDegrees + s.sizeDegrees * 0.5f;
}

// The arc of a radius from one angle to another, in steps of about a degree.
void addArc(juce::Path& path, juce::Point<float> centre, float radius, float from, float to, bool start)
{
    // A 45 degree arc becomes 45 chords; an empty one still gets 2, which keeps the division by
    // steps away from zero.
    const int steps = std::max(2, int(std::ceil(std::abs(to - from))));
    for (int i = 0; i <= steps; ++i)
    {
        const auto p = polarPoint(centre, from + (to - from) * float(i) / float(steps), radius);
        if (start && i == 0)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
    }
}
} // namespace

juce::Point<float> polarPoint(juce::Point<float> centre, float degrees, float radius)
{
    const float a = radians(degrees);
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

Polar readFromPolar(juce::Point<float> point, juce::Point<float> size)
{
    const float dx = point.x - size.x / 2.0f, dy = point.y - size.y / 2.0f;
    // atan covers only the right half, so points left of the centre get 180 added: dx = -1, dy = 1
    // gives -45 + 180 = 135. Upper right points come out negative, and dx = 1, dy = -1 turns from
    // -45 into 315 below.
    float degrees =
        std::atan(dy / dx) * 180.0f / juce::MathConstants<float>::pi + (dx >= 0.0f ? 90.0f : 270.0f) - 90.0f;
    if (degrees < 0.0f) degrees += 360.0f;
    return {degrees, std::sqrt(dx * dx + dy * dy)};
}

bool contains(const Sector& s, Polar p)
{
    // The half-open ranges give a shared edge to one sector: 45 belongs to 45..90, not to 0..45.
    return s.startDegrees <= p.degrees && p.degrees < s.startDegrees + s.sizeDegrees &&
           s.innerRadius <= p.radius && p.radius < s.outerRadius;
}

juce::Path outline(const Sector& s, juce::Point<float> centre)
{
    const float end = s.startDegrees + s.sizeDegrees;
    juce::Path path;
    addArc(path, centre, s.outerRadius, end, s.startDegrees, true);
    // Run in the opposite direction without a new sub-path, so the line to its first point forms
    // one straight side and closing the path forms the other.
    addArc(path, centre, s.innerRadius, s.startDegrees, end, false);
    path.closeSubPath();
    return path;
}

juce::Point<float> labelCentre(const Sector& s, juce::Point<float> centre)
{
    return polarPoint(centre, middle(s), (s.innerRadius + s.outerRadius) * 0.5f - 2.0f);
}

float labelRotationDegrees(const Sector& s, bool labelToInside)
{
    return middle(s) + (labelToInside ? 90.0f : 270.0f);
}
} // namespace ArcGeometry
