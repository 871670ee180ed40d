#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW
{
class Project;

// The longest timeline a project may ask for: one day, in the tenths of a second of "projectLength".
constexpr int longestProjectLength = 24 * 60 * 60 * 10;

// What a loaded project holds that its readers leave out or replace by defaults: missing groups, a timeline
// length outside 0 .. `longestProjectLength`, clip file names that would leave the project's folders. One
// line each; empty for a sound project.
juce::StringArray checkProject(Project& project);

} // namespace QN::DAW
