/*
 * Connects notifications to the core's reactions: handlers registered here drive the tuner, the
 * controllers, the motion sensor and the rig's MIDI links. When a model loads, the bypass link
 * saved by selectModel moves to the new model, and default links fill in if the section has none.
 * When a preset loads, links are made in bulk, but only where none exist yet. Tilt readings pass
 * through tiltValue into parameter 0 of the stomps that use tilt.
 */
#include "app/core/AppManager.h"

#include "controllers/MidiManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace names = Platform::Notifications;

// The integer under the key, 0 when the notification has none.
int integerOf(const Platform::Notification& n, Platform::NotificationKey<int64_t> key)
{
    return int(n.userInfo.get(key, 0));
}
} // namespace

void AppManager::observe(Platform::NotificationName name,
                         std::function<void(const Platform::Notification&)> handler)
{
    // The returned observer is kept in observers. The handlers registered in this way capture
    // this, so they must not run after the object is gone.
    observers.push_back(notifications().addObserver(name, std::move(handler)));
}

void AppManager::observeEngineEvents()
{
    observe(names::Engine::modelLoaded,
            [this](const Platform::Notification& n)
            {
                // An index that sectionAt turns down is ignored, while a report without the key
                // reads as 0 and so counts as section 0.
                if (const auto section = sectionAt(integerOf(n, names::Engine::sectionIndex)))
                    engineModelLoadedNotificationObserver(*section);
            });
    observe(names::Engine::presetApplied,
            [this](const Platform::Notification&) { enginePresetAppliedNotificationObserver(); });
    observe(names::Engine::routeChanged, [this](const Platform::Notification&) { updateInputGainMode(); });
}

void AppManager::observeMidiTriggers()
{
    // The command number is used directly as an index into commandTriggers, so a newly handled
    // command must lie inside that table.
    const auto trigger = [](int command) { return names::Midi::commandTriggers[size_t(command)]; };
    observe(trigger(2), [this](const Platform::Notification&) { handleTunerState(); });
    observe(trigger(6), [this](const Platform::Notification&) { handleMidiBankPrevious(); });
    observe(trigger(7), [this](const Platform::Notification&) { handleMidiBankNext(); });
    observe(trigger(8), [this](const Platform::Notification&) { handleBoardSwitchMode(); });
}

void AppManager::observeDornBoxEvents()
{
    observe(names::Midi::peripheralChange,
            [this](const Platform::Notification&) { env.controllers->dornBoxConnectionChanged(); });
    observe(names::Presets::favoriteIndexChanged, [this](const Platform::Notification& n)
            { env.controllers->dornBoxFavoriteChanged(integerOf(n, names::Presets::favoriteIndex)); });
}

void AppManager::handleTunerState()
{
    tuner->invertState();
}

// The bank-back command raises the foot controller's bank, the bank-next command lowers it.
void AppManager::handleMidiBankPrevious()
{
    env.controllers->footControllerBankUp();
}

void AppManager::handleMidiBankNext()
{
    env.controllers->footControllerBankDown();
}

void AppManager::handleBoardSwitchMode()
{
    env.controllers->setProgramChangeMode(!env.controllers->isProgramChangeMode());
}

void AppManager::observeTiltEvents()
{
    observe(names::Engine::accelerometerChanged, [this](const Platform::Notification& n)
            { checkAccelerometerActivation(n.userInfo.get(names::Engine::accelerometerStatus, false)); });
}

void AppManager::checkAccelerometerActivation(bool on)
{
    // A repeated report of the same state ends here, so updates are started or stopped once per
    // change.
    if (on == accelerometerOn) return;
    accelerometerOn = on;
    if (on)
        env.motion->startAccelerometerUpdates([this](const Motion::Reading& r)
                                              { accelerometerDidAccelerate(r); });
    else
        env.motion->stopAccelerometerUpdates();
}

// Maps the size of a tilt, whichever its sign, to 0..1 by 1.2 - 2a, with less tilt giving more. At
// a = 0.1 or below the result is 1, at 0.35 it is 0.5, and from 0.6 upwards the clamp holds it at
// 0.
float AppManager::tiltValue(double component)
{
    const double a = std::fabs(double(float(component)));
    const float v = float(1.0 - (2.0 * a - 0.2));
    return std::clamp(v, 0.0f, 1.0f);
}

void AppManager::accelerometerDidAccelerate(const Motion::Reading& reading)
{
    const bool tablet = env.motion->idiom() == Motion::Idiom::tablet;
    // The axis depends on the device: a tablet is read along x, anything else along y.
    const float v = tiltValue(tablet ? reading.x : reading.y);
    for (int stomp = 0; stomp < RigSection::stompCount; ++stomp)
        if (section(Section(stomp)).usesTilt())
            apply(ParameterChange::set({Section(stomp), ParamId(0)}, v, ParameterChange::Origin::tilt));
    // Posted for each reading, even when no stomp uses tilt and no parameter was changed.
    notifications().post(names::Core::wahTiltChanged,
                         Platform::NotificationInfo().set(names::Core::tiltValue, double(v)));
}

void AppManager::midiControlChangeNotificationObserver(int cc, int value)
{
    env.controllers->dornBoxControlChange(cc, value);
}

void AppManager::midiSysexNotificationObserver(const unsigned char* bytes, int size)
{
    env.controllers->dornBoxSysex(bytes, size);
}

namespace
{
// The interface's default controls.
constexpr int dornBoxPedalControl = 11;
constexpr int dornBoxFirstStompControl = 20;
constexpr int dornBoxPedalSwitchControl = 26;
} // namespace

void AppManager::engineModelLoadedNotificationObserver(Section section)
{
    // Taken as a copy before modelChanged is posted: if an observer selects another model,
    // selectModel overwrites the stored list, and the links to carry over would be lost.
    const std::vector<MidiAssociation> saved = lastMidiAssociationsInSection(section);
    const int oldBypass = lastBypassIdInSection(section);
    const int number = index(section);
    notifications().post(names::Core::modelChanged,
                         Platform::NotificationInfo().set(names::Engine::sectionIndex, int64_t(number)));
    Controllers& controllers = *env.controllers;
    const SectionView view = this->section(section);
    if (holdsEffect(section))
    {
        // Done before the empty-effect return below, so a section that has just been emptied is
        // also passed on.
        if (controllers.skyPlankWasEverConnected())
            controllers.autolinkModelInSectionToSkyplank(number, Models::emptyEffectIndex, 0);
        if (view.model().index == Models::emptyEffectIndex) return;
    }
    const ParameterRef bypass = view[view.bypassId()];
    // The saved links still name the old model's parameter ids, so the search uses the old bypass
    // id. If the bypass was 5 with CC 40 and is now 3, CC 40 is linked to 3. Links of other
    // parameters are not carried over.
    const auto carried = std::ranges::find(saved, view[ParamId(oldBypass)], &MidiAssociation::parameter);
    // A saved link with ccNumber -1 has no control to carry over.
    if (carried != saved.end() && carried->ccNumber != -1)
        controllers.linkModelParameter(bypass, carried->ccNumber);
    // Defaults are for sections without links; a bypass link carried over just above is enough to
    // stop here.
    if (!controllers.isDornBoxConnected() || !controllers.midiAssociationsInSection(number).empty()) return;
    const auto isFree = [&](int cc) { return controllers.midiAssociationsForCC(cc).empty(); };
    // A pedal model gets the pedal and its switch as a pair, or nothing if the switch control is
    // already linked elsewhere. Other stomps get 20 plus their section number, so section 1 gets
    // 21, if that control is free. Sections past the stomps without a pedal get no default.
    if (view.pedalId() != SectionView::none)
    {
        if (!isFree(dornBoxPedalSwitchControl)) return;
        controllers.linkModelParameter(view[view.pedalId()], dornBoxPedalControl);
        controllers.linkModelParameter(bypass, dornBoxPedalSwitchControl);
    }
    else if (number < RigSection::stompCount && isFree(dornBoxFirstStompControl + number))
        controllers.linkModelParameter(bypass, dornBoxFirstStompControl + number);
}

void AppManager::enginePresetAppliedNotificationObserver()
{
    // Observers hear of the preset before links are added. The LEDs and automations come last so
    // that they are refreshed with the new links in place.
    notifications().post(names::Core::presetLoaded);
    if (env.controllers->skyPlankWasEverConnected() && !env.controllers->isProgramChangeMode())
        autoLinkStompsToSkyplank();
    autoLinkStompsToDornBox();
    env.controllers->updateStompModeLeds();
    env.controllers->refreshAutomations();
}

void AppManager::skyPlankAboutToChangeMode()
{
    // Handles the case that enginePresetAppliedNotificationObserver leaves out: there, linking is
    // skipped while program change mode is on.
    if (env.controllers->isProgramChangeMode()) autoLinkStompsToSkyplank();
}

void AppManager::autoLinkStompsToSkyplank()
{
    Controllers& controllers = *env.controllers;
    // A single existing association is enough to leave them all as they are, so links the user or
    // the preset made are not overwritten.
    if (!controllers.skyPlankWasEverConnected() || controllers.skyplankAssociationsCount() != 0) return;
    for (int s = 0; s < RigSection::stompCount; ++s)
        controllers.autolinkModelInSectionToSkyplank(s, Models::emptyEffectIndex, 0);
}

void AppManager::autoLinkStompsToDornBox()
{
    Controllers& controllers = *env.controllers;
    if (!controllers.isDornBoxConnected()) return;
    if (controllers.midiAssociationsCount() == 0)
    {
        // The first section with a pedal, searched through all sections and not just the stomps,
        // gets the pedal controls; -1 means there is none. With the pedal in section 2, stomps 0
        // and 1 get controls 20 and 21, and section 2 gets 11 and 26 instead of 22.
        int pedalSection = -1;
        for (int s = 0; s < RigSection::count && pedalSection == -1; ++s)
            if (section(Section(s)).pedalId() != SectionView::none) pedalSection = s;
        for (int s = 0; s < RigSection::stompCount; ++s)
            if (const SectionView stomp = section(Section(s));
                s != pedalSection && stomp.model().index != Models::emptyEffectIndex)
                controllers.linkModelParameter(stomp[stomp.bypassId()], dornBoxFirstStompControl + s);
        if (pedalSection != -1)
        {
            const SectionView pedal = section(Section(pedalSection));
            controllers.linkModelParameter(pedal[pedal.pedalId()], dornBoxPedalControl);
            controllers.linkModelParameter(pedal[pedal.bypassId()], dornBoxPedalSwitchControl);
        }
    }
    // Reached whenever the box is connected, also when existing links kept new ones from being
    // made.
    controllers.refreshAutomations();
}
