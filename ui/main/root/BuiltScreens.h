#pragma once

#include "ui/main/ScreenRegistry.h"

// The screens this program has built, the window's first one first.
const ScreenRegistry& builtScreens();
