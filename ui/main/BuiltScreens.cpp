#include "ui/main/BuiltScreens.h"

const ScreenRegistry& builtScreens()
{
    static const ScreenRegistry registry = [] {
        ScreenRegistry screens;
        return screens;
    }();
    return registry;
}
