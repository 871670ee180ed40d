/*
 * Shows the master node's sends, EQ and compressor on four panels and keeps the widgets and the
 * node's project item in step. One static table of rows drives this: build() makes a widget per
 * row and stores it under its outlet name, updateGui() copies the item's values into the widgets,
 * controlMoved() writes a moved one back, and resized() places them in row order.
 * rebuildFromProject() has to find the node first; until then, and from the start of a project
 * load, the handlers return early or show resting values. A timer polls the compressor for its
 * meters.
 */
#include "ui/studio/screens/mixer/MasterFxViewController.h"

#include "daw/NodeKinds.h"
#include "daw/studio/MasterFxNode.h"
#include "daw/studio/MasterFxParameters.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNTooltips.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/mixer/CompressorDisplayMapper.h"

#include <cmath>

namespace P = MasterFxParameters;
namespace names = Platform::Notifications;

namespace
{
using Look = MasterFxViewController::Look;

struct Section
{
    const char* title;
    int switchParameter;
    const char* tip;
};
// The index is both the page number and the panel number in the rows of controls(), so the order
// here, those numbers and the panels[3] that holds the compressor's meters must change together.
constexpr Section sections[MasterFxViewController::pageCount] = {
    {"SEND 1", P::send0Active, "RecorderMasterSend1"},
    {"SEND 2", P::send1Active, "RecorderMasterSend2"},
    {"EQ", P::eqOn, "RecorderMasterEQ"},
    {"COMP", P::compressorOn, "RecorderMasterComp"},
};

// Pages past the last show the compressor's section.
const Section& sectionOf(int page)
{
    // Clamped at both ends: page -1 gives SEND 1 and page 4 gives COMP, so the lookup stays inside
    // the table.
    return sections[size_t(juce::jlimit(0, MasterFxViewController::pageCount - 1, page))];
}

// Turns a stored 0-to-1 value into an effect number from 0 to 7. It rounds because a stored
// seventh can come back slightly low: 0.714 times 7 is 4.998, which has to count as 5, not 4.
int effectType(float value)
{
    return int(std::lround(7.0f * value));
}

// The eight effect positions correspond to the numbers 0 to 7 that effectType() yields.
constexpr int effectPositions = 8, delayPositions = 5;

// A section's panel: a framed plate with its title, and each control's caption under it.
struct Panel final : juce::Component
{
    // Keeps the pointer and not a copy, so the text must outlive the panel; the string literals in
    // the sections table do.
    explicit Panel(const char* title) : title(title) { setComponentID(title); }
    void paint(juce::Graphics& g) override
    {
        const auto plate = getLocalBounds().toFloat().reduced(4.0f);
        g.setColour(juce::Colour(0xff2a2d31));
        g.fillRoundedRectangle(plate, 8.0f);
        g.setColour(juce::Colour(0xff44484e));
        g.drawRoundedRectangle(plate, 8.0f, 1.0f);
        g.setColour(juce::Colour(0xffd8a020));
        g.setFont(appFont(16.0f, true));
        // The title starts 76 points in, clear of the section switch, which resized() puts at 24
        // to 56.
        g.drawText(title, getLocalBounds().removeFromTop(40).withTrimmedLeft(76), juce::Justification::centredLeft);
        g.setColour(juce::Colours::white.withAlpha(0.65f));
        g.setFont(appFont(10.0f, true));
        // Hidden children are skipped because a send's Adjust knob and delay division share one
        // place, and both captions would otherwise overprint. The needle and the bars carry no
        // caption property and so get no text.
        for (auto* child : getChildren())
            if (child->isVisible() && child->getProperties().contains("caption"))
                g.drawText(child->getProperties()["caption"].toString(),
                           child->getBounds().withY(child->getBottom()).withHeight(14).expanded(20, 0),
                           juce::Justification::centred);
    }
    const char* title;
};
constexpr float stepMouseRatio = 20.0f;
} // namespace

// Row order matters: resized() hands out places in this order, and a delay row must directly
// follow the Adjust row whose place it takes.
const std::vector<MasterFxViewController::Control>& MasterFxViewController::controls()
{
    // Built once and never changed afterwards. The callbacks made in build() keep references to
    // these rows, so the vector must not grow or be replaced later.
    static const std::vector<Control> table = [] {
        std::vector<Control> rows;
        for (int send = 0; send < 2; ++send)
        {
            const bool first = send == 0;
            const auto key = [send](P::SendKey which) { return P::sendKeyIndex(send, which); };
            rows.push_back({first ? "send1Active" : "send2Active", key(P::sendActive), Look::toggle, send, "ON"});
            rows.push_back({first ? "send1Input" : "send2Input", key(P::sendInput), Look::knob, send, "INPUT"});
            rows.push_back({first ? "send1Mix" : "send2Mix", key(P::sendMix), Look::knob, send, "MIX"});
            rows.push_back({first ? "send1Output" : "send2Output", key(P::sendOutput), Look::knob, send, "OUTPUT"});
            rows.push_back({first ? "send1Effect" : "send2Effect", key(P::sendEffect), Look::effect, send, "EFFECT"});
            rows.push_back({first ? "send1Adjust" : "send2Adjust", key(P::sendAdjust), Look::knob, send, "ADJUST"});
            // Writes the same parameter as the Adjust knob above; updateSendKnobs() shows one of
            // the two, according to the effect.
            rows.push_back({first ? "send1AdjustDelay" : "send2AdjustDelay", key(P::sendAdjust), Look::delay, send,
                            "DIVISION"});
        }
        rows.push_back({"eqActive", P::eqOn, Look::toggle, 2, "ON"});
        const char* const bands[3][3] = {{"lowFreq", "lowQ", "lowGain"},
                                         {"midFreq", "midQ", "midGain"},
                                         {"highFreq", "highQ", "highGain"}};
        // The bands' parameters lie three apart in the numbering, so the high band (band 2) has
        // its frequency at band0Frequency + 6.
        for (int band = 0; band < 3; ++band)
        {
            rows.push_back({bands[band][0], P::band0Frequency + 3 * band, Look::knob, 2, "FREQ"});
            rows.push_back({bands[band][1], P::band0Q + 3 * band, Look::knob, 2, "Q"});
            rows.push_back({bands[band][2], P::band0Gain + 3 * band, Look::knob, 2, "GAIN"});
        }
        rows.push_back({"compActive", P::compressorOn, Look::toggle, 3, "ON"});
        rows.push_back({"compRatio", P::compressorRatio, Look::knob, 3, "RATIO"});
        rows.push_back({"compRelease", P::compressorRelease, Look::knob, 3, "RELEASE"});
        rows.push_back({"compThreshold", P::compressorThreshold, Look::knob, 3, "THRESHOLD"});
        rows.push_back({"compMakeup", P::compressorMakeup, Look::knob, 3, "MAKEUP"});
        return rows;
    }();
    return table;
}

// The listener refreshes the widgets only for keys that are master parameters; changes to other
// properties of the item are ignored. Showing and hiding arrive through the presence helper, which
// the component's visibility and parent changes update.
MasterFxViewController::MasterFxViewController(Idiom deviceIdiom)
    : idiom(deviceIdiom), listener([this](const juce::Identifier& key) {
          if (P::indexOf(key) >= 0) updateGui();
      }),
      presence(*this, [this](bool shown) { shown ? viewWillAppear() : viewDidDisappear(); })
{
    build();
    // The node pointer is dropped as soon as a load begins, so a timer tick or a moved control
    // during the load finds null and leaves the old project's node alone.
    always.observe(names::Studio::projectLoading, [this](const Platform::Notification&) {
        node = nullptr;
        listener.clear();
    });
    always.observe(names::Studio::projectLoaded, this, &MasterFxViewController::rebuildFromProject);
}

MasterFxViewController::~MasterFxViewController()
{
    // The timer callback reads the needle, the bars and the node, so ticking ends before those
    // members are destroyed, ahead of the Timer base's own destructor.
    stopTimer();
}

// Runs once, from the constructor. The panels come first because the controls and meters are added
// to them by index.
void MasterFxViewController::build()
{
    auto& images = ImageStore::shared();
    for (int p = 0; p < pageCount; ++p)
    {
        auto panel = std::make_unique<Panel>(sections[p].title);
        content.addAndMakeVisible(*panel);
        panels.push_back(std::move(panel));
    }
    // The reference is to a row of the static table, not to a loop copy, which is what lets the
    // callback below keep it after the loop ends.
    for (const Control& c : controls())
    {
        std::unique_ptr<UXButton> made;
        if (c.look == Look::toggle)
        {
            made = std::make_unique<UXSwitch>();
            made->setImage(UXButton::State::normal, images.imageNamed("ToggleOff"));
            made->setImage(UXButton::State::highlighted, images.imageNamed("ToggleOn"));
        }
        else
        {
            std::unique_ptr<UXKnob> knob;
            if (c.look == Look::knob)
                knob = std::make_unique<UXKnob>();
            else
            {
                auto trigger = std::make_unique<UXKnobTrigger>();
                trigger->triggerValuesCount = c.look == Look::effect ? effectPositions : delayPositions;
                if (c.look == Look::effect)
                {
                    trigger->mouseToControlRatio = idiom == Idiom::phone ? 2.0f : stepMouseRatio;
                    // The tap step and the drag ratio are set for the effect selector alone; the
                    // delay selector keeps its class's own settings.
                    trigger->setSingleTapCycleIncrement(1.0f / float(effectPositions));
                }
                knob = std::move(trigger);
            }
            const char* film = c.look == Look::knob     ? "KnobSmallFilm"
                               : c.look == Look::effect ? "MixerEffectFilm"
                                                        : "MixerDivisionFilm";
            const char* sample = c.look == Look::knob ? "KnobSmallSample" : "ChickenHeadSample";
            knob->setImage(UXButton::State::normal, images.imageNamed(sample));
            knob->bindFilmStrips(images.imageNamed(film), images.imageNamed(sample));
            made = std::move(knob);
        }
        made->setComponentID(c.outlet);
        // Panel::paint() looks for this property by name and draws it under the widget.
        made->getProperties().set("caption", c.caption);
        made->onValueChanged = [this, &c] { controlMoved(c); };
        // The panel only displays the widget. Ownership goes to the outlets map on the next line,
        // which empties the pointer, so this call has to come first.
        panels[size_t(c.panel)]->addAndMakeVisible(*made);
        outlets[c.outlet] = std::move(made);
    }
    pages.setViewedComponent(&content, false);
    pages.setScrollBarsShown(false, false);
    pages.onPageChanged = [this](int) { pageChanged(); };
    addAndMakeVisible(pages);
    dots.setNumberOfPages(pageCount);
    addAndMakeVisible(dots);
    title.setJustificationType(juce::Justification::centredLeft);
    title.setFont(appFont(18.0f, true));
    title.setColour(juce::Label::textColourId, juce::Colour(0xffd8a020));
    addAndMakeVisible(title);
    bypass.setImage(UXButton::State::normal, images.imageNamed("ToggleOff"));
    bypass.setImage(UXButton::State::highlighted, images.imageNamed("ToggleOn"));
    bypass.onValueChanged = [this] { sectionBypassPressed(); };
    addAndMakeVisible(bypass);
    needle.setDisplaceOffset(29.0f);
    needle.setDegreesLeft(-50.0f);
    needle.setDegreesRight(50.0f);
    // Both kinds of meter are added hidden to the COMP panel and then shown by idiom;
    // timerCallback() feeds the same choice.
    panels[3]->addChildComponent(needle);
    panels[3]->addChildComponent(grBar);
    panels[3]->addChildComponent(outBar);
    needle.setVisible(idiom == Idiom::tablet);
    grBar.setVisible(idiom == Idiom::phone);
    outBar.setVisible(idiom == Idiom::phone);
    // The reduction grows from the top down, in amber.
    grBar.setTransform(juce::AffineTransform::rotation(juce::MathConstants<float>::pi));
    updateBypassSectionButtonAndLabel();
}

// The name must be an outlet from the table: at() throws std::out_of_range for another one. The
// reference is mutable although the method is const, because the map holds pointers.
UXButton& MasterFxViewController::control(const std::string& outlet) const
{
    return *outlets.at(outlet);
}

void MasterFxViewController::viewWillAppear()
{
    rebuildFromProject();
    startTimer(refreshMs);
}

void MasterFxViewController::viewDidDisappear()
{
    // Only the metering stops. The node and the listener stay attached, so the widgets still
    // follow the item while hidden.
    stopTimer();
}

void MasterFxViewController::rebuildFromProject()
{
    stopTimer();
    // The cast gives null both for no node and for a node of another type; the node and the
    // listener are then left as they were.
    if (auto* found = dynamic_cast<MasterFxNode*>(StudioTrackNodes::node(0, QN::DAW::NodeKind::masterFx)))
    {
        node = found;
        listener.listenTo({node->getItem()});
    }
    updateGui();
    startTimer(refreshMs);
}

// Copies the item into the widgets; without a node they keep their last values.
void MasterFxViewController::updateGui()
{
    if (node == nullptr) return;
    const auto& item = node->getItem();
    for (const Control& c : controls())
    {
        auto& shown = control(c.outlet);
        // A property the item lacks shows the parameter's normalised default.
        shown.setValue(float(item.getPropertyOr(P::key(c.parameter), P::normalisedDefault(c.parameter))));
        if (c.look != Look::toggle) shown.setDoubleTapSetsValue(node->getParameterDefault(P::key(c.parameter)));
    }
    // Cached so that timerCallback() need not look the switch up on each tick.
    compressorOn = control("compActive").value() != 0.0f;
    // Has to follow the loop, since it reads the effect selectors' freshly set values.
    updateSendKnobs();
    updateBypassSectionButtonAndLabel();
}

// A send shows the continuous Adjust knob for reverbs and modulations, the division steps for delays.
void MasterFxViewController::updateSendKnobs()
{
    for (const char* send : {"send1", "send2"})
    {
        const std::string prefix(send);
        // Effects 5, 6 and 7 are the delays. A stored 4/7 gives 4 and keeps the Adjust knob; 5/7
        // gives 5 and brings up the divisions.
        const bool delay = effectType(control(prefix + "Effect").value()) >= 5;
        control(prefix + "Adjust").setVisible(!delay);
        control(prefix + "AdjustDelay").setVisible(delay);
    }
}

void MasterFxViewController::updateBypassSectionButtonAndLabel()
{
    const Section& section = sectionOf(visiblePage());
    bypass.setValue(node == nullptr ? 0.0f
                                    : float(node->getItem().getPropertyOr(P::key(section.switchParameter), 0.0f)));
    title.setText(section.title, juce::dontSendNotification);
}

void MasterFxViewController::controlMoved(const Control& c)
{
    if (node == nullptr) return;
    auto& moved = control(c.outlet);
    QN::DAW::ProjectItem item = node->getItem();
    item.setProperty(P::key(c.parameter), moved.value(), false);
    if (c.parameter == P::compressorOn) compressorOn = moved.value() != 0.0f;
    // The text is asked for by key alone, so the new value must already have been written above.
    // The cast leaves switches out.
    if (auto* knob = dynamic_cast<UXKnob*>(&moved)) knob->displayValueText = displayValueForParameter(c.parameter);
    if (c.look == Look::effect) updateSendKnobs();
}

// Writes the same parameter as the ON switch inside the panel on show; that switch catches up when
// the item's change reaches updateGui().
void MasterFxViewController::sectionBypassPressed()
{
    if (node == nullptr) return;
    const Section& section = sectionOf(visiblePage());
    QN::DAW::ProjectItem item = node->getItem();
    item.setProperty(P::key(section.switchParameter), bypass.value(), false);
    if (section.switchParameter == P::compressorOn) compressorOn = bypass.value() != 0.0f;
}

std::string MasterFxViewController::displayValueForParameter(int parameter) const
{
    return node == nullptr ? std::string() : node->getParameterText(P::key(parameter)).toStdString();
}

void MasterFxViewController::pageChanged()
{
    dots.setCurrentPage(visiblePage());
    updateBypassSectionButtonAndLabel();
    // sectionOf() would turn a page past the last into COMP, so the range test keeps the
    // compressor's tip from appearing there.
    if (idiom == Idiom::phone && visiblePage() < pageCount) QNTooltips::shared().displayTipsIfNecessary(sectionOf(visiblePage()).tip);
}

void MasterFxViewController::timerCallback()
{
    // Without a node, or with the compressor off, the meters go to rest instead of freezing at
    // their last reading.
    const bool metering = node != nullptr && compressorOn;
    const float gain = metering ? node->getCompressorGain() : 1.0f;
    if (idiom == Idiom::tablet)
    {
        // The gain is a factor, 1 meaning no reduction. A gain of 0.5 falls between the 8 dB and 4
        // dB marks and puts the needle at about 0.31; on the phone the same gain fills half the
        // reduction bar.
        needle.setValue(metering ? CompressorDisplayMapper::position(gain) : 0.0f);
        return;
    }
    grBar.setValue(metering ? 1.0f - gain : 0.0f);
    outBar.setValue(metering ? node->getLevel() : 0.0f);
}

void MasterFxViewController::resized()
{
    auto area = getLocalBounds();
    auto top = area.removeFromTop(40).reduced(12, 6);
    bypass.setBounds(top.removeFromRight(28).withSizeKeepingCentre(20, 28));
    title.setBounds(top);
    dots.setBounds(area.removeFromBottom(20));
    pages.setBounds(area);
    const int w = area.getWidth(), h = area.getHeight();
    content.setSize(w * pageCount, h);
    // The smaller ratio wins so that the whole panel fits. For a 640 by 354 page the ratios are 2
    // and 1, the scale is 1, and page 2 starts at 2 * 640 + 160 = 1440.
    const float scale = juce::jmin(float(w) / float(panelWidth), float(h) / float(panelHeight));
    for (int p = 0; p < pageCount; ++p)
    {
        auto& panel = *panels[size_t(p)];
        // Bounds stay at the reference size and the transform does the fitting, so the fixed
        // coordinates below hold at any screen size.
        panel.setBounds(0, 0, panelWidth, panelHeight);
        const float x = float(p * w) + (float(w) - panelWidth * scale) / 2.0f;
        const float y = (float(h) - panelHeight * scale) / 2.0f;
        panel.setTransform(juce::AffineTransform::scale(scale).translated(x, y));
    }
    // Each panel: its switch at the top left, its knobs in rows of three (the EQ a row per band).
    std::map<int, int> slot;
    for (const Control& c : controls())
    {
        auto& shown = control(c.outlet);
        if (c.look == Look::toggle)
        {
            shown.setBounds(24, 12, 32, 48);
            continue;
        }
        // Counts the places used in each panel; a panel's first lookup creates its count at 0.
        int& at = slot[c.panel];
        // In a send, Adjust takes place 4 and leaves the count at 5. The division steps back to 4,
        // which is column 1, row 1, centred at (160, 200), and the count returns to 5.
        if (c.look == Look::delay) --at; // the division takes the Adjust knob's place
        const int column = at % 3, row = at / 3;
        const int size = c.look == Look::knob ? 52 : 56;
        shown.setBounds(juce::Rectangle<int>(size, size).withCentre({60 + 100 * column, 116 + 84 * row}));
        ++at;
    }
    // The needle and the bars overlap here, which is fine as one idiom shows just one kind. They
    // sit below the compressor's second knob row, whose caption ends at 240.
    needle.setBounds(150, 280, 120, 60);
    grBar.setBounds(180, 262, 14, 80);
    outBar.setBounds(240, 262, 14, 80);
}

void MasterFxViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1d1f22));
}
