#pragma once

#include "ui/kit/Idiom.h"

// The device classes the main screen lays itself out for: the tablet, and three phones told apart by their
// screens (320 x 480 points; a notch phone at least 812 points high; every other phone).
enum class DeviceClass
{
    tablet,
    smallPhone,
    notchPhone,
    regularPhone,
};

inline Idiom idiomOf(DeviceClass device)
{
    return device == DeviceClass::tablet ? Idiom::tablet : Idiom::phone;
}

// The class the window's idiom stands for: the tablet, or the regular phone.
inline DeviceClass deviceClassOf(Idiom idiom)
{
    return idiom == Idiom::tablet ? DeviceClass::tablet : DeviceClass::regularPhone;
}

// The reference frame of the class, in points: the tablet's and the phone's, but the small phone's own
// 320 x 480 screen.
inline juce::Rectangle<int> referenceBounds(DeviceClass device)
{
    return device == DeviceClass::smallPhone ? juce::Rectangle<int>{0, 0, 320, 480} : referenceBounds(idiomOf(device));
}
