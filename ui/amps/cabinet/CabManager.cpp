/*
 * Converts between points in the cabinet picture and the microphones' stored placement values.
 * Dragged points are first brought into their cone and then measured from its centre in units of
 * the radius; stored values take the reverse path. The measures divide by the radius, so setup
 * must supply a diameter above zero first.
 */
#include "ui/amps/cabinet/CabManager.h"

#include <algorithm>
#include <cmath>

void CabManager::setup(double diameter, juce::Point<double> centre1, juce::Point<double> centre2)
{
    coneRadius = diameter / 2.0;
    cone1 = centre1;
    cone2 = centre2;
}

bool CabManager::isInside(juce::Point<double> p, int cone) const
{
    const auto d = p - coneCenter(cone);
    // A point exactly on the rim counts as outside; pointOnCone then returns it to the rim.
    return d.x * d.x + d.y * d.y < coneRadius * coneRadius;
}

juce::Point<double> CabManager::pointInCone(juce::Point<double> p, int cone) const
{
    const auto centre = coneCenter(cone);
    if (isSingleCone()) p.x = cone == 0 ? std::min(p.x, centre.x) : std::max(p.x, centre.x);
    return isInside(p, cone) ? p : pointOnCone(p, cone);
}

juce::Point<double> CabManager::pointOnCone(juce::Point<double> p, int cone) const
{
    const auto centre = coneCenter(cone);
    double dx = p.x - centre.x, dy = p.y - centre.y;
    if (dx == 0.0) dx = 1.0;
    if (dy == 0.0) dy = 1.0;
    // The slope loses the direction, which side restores. For a radius of 50 and an offset of (60,
    // 80), k is 5/3 and the result lies at (30, 40) from the centre.
    const double slope = dy / dx, k = std::sqrt(1.0 + slope * slope);
    const double side = dx >= 0.0 ? 1.0 : -1.0;
    return {centre.x + side * coneRadius / k, centre.y + side * coneRadius * slope / k};
}

double CabManager::constrainedXForPoint(juce::Point<double> p, int cone) const
{
    if (isInside(p, cone)) return p.x;
    const auto centre = coneCenter(cone);
    // Clamping keeps the number under the root from going negative. With a radius of 50 and a
    // point 30 below the centre, s is 40.
    const double y = std::clamp(p.y, centre.y - coneRadius, centre.y + coneRadius);
    const double d = centre.y - y;
    const double s = double(std::sqrt(float(coneRadius * coneRadius - d * d)));
    return p.x > centre.x ? centre.x + s : centre.x - s;
}

float CabManager::axisValueOfPoint(juce::Point<double> p, int cone) const
{
    const auto q = pointInCone(p, cone) - coneCenter(cone);
    const double dy = yAxis ? q.y : 0.0;
    return std::clamp(float(std::sqrt(q.x * q.x + dy * dy) / coneRadius), 0.0f, 1.0f);
}

float CabManager::xAxisValueOfPoint(juce::Point<double> p, int cone) const
{
    return float((pointInCone(p, cone).x - coneCenter(cone).x) / coneRadius);
}

float CabManager::yAxisValueOfPoint(juce::Point<double> p, int cone) const
{
    return yAxis ? float((pointInCone(p, cone).y - coneCenter(cone).y) / coneRadius) : 0.0f;
}

double CabManager::xPositionForAxis(float value, int cone) const
{
    double v = value;
    if (isSingleCone()) v = cone == 0 ? -std::abs(v) : std::abs(v);
    return coneCenter(cone).x + v * coneRadius;
}

double CabManager::yPositionForAxis(float value, int cone) const
{
    return yAxis ? coneCenter(cone).y + value * coneRadius : coneCenter(cone).y;
}
