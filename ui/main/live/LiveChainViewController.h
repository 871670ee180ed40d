#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/NamedImage.h"
#include "ui/main/live/LiveChainModelHolder.h"
#include "ui/main/live/LiveChainModelLinkView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AppManager;
class LiveChainDelegate;

// The strip of the live screen that shows the rig's eight sections in signal order: per section a slot with
// the thumbnail of its model (or the empty frame), the link marker of the foot-controller switch that drives
// it, and a line through them all. The row is centred with equal gaps of at most 25 points; the cabinet's
// slot is as wide as its picture, and a change of its width respaces the middle slots in 0.2 s. A tap or a
// pan on a slot goes to the delegate, except a quick upward flick on an undimmed slot, which removes the
// section's model (and its MIDI associations) through the core when the delegate and the core allow it.
// Follows the core's notifications; while a preset loads it ignores parameter changes and keeps its link
// markers. Tags are rig sections throughout. Main thread only.
class LiveChainViewController : public juce::Component
{
public:
    static constexpr int slotCount = 8;
    static constexpr int pedalSwitchControl = 26;
    static constexpr int firstFootswitchControl = 20;
    static constexpr float maximumGap = 25.0f;
    // The upward speed, in points per second, from which a pan that starts is a removal flick.
    static constexpr float phoneFlickSpeed = -100.0f;
    static constexpr float tabletFlickSpeed = -500.0f;
    static constexpr int emptyEffectModel = 11;
    static constexpr int respaceMs = 200;
    static constexpr int highlightMs = 300;
    static constexpr float dimmedAlpha = 0.3f;
    static constexpr float dimmedLineAlpha = 0.1f;

    LiveChainViewController(AppManager& core, Idiom idiom);
    ~LiveChainViewController() override;

    // Not owned; may stay unset.
    LiveChainDelegate* delegate = nullptr;

    // The height the strip needs in the idiom.
    static int preferredHeight(Idiom idiom);

    void updateThumbnail(int section);
    void updateThumbnails();
    void updateThumbnailsPositions();
    void updateLinkViews();
    void highlightSection(int section);
    void stopHighlightingSection();
    int highlightedSection() const { return lastHighlightedSection; }
    // The dragged model's picture: the section's thumbnail drawn, or invalid for an empty section and the
    // cabinet.
    NamedImage imageForDraggedSection(int section);

    LiveChainModelHolder& holder(int section) { return *holders[size_t(section)]; }
    LiveChainModelLinkView& linkView(int section) { return *linkViews[size_t(section)]; }
    juce::ImageComponent& thumbnail(int section) { return *thumbnails[size_t(section)]; }
    juce::Component& line() { return chainLine; }
    bool isLoadingPreset() const { return loadingPreset; }

    void resized() override;

private:
    struct Line : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(65, 65, 65)); }
    };

    void build();
    void observe();
    void layOut();
    void respaceAround(int widened);
    void holderDragged(LiveChainModelHolder& slot, const PanRecogniser::Pan& pan);
    bool isRemovalFlick(int section, const PanRecogniser::Pan& pan);
    void removeModel(int section);
    void showHighlight(int section);

    AppManager& core;
    Idiom idiom;
    std::vector<std::unique_ptr<LiveChainModelHolder>> holders;
    std::vector<std::unique_ptr<LiveChainModelLinkView>> linkViews;
    std::vector<std::unique_ptr<juce::ImageComponent>> thumbnails;
    Line chainLine;
    bool loadingPreset = false;
    int lastHighlightedSection = -1;
    juce::Rectangle<int> storedBounds;
    Platform::ScopedObservers observers;
};
