/*
 * Scales a clamped fraction straight to a step count: 0.5 over a range of 10 is step 5.
 */
#include "ui/main/controls/UXLeftLevel.h"

void UXLeftLevel::setValue(float value)
{
    setSteps(juce::jlimit(0.0f, 1.0f, value) * static_cast<float>(range()));
}
