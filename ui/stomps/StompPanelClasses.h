#pragma once

#include <memory>
#include <span>
#include <string_view>

class StompControllerBase;

// A panel class as the registry finds it: by its name alone.
struct StompPanelClass
{
    const char* name;
    std::unique_ptr<StompControllerBase> (*make)();
};

// The panel made from a class name, or null for a name no class has. The families are asked in the order
// below: a class with behaviour of its own shadows the plain film-strip row of the same name.
std::unique_ptr<StompControllerBase> makeStompPanel(std::string_view className);

// The families (each in its own file under ui/stomps/panels).
std::span<const StompPanelClass> pedalPanelClasses();     // wah and pitch pedals, choir, morph, pitch fix
std::span<const StompPanelClass> tempoPanelClasses();     // tempo-sync swap, engine lights and meters, thirty-band EQ
std::span<const StompPanelClass> selectorPanelClasses();  // EQs, de-esser, octave, proxy selectors, switch lights
std::span<const StompPanelClass> filmStripPanelClasses(); // every plain film-strip panel, and the empty stomp
