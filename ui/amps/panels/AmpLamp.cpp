/*
 * Swaps a lamp between two named pictures from the image store; the constructor starts it dark
 * through setHighlighted.
 */
#include "ui/amps/panels/AmpLamp.h"

#include "ui/kit/ImageStore.h"

AmpLamp::AmpLamp(std::string darkImage, std::string litImage) : dark(std::move(darkImage)), lit(std::move(litImage))
{
    setInterceptsMouseClicks(false, false);
    setHighlighted(false);
}

void AmpLamp::setHighlighted(bool on)
{
    highlighted = on;
    setImage(ImageStore::shared().imageNamed(on ? lit : dark).image);
}
