/*
 * Ties a selector to its hidden proxy parameter: a hold starts MIDI learn on the proxy, a proxy
 * report becomes a position written to the selector's parameter, and the proxy's automation tints
 * the selector. Reports pass through the base first. At load, the row may also have the toggles
 * replaced by slide switches.
 */
#include "ui/stomps/panels/ProxySelectorStompPanel.h"

#include "controllers/Controllers.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXSlideSwitch.h"

namespace
{
// A slide switch's frame, as fractions of the panel's width.
constexpr float slideWidth = 0.1f, slideHeight = 0.16f;
} // namespace

ProxySelectorStompPanel::ProxySelectorStompPanel(const FilmStripRow& film, const ProxySelectorRow& proxy)
    : SelectorStompPanel(film), proxyRowOf(proxy)
{
}

void ProxySelectorStompPanel::loadView()
{
    SelectorStompPanel::loadView();
    if (proxyRowOf.slideSwitches) useSlideSwitches();
}

void ProxySelectorStompPanel::useSlideSwitches()
{
    // replaceOutlet works on the switches array itself, so the tags are gathered before the loop
    // that calls it.
    std::vector<int> tags;
    for (const UXButton* toggle : switches)
        if (toggle) tags.push_back(toggle->tag());
    for (const int tag : tags)
    {
        auto* slide = replaceOutlet<UXSlideSwitch>(switches, tag, &StompControllerBase::onButton, slideWidth, slideHeight);
        slide->setImage(UXButton::State::normal, ImageStore::shared().imageNamed("SlideSwitchLever"));
        slide->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("SlideSwitchLeverOn"));
        slide->toggleVerticalOnSet = true;
        slide->verticalOn = UXSlideSwitch::Alignment::end;
        slide->verticalOff = UXSlideSwitch::Alignment::start;
    }
}

void ProxySelectorStompPanel::onHoldTimeOut(UXButton& control)
{
    // Controls other than the selector keep the base's hold action.
    if (control.tag() != proxyRowOf.selector) return SelectorStompPanel::onHoldTimeOut(control);
    Controllers& midi = midiManager();
    if (!midi.midiLearnActive()) midi.midiLearnStartSection(index(engineSection()), proxyRowOf.proxy);
}

void ProxySelectorStompPanel::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId != proxyRowOf.proxy) return;
    // With a multiplier of 2, a proxy of 0.4 gives int(0.8) = 0, 0.5 gives 1, and 2 is reached at
    // 1.0.
    const int position = positionOf(engineValue(proxyRowOf.proxy));
    // Small proxy movements inside one position therefore cause no further writes.
    if (position != int(engineValue(proxyRowOf.selector))) write(proxyRowOf.selector, float(position));
}

void ProxySelectorStompPanel::onMidiGuiParameterAutomated(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterAutomated(parameterId);
    if (parameterId != proxyRowOf.proxy) return;
    if (UXButton* selector = controlWithTag(proxyRowOf.selector)) tint(*selector, proxyRowOf.proxy);
}
