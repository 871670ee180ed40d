/*
 * Splits a time into single digits, one for each film-strip wheel. setType stores the layout,
 * replaces the wheels and swaps the printed background; setValue then does the arithmetic for that
 * layout and turns the wheels. The wheels are the only place the digits are kept, and shownText
 * reads them back from there.
 */
#include "ui/studio/screens/mixer/VNTimeDigits.h"

#include "ui/kit/ImageStore.h"

namespace
{
// Where each wheel sits from the counter's left edge, before the common offset of 20 points.
constexpr std::array<float, VNTimeDigits::wheelCount> secondsX{87, 73, 50, 36, 12, -2};
constexpr std::array<float, VNTimeDigits::wheelCount> musicalX{85, 73, 56, 26, 12, -2};

// Brings a digit into 0 ... top by steps of top + 1, as a mechanical wheel turns past its end.
int wrapped(int digit, int top = 9)
{
    // With top 9, 23 becomes 13 and then 3, and -1 becomes 9; with top 5, 7 becomes 1.
    while (digit < 0)
        digit += top + 1;
    while (digit > top)
        digit -= top + 1;
    return digit;
}
} // namespace

VNTimeDigits::VNTimeDigits()
{
    setOpaque(false);
    background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(background);
    setType(true);
}

void VNTimeDigits::setType(bool seconds)
{
    // Has to come before createKnobs, which reads it for the positions and the hidden wheel.
    inSeconds = seconds;
    createKnobs();
    background.setImage(ImageStore::shared().imageNamed(seconds ? secondsBackground : musicalBackground).image);
}

void VNTimeDigits::createKnobs()
{
    const auto& xs = inSeconds ? secondsX : musicalX;
    auto& images = ImageStore::shared();
    for (int i = 0; i < wheelCount; ++i)
    {
        auto knob = std::make_unique<UXKnob>();
        knob->setBounds(juce::Rectangle<float>(xs[size_t(i)] + 20.0f, 15.0f, 16.0f, 20.0f).toNearestInt());
        knob->setImage(UXButton::State::normal, images.imageNamed(digitSample));
        knob->setImage(UXButton::State::highlighted, images.imageNamed(digitFilm));
        knob->prefersIntegerControlValues = true;
        knob->setInterceptsMouseClicks(false, false);
        knob->bindFilmStrips(images.imageNamed(digitFilm), images.imageNamed(digitSample));
        knob->setVisible(inSeconds || i != 1);
        // addChildComponent keeps the visibility set above; addAndMakeVisible would show the
        // hidden wheel again.
        addChildComponent(*knob);
        // Assigning destroys the former wheel, which takes itself out of this component.
        wheels[size_t(i)] = std::move(knob);
    }
}

// Musical digits count from 1. Beat 5.5 reads bar 002, beat 2, sixteenth 3: 5 / 4 + 1 = 2, 5 wraps
// to 1 and adds 1, and 0.5 * 4 + 1 = 3. The + 4 gives the higher bar digits the same one-bar
// shift, so beat 36 turns the tens wheel to 1 as the units reach 0.
void VNTimeDigits::setValue(float value)
{
    auto set = [this](int wheel, int digit) { wheels[size_t(wheel)]->setValue(float(digit)); };
    const int whole = int(value);
    // 3725 seconds read 010205: 3725 / 60 = 62 wraps to 2, and 3725 / 10 = 372 wraps to 0 with top
    // 5.
    if (inSeconds)
    {
        set(5, wrapped(whole / 36000));
        set(4, wrapped(whole / 3600));
        set(3, wrapped(whole / 600, 5));
        set(2, wrapped(whole / 60));
        set(1, wrapped(whole / 10, 5));
        set(0, wrapped(whole));
        return;
    }
    set(5, wrapped((whole + 4) / 400));
    set(4, wrapped((whole + 4) / 40));
    set(3, wrapped(whole / 4 + 1));
    set(2, wrapped(whole, 3) + 1);
    set(0, int((value - float(whole)) * 4.0f) + 1);
}

juce::String VNTimeDigits::shownText() const
{
    juce::String text;
    for (int i = wheelCount - 1; i >= 0; --i)
        if (wheels[size_t(i)]->isVisible()) text << juce::String(int(wheels[size_t(i)]->value()));
    return text;
}

void VNTimeDigits::resized()
{
    background.setBounds(getLocalBounds());
}
