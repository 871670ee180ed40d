/*
 * Runs the cabinet screen: it shows the cab section's state and passes the user's choices to the
 * core. Picks and presses change the core first or alongside the button, then the update methods
 * read the section again and redraw the picture, stands, titles and preview. Preset loads take
 * nearly the same path through an observer. The special cabinet affects several of these methods,
 * since it locks the microphone controls and closes the preview.
 */
#include "ui/amps/cabinet/CabViewController.h"

#include "app/core/AppManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/amps/cabinet/CabinetTables.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"

#include <algorithm>

namespace names = Platform::Notifications;

namespace
{
constexpr const char* matchCabKey = "matchCab";
// The MIDI source of the bindings a new cabinet drops; the foot controller's stay.
constexpr int midiSource = 0;

juce::String carouselTitle(int model, const char* file)
{
    return juce::String(VNCarousel::modelNameForModelIndex(model, file)).toUpperCase();
}
} // namespace

// The observers are registered after the views are set up, and refresh then fills the screen from
// the section, so no preset load is needed for a first picture.
CabViewController::CabViewController(AppManager& app, Idiom idiom)
    : core(app), parameters(app), layoutIdiom(idiom), preview(app, cones, idiom), left(idiom), right(idiom),
      blendSlider(idiom == Idiom::tablet ? "CabsSliderThumb_iPad" : "CabsSliderThumb", "BottomSectionSliderTrack"),
      tweeterSlider("CabsSliderThumb", "BottomSectionSliderTrack")
{
    setComponentID("CabViewController");
    cabPicker.source = micPicker.source = this;
    cabPicker.delegate = micPicker.delegate = this;
    setupCarousels();
    setupViews();
    observers.observe(names::Core::presetLoaded, this, &CabViewController::presetChangedObserver);
    observers.observe(names::Cabinet::parameterChanged, this, &CabViewController::updateStands);
    observers.observe(names::Cabinet::previewClosed, this, &CabViewController::cabPreviewClosedNotificationObserver);
    refresh();
}

CabViewController::~CabViewController()
{
    popover.reset();
    // The selector was handed in from outside and its callback captures this, so it must not keep
    // that callback once the screen is gone.
    if (cabSelector) cabSelector->onClick = nullptr;
}

int CabViewController::cabinetModel() const
{
    return core.section(Section::cab).model().index;
}

void CabViewController::setCabSelectorButton(juce::Button* button)
{
    cabSelector = button;
    if (button) button->onClick = [this] { cabSelectorPressed(); };
    // A newly attached button gets the current cabinet's name at once. Null is accepted and merely
    // detaches the screen from its selector.
    updateTitleButtons();
}

// Everything the screen shows, from the section's parameters.
void CabViewController::refresh()
{
    rebuildCab();
    rebuildMics();
    updateStands();
    updateTitleButtons();
    updateBypassAndBlend();
    updateMatchButton();
    preview.updateMicHandles();
}

// Unlike refresh this leaves the match button alone, as its state comes from the user defaults and
// not from the preset.
void CabViewController::presetChangedObserver()
{
    rebuildCab();
    rebuildMics();
    updateBypassAndBlend();
    updateStands();
    updateTitleButtons();
    preview.updateMicHandles();
}

// Without a row for the cabinet the picture and the cones stay as they were.
void CabViewController::rebuildCab()
{
    if (const auto row = CabinetTables::cabinetRow(parameters.index(CabParameters::model)))
    {
        // The tablet has its own pictures, found by the row's name with the suffix added.
        const std::string name = std::string(row->name) + (layoutIdiom == Idiom::tablet ? "_iPad" : "");
        cabinet.setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
    }
    updateCabManager();
    // The handles are placed after the cone geometry is updated, because a single cone confines
    // each of them to one half.
    preview.updateMicHandles();
    tweeterView.setVisible(core.section(Section::cab).hasTweeterLevel());
    const float level = parameters.get(CabParameters::highLevel);
    // Each idiom has its own tweeter control, and only that one is given the level. The slider is
    // set without a notification, so showing the level doesn't count as a change by the user.
    if (layoutIdiom == Idiom::tablet)
        tweeterKnob.setValue(level);
    else
        tweeterSlider.setValue(level, juce::dontSendNotification);
}

void CabViewController::updateBypassAndBlend()
{
    bypass.setSelected(core.section(Section::cab).isBypassed());
    blendSlider.setValue(parameters.get(CabParameters::blend), juce::dontSendNotification);
}

void CabViewController::updateMatchButton()
{
    matchButton.setSelected(core.userDefaults().boolForKey(matchCabKey));
}

// The special cabinet takes no microphones: both titles empty, the accessories locked.
void CabViewController::updateTitleButtons()
{
    const int cab = cabinetModel();
    const juce::String cabName = carouselTitle(cab, cabCarouselFile);
    const bool special = cab == CabinetTables::specialCabinet;
    // The accessories follow the cabinet here, so any path that changes the model has to end in
    // this method, or the microphone controls stay locked or free for the previous one.
    updateCabinetAccessories(!special);
    const int mic1 = special ? CabinetTables::noMicrophone : parameters.index(CabParameters::mics[0].model);
    const int mic2 = special ? CabinetTables::noMicrophone : parameters.index(CabParameters::mics[1].model);
    const juce::String mic1Name = carouselTitle(mic1, micCarouselFile), mic2Name = carouselTitle(mic2, micCarouselFile);
    if (cabSelector) cabSelector->setButtonText(cabName);
    leftMicSelector.setButtonText(mic1Name);
    rightMicSelector.setButtonText(mic2Name);
    // The selectors carry the full names on both idioms; the phone's own titles get shortened ones
    // as well.
    if (layoutIdiom != Idiom::phone) return;
    cabTitle.setButtonText(CabinetTables::trimmedCabName(cabName.toStdString()));
    leftMicTitle.setButtonText(CabinetTables::trimmedMicName(mic1Name.toStdString()));
    rightMicTitle.setButtonText(CabinetTables::trimmedMicName(mic2Name.toStdString()));
}

void CabViewController::updateCabinetAccessories(bool enabled)
{
    bar.setInterceptsMouseClicks(enabled, enabled);
    blendView.setAlpha(enabled ? 1.0f : 0.5f);
    previewButton.setInterceptsMouseClicks(enabled, enabled);
    previewButton.setAlpha(enabled ? 1.0f : 0.5f);
    previewButton.setVisible(enabled);
    // Enabling stops here and leaves an open preview open. Disabling also closes it and clears its
    // button, so the locked screen doesn't keep a preview that can no longer be toggled.
    if (enabled) return;
    preview.close();
    previewButton.setSelected(false);
}

void CabViewController::bypassPressed()
{
    const bool bypassed = !bypass.isSelected();
    bypass.setSelected(bypassed);
    // The new state is taken from the button, not from the section, so updateBypassAndBlend has to
    // keep the button in step after a preset load.
    core.apply(ParameterChange::bypass(Section::cab, bypassed));
}

void CabViewController::matchCabPressed()
{
    const bool on = !matchButton.isSelected();
    matchButton.setSelected(on);
    auto& defaults = core.userDefaults();
    defaults.set(matchCabKey, on);
    defaults.synchronize();
    // Switching matching off only saves the choice and keeps the present cabinet. Switching it on
    // also selects the cabinet for the current amp, after which the whole section is shown again.
    if (!on) return;
    core.selectMatchingCabForCurrentAmp();
    presetChangedObserver();
}

void CabViewController::cabPreviewButtonPressed()
{
    const bool open = !previewButton.isSelected();
    previewButton.setSelected(open);
    // On the phone both buttons give way while the preview is open. They return here or, when the
    // preview is closed by its own button, through cabPreviewClosedNotificationObserver.
    if (layoutIdiom == Idiom::phone)
    {
        matchButton.setVisible(!open);
        previewButton.setVisible(!open);
    }
    if (open)
        preview.open();
    else
        preview.close();
    displayTipsIfNecessary();
}

void CabViewController::cabPreviewClosedNotificationObserver()
{
    if (layoutIdiom != Idiom::phone) return;
    previewButton.setSelected(false);
    // The special cabinet also closes the preview, through updateCabinetAccessories, so the model
    // is checked here; showing the button regardless would bring it back on a cabinet that locks
    // it.
    previewButton.setVisible(cabinetModel() != CabinetTables::specialCabinet);
    matchButton.setVisible(true);
    displayTipsIfNecessary();
}

void CabViewController::ampButtonPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(names::Screens::displayCab);
}

void CabViewController::displayTipsIfNecessary()
{
    auto& tips = QNTooltips::shared();
    // An open preview takes no tips. Otherwise the tablet has one set, and the phone's depends on
    // whether the carousel is out.
    if (previewButton.isSelected()) return tips.closeTips();
    if (layoutIdiom == Idiom::tablet) return tips.displayTipsIfNecessary("CabPad");
    tips.displayTipsIfNecessary(isCarouselOpen() ? "CabOpen" : "Cab");
}

int CabViewController::modelIndexInSection(int section)
{
    if (section == cabSection) return cabinetModel();
    if (section == mic1Section) return parameters.index(CabParameters::mics[0].model);
    if (section == mic2Section) return parameters.index(CabParameters::mics[1].model);
    // A section that is none of the three has no model, which -1 stands for.
    return -1;
}

void CabViewController::carouselModelSelected(int model, int section)
{
    if (section == cabSection) return pickCabinet(model);
    if (section != mic1Section && section != mic2Section) return;
    // The choice is stored as a float holding the index, which CabParameters::index cuts back to
    // an integer.
    parameters.set(CabParameters::mics[section == mic1Section ? 0 : 1].model, float(model));
    rebuildMics();
    updateStands();
    updateTitleButtons();
}

// A new cabinet drops the section's MIDI bindings but the bypass's, which is bound again to its control.
void CabViewController::pickCabinet(int model)
{
    auto& midi = core.midiManager();
    // The bindings are read before the deletion, because the bypass's controller number is looked
    // up among them afterwards.
    const auto associations = midi.midiAssociationsInSection(cabSection);
    const ParamId bypassId = core.section(Section::cab).bypassId();
    midi.deleteAssociations(cabSection, midiSource);
    parameters.set(CabParameters::model, float(model));
    const auto bound = std::ranges::find(associations, bypassId, [](const MidiAssociation& a) { return a.parameter.id; });
    // Only a bypass that had a controller is bound again: number 20 is linked once more, while -1
    // or no entry leaves it unbound. The parameter is fetched again here, after the model change,
    // so the link goes to the section as it now stands.
    if (bound != associations.end() && bound->ccNumber != -1)
        midi.linkModelParameter(core.section(Section::cab)[core.section(Section::cab).bypassId()], bound->ccNumber);
    rebuildCab();
    updateStands();
    // Besides the names this locks or frees the microphone controls for the cabinet just chosen.
    updateTitleButtons();
}
