#pragma once

#include "dsp/engine/ParameterRef.h"
#include "ui/kit/PanRecogniser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class AppManager;

// What the chain preview asks: a model's thumbnail name in a section, and whether the carousel is open.
class StompChainSource
{
public:
    virtual ~StompChainSource() = default;
    virtual std::string thumbnailNameForModel(int model, Section section) const = 0;
    virtual bool isCarouselOpen() const = 0;
};

// Who hears that a thumbnail was dragged out of the chain.
class StompChainDelegate
{
public:
    virtual ~StompChainDelegate() = default;
    virtual void stompChainRemovedStompInSection(Section section) = 0;
};

// The chain preview at the top of the phone pedalboard: a thumbnail for each section of its run, the selected
// slot framed, 34 points high when closed and 80 when open. A tap on a thumbnail selects its slot (posting
// "stompVisibleSectionChangedNotification"); a tap beside them asks to open or close the carousel; a
// thumbnail dragged below the chain is removed (the delegate is told) and one dragged over another slot
// swaps the two sections through the core ("stompsReorderedNotification"). Main thread only.
class StompChain : public juce::Component
{
public:
    static constexpr int closedHeight = 34;
    static constexpr int openHeight = 80;
    static constexpr double moveSeconds = 0.4;

    StompChain();
    ~StompChain() override;

    void setFirstEngineSection(Section section) { first = section; }
    void setNumSections(int count);
    // Held, not owned.
    void setSource(StompChainSource* chainSource) { source = chainSource; }
    void setDelegate(StompChainDelegate* chainDelegate) { delegate = chainDelegate; }
    void setModelParametersDelegate(AppManager* core) { modelParameters = core; }

    // Sets the height at once, and the width the parent gives.
    void open();
    void close();
    bool isOpen() const { return getHeight() == openHeight; }
    void enableStompsInteraction(bool on);
    bool stompsInteractionEnabled() const { return interaction; }
    void update();
    void updateStompsPositions();
    void setSection(int slot);
    int section() const { return selected; }

    juce::ImageComponent& thumbnail(int slot) { return *thumbnails[size_t(slot)]; }
    juce::Rectangle<int> thumbnailFrame(int slot) const;
    // The drag that moves a thumbnail; it listens to the chain.
    PanRecogniser& thumbnailDrag() { return drag; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    Section sectionOf(int slot) const { return Section(index(first) + slot); }
    int slotUnder(int x) const;
    void dragged(const PanRecogniser::Pan& pan);

    Section first = Section::stomp0;
    StompChainSource* source = nullptr;
    StompChainDelegate* delegate = nullptr;
    AppManager* modelParameters = nullptr;
    bool interaction = true;
    int selected = 0;
    std::vector<std::unique_ptr<juce::ImageComponent>> thumbnails;
    PanRecogniser drag{*this};
    int draggedSlot = -1;
};
