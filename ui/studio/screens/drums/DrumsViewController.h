#pragma once

#include "drums/DrumsPreviewEngine.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/SectionButton.h"
#include "ui/studio/screens/drums/DrumSequenceExport.h"
#include "ui/studio/screens/drums/DrumsArcButton.h"
#include "ui/studio/screens/drums/DrumsMixView.h"
#include "ui/studio/screens/drums/DrumsRuler.h"
#include "ui/studio/screens/drums/DrumsTrack.h"
#include "ui/studio/screens/drums/MagicSnare.h"
#include "ui/studio/screens/lanes/FilledView.h"
#include "ui/tools/metronome/BPMPicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class DrumsTrackNode;
class StudioManager;
namespace QN::ZRB::TK
{
class LooperManager;
class MetronomeManager;
} // namespace QN::ZRB::TK

// The drum screen, "Beatloom": the project's drum track as a lane of pattern clips, and the ring of eight
// pattern buttons of the chosen style and groove. A touch on a pattern identifies it (or, in preview mode,
// plays it at the studio tempo until touched again); a drag drops it on the lane; the screen can also fill the
// lane with a random sequence. Play, loop learning, tap tempo, the play cursor and the drum glow sit beside
// them, and a cover hides everything while the looper runs. Shown, it rebuilds its lane from the project and
// refreshes 15 times a second. Main thread only.
class DrumsViewController final : public juce::Component,
                                  public BPMPickerDelegate,
                                  private DrumsArcButtonDelegate,
                                  private juce::Timer
{
public:
    static constexpr int refreshMs = 1000 / 15;
    static constexpr float pointsPerBeat = 10.0f;
    static constexpr float autoScrollMargin = 40.0f;

    DrumsViewController(StudioManager& studio, Idiom idiom, const std::string& editionIdentifier = {});
    ~DrumsViewController() override;

    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* metronome) { metronomeManager = metronome; }
    void setLooperManager(QN::ZRB::TK::LooperManager* looper) { looperManager = looper; }

    // The catalogue's operations: the choice, the pattern names and the captions.
    juce::String fileNameForStyle(int style, int groove, int pattern) const;
    juce::String getFileNameForButton(const DrumsArcButton& button) const;
    void stylePrevPressed() { stepStyle(-1); }
    void styleNextPressed() { stepStyle(1); }
    void groovePrevPressed() { stepGroove(-1); }
    void grooveNextPressed() { stepGroove(1); }
    void setSnareLabelsText(const juce::String& name);
    const std::vector<std::unique_ptr<DrumsArcButton>>& patternButtons() const { return circleArray; }

    // Building the sequence.
    void previewPressed();
    bool isPreviewMode() const { return previewButton.getToggleState(); }
    void randomizePressed();
    void doRandomize();
    void setSnareMessageLabelText(const juce::String& text);
    bool userIsDragging() const { return dragging; }
    DrumsPreviewEngine& preview() { return previewEngine; }

    // Transport, loop learning and tempo.
    void playPressed();
    void loopPressed();
    void bpmButtonPressed();
    // A long press on the tempo button opens the tempo picker along the screen's foot.
    void bpmLongPressed();
    BPMPicker& tempoPicker() { return bpmPicker; }
    void didSelectBPM(float bpm) override;
    void disabledPressed();
    void timerCallback() override;

    // The views a user sees.
    juce::Button& button(const juce::String& id) const;
    const juce::Label& label(const juce::String& id) const;
    const juce::Component& cursor() const { return cursorView; }
    const juce::Component& glow() const { return drumGlow; }
    const juce::Component& cover() const { return disabledButton; }
    juce::Viewport& trackScrollView() { return scroll; }
    DrumsTrack* track() const { return lane.get(); }
    const DrumsRuler& ruler() const { return drumsRuler; }
    bool isDocked() const { return docked; }
    MagicSnare& snare() { return snareView; }
    DrumsMixView& mixView() { return mixStrip; }
    // Shows or hides the mix strip over the circle.
    void displayMix();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override { followAppearance(); }
    void visibilityChanged() override { followAppearance(); }

private:
    // DrumsArcButtonDelegate for the pattern buttons.
    bool onArcButtonCanDrag(DrumsArcButton& button) override;
    void onArcButtonTouchDown(DrumsArcButton& button) override;
    void onArcButtonTouchUp(DrumsArcButton& button) override;
    void onArcButtonTouchCancel(DrumsArcButton& button) override;
    void onArcButtonDragStart(DrumsArcButton& button, juce::Point<float> at) override;
    void onArcButtonDragMove(DrumsArcButton& button, juce::Point<float> at) override;
    void onArcButtonDragEnd(DrumsArcButton& button, juce::Point<float> at) override;
    float lengthInBeatsForArcButton(DrumsArcButton& button) override;

    DrumsTrackNode* drumsNode() const;
    StudioDrumsTrack* dragTarget() const;
    void loadPreviewFileName(const juce::String& name);
    void enablePatternButtons(bool on);
    void switchPatternButtonsOff();

    void stepStyle(int delta);
    void stepGroove(int delta);
    bool isRestsStyle() const;
    void updateStyleLabel();
    void updateGrooveLabel();
    void updatePatternButtonsNames();
    void updateGrooveSelectionVisibility();
    void setupCircle();
    float outerRadius() const;

    void followAppearance();
    void chooseArrangement();
    void viewWillAppear();
    void viewDidDisappear();
    void rebuildFromProject();
    void transportNotificationObserver();
    void updateLoop();
    void loopSelectionEnded();
    void updateBpmButton();
    void setTempoKeepingBeat(float bpm);
    void updateCursorPosition();
    void updateAutoScrollPosition();
    void updateDrumGlow();
    void looperActiveNotificationObserver();
    float cursorX() const;
    void displayExportSheet();

    // The lane's scroller, which tells when it scrolls.
    struct LaneScroll final : juce::Viewport
    {
        std::function<void(int x)> onScroll;
        void visibleAreaChanged(const juce::Rectangle<int>& area) override
        {
            if (onScroll) onScroll(area.getX());
        }
    };

    // Follows the views above the screen being shown, hidden or given another parent.
    struct AncestorsWatcher final : juce::ComponentMovementWatcher
    {
        explicit AncestorsWatcher(DrumsViewController& screen) : juce::ComponentMovementWatcher(&screen), owner(screen) {}
        void componentMovedOrResized(bool, bool) override {}
        void componentPeerChanged() override { owner.followAppearance(); }
        void componentVisibilityChanged() override { owner.followAppearance(); }
        DrumsViewController& owner;
    };

    StudioManager& studio;
    Idiom idiom;
    QN::ZRB::TK::MetronomeManager* metronomeManager = nullptr;
    QN::ZRB::TK::LooperManager* looperManager = nullptr;
    std::vector<std::string> styles;
    int currentStyle = 0;
    int currentGroove = 0;
    bool dragging = false;
    bool appeared = false;
    // The release that ends a long press on the tempo button taps no tempo.
    bool bpmHeld = false;
    // Over the studio's arrangement on the tablet: no ruler, and drags go to the arrangement's drum lane.
    bool docked = false;

    DrumsPreviewEngine previewEngine;
    DrumsTrackNode* previewedNode = nullptr;
    juce::Label title, styleLabel, grooveLabel, snareStyleLabel, snareGrooveLabel, snarePatternLabel,
        snareMessageLabel;
    juce::TextButton stylePrev{"<"}, styleNext{">"}, groovePrev{"<"}, grooveNext{">"};
    juce::TextButton previewButton{"Preview"}, randomButton{"Random"}, playButton{"Play"}, loopButton{"Loop"},
        bpmButton{"120.0"}, disabledButton;
    SectionButton mixToggle{"Studio_SectionMixOff", "Studio_SectionMixOn", 0};
    juce::Component grooveSelectionView, circleView, infoView;
    DrumsMixView mixStrip;
    QN::DAW::ProjectItem mixItem;
    DrumSequenceExport sequenceExport;
    DrumsRuler drumsRuler;
    juce::ImageComponent drumGlow{"drumGlow"};
    FilledView cursorView{juce::Colours::white};
    MagicSnare snareView;
    LaneScroll scroll;
    BPMPicker bpmPicker;
    HoldRecogniser bpmHold{bpmButton};
    std::shared_ptr<DrumsTrack> lane;
    std::vector<std::unique_ptr<DrumsArcButton>> circleArray;
    Platform::ScopedObservers shownObservers;
    AncestorsWatcher watcher{*this};
};
