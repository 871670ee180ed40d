#pragma once

#include "dsp/engine/ParameterRef.h"
#include "platform/base/ScopedObservers.h"
#include "ui/stomps/KnobTags.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AppManager;
class Controllers;
class SectionView;
struct Panel;
struct PanelControl;
class UXButton;
class UXKnob;

// The base of every stomp (and amp) panel: a view of the model loaded in one rig section whose controls
// carry as tags the ids of the parameters they drive. It fills the controls from the engine when its view
// loads, sends every movement to the core, follows changes made elsewhere (presets, MIDI, the foot
// controller) by the core's notifications, starts MIDI learn when a control is held 1.5 s and tints the
// controls bound to MIDI or to the foot controller. A concrete panel builds its controls into the outlets
// (its layout, `loadView`) and overrides the operations it needs. Main thread only.
//
// Life cycle: the owner makes the panel, calls `setup` with the section and the core, then `viewDidLoad`
// (once), shows it, and calls `removeObservers` before it drops or replaces the panel.
class StompControllerBase : public juce::Component
{
public:
    static constexpr float holdToLearnSeconds = 1.5f;

    StompControllerBase();
    ~StompControllerBase() override;

    // The section the panel drives and the core it reads and changes it through; the MIDI manager is the
    // core's (`AppManager::midiManager`).
    void setup(Section section, AppManager& core);
    Section engineSection() const { return section; }
    AppManager& modelParametersDelegate() const { return *core; }
    Controllers& midiManager() const;

    // The view: the panel's layout resource made into controls in the outlets, then the base's set-up in
    // the order load knobs, set up knobs, load buttons, set up buttons, load sliders, set up sliders,
    // engine values to controls, add observers.
    virtual void viewDidLoad();
    virtual void loadView() {}

    // Outlets. A panel fills those it uses; the controls are children of the panel (or of its subviews)
    // and owned by it (`own`). Unconnected outlets are null.
    std::array<UXKnob*, 51> knob{};
    std::array<UXButton*, 21> switches{};
    UXButton* onOffSwitch = nullptr;
    juce::Component* onOffLed = nullptr;
    std::array<UXButton*, 12> slider{};

    // Built when the view loads: knob0.. and slider0.. up to the first unconnected outlet; the footswitch
    // (when connected) then every connected switch.
    std::vector<UXKnob*> knobs;
    std::vector<UXButton*> buttons;
    std::vector<UXButton*> sliders;

    virtual void loadKnobsArray();
    virtual void setupKnobsConnections();
    virtual void loadButtonsArray();
    virtual void setupButtonsConnections();
    virtual void loadSlidersArray();
    virtual void setupSlidersConnections();
    virtual void engineValuesToControls();
    virtual void addObservers();
    virtual void removeObservers();

    // The actions the controls' value-changed events call.
    virtual void onKnob(UXButton& control);
    virtual void onButton(UXButton& control);
    virtual void onSlider(UXButton& control);
    virtual void onHoldTimeOut(UXButton& control);

    // Reactions to the core's notifications for this section.
    virtual void onMidiGuiParameterChanged(int parameter);
    virtual void onMidiGuiParameterAutomated(int parameter);
    bool parameterIsAutomated(int parameter) const;
    juce::Colour colorForAutomatedParameter(int parameter) const;
    // The tints of bound controls: MIDI only, MIDI and the foot controller, the foot controller only.
    static const juce::Colour midiTint, midiAndFootControllerTint, footControllerTint;
    // The switch position an engine value of a state parameter shows: on only above one half.
    static constexpr float stateValue(float engineValue) { return engineValue > 0.5f ? 1.0f : 0.0f; }

    // The knob film every knob draws from: its one-frame sample and its film of all frames.
    virtual std::string knobsFilmSampleName() const { return "ChorusDialsFilmFirst.png"; }
    virtual std::string knobsFilmImageName() const { return "ChorusDialsFilmFirstFilm_hv.png"; }

    // Asked by the pedalboard screen.
    virtual bool needsPostFxButtonOffsetUpdate() const { return true; }
    virtual double preferredPostFxButtonOffset() const { return 0.0; }
    virtual void sectionSwapBegan() {}
    virtual void sectionSwapEnded() {}

    // Where a view of the panel stands: its centre at x across and y down as fractions of the panel's width
    // and height, raised by `rise`, and its size, all three as fractions of the panel's width (so round
    // controls stay round).
    struct Placement
    {
        juce::Component* view;
        float x, y, width, height, rise;
    };
    // Places a view (a control of the layout, or one a panel adds beyond it) and keeps it there.
    void place(juce::Component& view, float x, float y, float width, float height, float rise = 0.0f);

    // The panel's image fills the panel; the placed views stand at their places.
    void resized() override;

protected:
    // Keeps a control (or any view) the panel made for the life of the panel.
    template <typename View> View& own(std::unique_ptr<View> view)
    {
        View& kept = *view;
        ownedViews.push_back(std::move(view));
        return kept;
    }
    // A parameter of the section.
    ParameterRef parameter(int id) const { return {section, ParamId(id)}; }
    // The section's value of a parameter, and a write of one through the core's write path (the engine's
    // report then moves the panel).
    float engineValue(int id) const;
    void write(int id, float value);
    // Tints a control with the colour of the parameter's binding, or clears the tint when it has none; the
    // tint goes off first, so that the control remakes its tinted images in the new colour.
    void tint(UXButton& control, int parameter) const;
    // Connects a control's value-changed event to one of the actions (`&StompControllerBase::onKnob`...),
    // as a layout connects its controls; the action runs virtually.
    void connect(UXButton& control, void (StompControllerBase::*action)(UXButton&));
    // One knob's film set-up as the base makes it for every knob: the shared mapped film of the sample,
    // the film's reading order, the frame of the current value and the hold timer.
    void setupKnob(UXKnob& knob, const std::string& sample, const std::string& film,
                   bool verticalThenHorizontal = false);
    // Gives the control the hold action that starts MIDI learn of its tag.
    void setHoldAction(UXButton& control);
    // Adds the panel's image behind everything, filling the panel (an image no file has leaves it empty).
    juce::ImageComponent& addPanelImage(const std::string& name);
    // Makes the controls of a layout record (the catalogue face's panel) in the first free outlets, at their
    // places over the record's panel image: a knob per knob, a stepped selector per selector (and per knob
    // whose touch `touches` gives), a toggle per switch, and the footswitch with its LED for the bypass: the
    // bypass of the model the section holds, or `bypass` for a panel that knows its own.
    void loadLayout(const Panel& panel, std::span<const TagTouch> touches = {}, std::optional<ParamId> bypass = {});
    // Gives the knobs of the tags their own films, after the shared film set-up.
    void setupKnobFilms(std::span<const TagFilm> films);
    // The first button's state drives the LED: hidden exactly while it is highlighted.
    void updateOnOffLed();
    Platform::ScopedObservers observers;

private:
    Section section = Section::stomp0;
    AppManager* core = nullptr;
    void addControl(const PanelControl& control, const SectionView& view, std::span<const TagTouch> touches,
                    ParamId bypass);
    void addKnob(const PanelControl& control, const SectionView& view, std::span<const TagTouch> touches);
    void addToggle(const PanelControl& control);
    void addFootswitch(const PanelControl& control);

    std::vector<std::unique_ptr<juce::Component>> ownedViews;
    juce::ImageComponent* panelImage = nullptr;
    std::vector<Placement> placements;
    int knobCount = 0, switchCount = 0;
};
