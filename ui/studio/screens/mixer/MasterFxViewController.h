#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PageControl.h"
#include "ui/kit/PagingViewport.h"
#include "ui/kit/SettingsMeter.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/studio/screens/mixer/NodeItemListener.h"
#include "ui/studio/screens/mixer/ScreenPresence.h"
#include "ui/studio/screens/mixer/VNAnalogMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class MasterFxNode;

// The master effects page: the master node's two send effects, three-band EQ and compressor, each a panel
// with its own on/off switch, as the four pages SEND 1, SEND 2, EQ, COMP of a paging view with a page
// control; the section switch and title act on the page shown. Every control writes its 0-to-1 value to
// the master node's item without undo and shows the node's text for it; the controls follow the item.
// While shown, the compressor's gain reduction is on a needle (tablet) or on two bars with the output
// level (phone), 25 times a second. Main thread only.
class MasterFxViewController final : public juce::Component, private juce::Timer
{
public:
    static constexpr int refreshMs = 40;
    static constexpr int pageCount = 4;
    // The reference size of a panel, scaled to the page.
    static constexpr int panelWidth = 320, panelHeight = 354;

    enum class Look
    {
        toggle,  // a section's on/off switch
        knob,    // a continuous knob
        effect,  // the eight-position effect type
        delay,   // the delay's five note divisions
    };
    // One control of a panel: its outlet name, the master parameter it writes, its look, its panel (the
    // page) and its caption.
    struct Control
    {
        const char* outlet;
        int parameter;
        Look look;
        int panel;
        const char* caption;
    };
    static const std::vector<Control>& controls();

    explicit MasterFxViewController(Idiom idiom);
    ~MasterFxViewController() override;

    UXButton& control(const std::string& outlet) const;
    UXSwitch& sectionBypassButton() { return bypass; }
    const juce::Label& sectionLabel() const { return title; }
    PagingViewport& scrollView() { return pages; }
    const PageControl& pageControl() const { return dots; }
    // Tablet: the gain-reduction needle. Phone: the gain-reduction and output bars.
    const VNAnalogMeter& compressorLevel() const { return needle; }
    const SettingsMeter& compGRMeter() const { return grBar; }
    const SettingsMeter& compOutMeter() const { return outBar; }
    int visiblePage() const { return pages.currentPage(); }
    bool compressorIsActive() const { return compressorOn; }
    bool isTimerEnabled() const { return isTimerRunning(); }

    void viewWillAppear();
    void viewDidDisappear();
    void rebuildFromProject();
    void updateGui();
    void timerCallback() override;
    // The node's text for a master parameter; empty without a node.
    std::string displayValueForParameter(int parameter) const;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override { presence.update(); }
    void visibilityChanged() override { presence.update(); }

private:
    void build();
    void controlMoved(const Control& control);
    void sectionBypassPressed();
    void updateSendKnobs();
    void updateBypassSectionButtonAndLabel();
    void pageChanged();

    const Idiom idiom;
    MasterFxNode* node = nullptr;
    bool compressorOn = false;
    std::map<std::string, std::unique_ptr<UXButton>> outlets;
    std::vector<std::unique_ptr<juce::Component>> panels;
    juce::Component content;
    PagingViewport pages;
    PageControl dots;
    juce::Label title;
    UXSwitch bypass;
    VNAnalogMeter needle;
    SettingsMeter grBar, outBar;
    NodeItemListener listener;
    ScreenPresence presence;
    Platform::ScopedObservers always;
};
