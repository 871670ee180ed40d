#pragma once

#include <memory>
#include <span>
#include <string_view>

class AmpControllerBase;

// An amp panel class as the registry finds it: by its name alone ("Amp" + the row name).
struct AmpPanelClass
{
    const char* name;
    std::unique_ptr<AmpControllerBase> (*make)();
};

// The panel made from a class name, or null for a name no class has. The families are asked in the order
// below: a class with behaviour of its own shadows the plain film-strip row of the same name.
std::unique_ptr<AmpControllerBase> makeAmpPanel(std::string_view className);

// The families (each in its own file under ui/amps/panels).
std::span<const AmpPanelClass> movingPartAmpPanelClasses();  // moving parts, meters, lamps, stepped selectors, effects
std::span<const AmpPanelClass> channelBodyAmpPanelClasses(); // bodies that follow channel and bypass, valve preamp
std::span<const AmpPanelClass> filmStripAmpPanelClasses();   // every plain film-strip panel, channel and lamp panels
