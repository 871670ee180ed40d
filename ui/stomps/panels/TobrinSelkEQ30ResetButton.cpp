/*
 * Turns presses and a one-shot timer into two flags, both announced through one callback without
 * arguments, so a listener reads the flags back.
 */
#include "ui/stomps/panels/TobrinSelkEQ30ResetButton.h"

#include "ui/kit/ImageStore.h"

void TobrinSelkEQ30ResetButton::setValue(bool on)
{
    if (on == pressed) return;
    setHoldStatus(false);
    pressed = on;
    repaint();
    sendValueChanged();
    // The flag is read again after the callback: if a listener released the button there, the
    // timer is not started.
    if (pressed) hold.start(holdMilliseconds, [this] { setHoldStatus(true); });
}

void TobrinSelkEQ30ResetButton::setHoldStatus(bool on)
{
    if (!on) hold.stop();
    if (on == held) return;
    held = on;
    sendValueChanged();
}

void TobrinSelkEQ30ResetButton::sendValueChanged()
{
    if (onValueChanged) onValueChanged();
}

void TobrinSelkEQ30ResetButton::paint(juce::Graphics& g)
{
    const NamedImage face =
        ImageStore::shared().imageNamed(pressed ? "TobrinSelkEQ30ResetPressed" : "TobrinSelkEQ30Reset");
    if (face.isValid()) g.drawImageWithin(face.image, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred);
}
