#pragma once

#include "drums/DrumClipActions.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/studio/screens/lanes/ClipsLane.h"
#include "ui/studio/screens/lanes/DrumClipView.h"
#include "ui/studio/screens/lanes/FilledView.h"

#include <memory>
#include <vector>

class StudioManager;

// The lane of the project's drum track: its pattern clips laid end to end in beats, sorted by their start.
// It selects its clips, offers "Cymbal", "Duplicate" and "Delete Sequence", fills the track with a sequence,
// duplicates clips and carries out the drags that add a pattern or move a clip: while the pointer moves it
// opens a gap where the clip would go and shows a red highlight over the span a drop fills, and the drop
// inserts the clip, replaces the clip under the pointer, makes the pattern that clip's pre- or post-fill, or,
// off the lane, gives up the add or deletes the moved clip. Each edit and each whole drag is one undo step.
// Main thread only.
class StudioDrumsTrack : public ClipsLane<DrumClipView>,
                               public DrumLaneTransactions,
                               private DrumArrangementView
{
public:
    enum class DropAction
    {
        insert,
        replace,
        preFill,
        postFill,
        none,
    };

    static std::shared_ptr<StudioDrumsTrack> make(StudioManager& manager, const QN::DAW::ProjectItem& track);
    explicit StudioDrumsTrack(StudioManager& manager);
    ~StudioDrumsTrack() override;

    DropAction dropAction() const { return drumClipActionType; }
    float dropPositionInBeats() const { return clipInsertPositionInBeats; }
    const DrumClipView* dropTarget() const { return clipToReplace.get(); }
    const juce::Component& dropHighlight() const { return transactionLayerView; }
    // The pattern's length in beats, to a tenth; 0 without its file.
    static double getLengthOfMidiFile(const juce::String& name);

    // A view for each clip that has none yet.
    void createClips() override;
    void updateClipsPositions(bool animated) override;
    void displayActionsPopover(juce::Point<float> point) override;

    void menuCymbal();
    void menuDuplicate();
    virtual void menuDeleteTrack();
    // Replaces the track's clips by the patterns of the names, end to end from beat 0.
    void performAddRandomClipsTransaction(const juce::StringArray& names);
    void performDuplicateTransactionForClip(DrumClipView& clip);

    // DrumLaneTransactions, points in the lane.
    void beginMoveTransaction(const QN::DAW::ProjectItem& clip) override;
    void updateMoveTransaction(const QN::DAW::ProjectItem& clip, Point inLane) override;
    void endMoveTransaction(const QN::DAW::ProjectItem& clip) override;
    void beginAddTransaction(const juce::String& patternName) override;
    void updateAddTransaction(Point inLane) override;
    void endAddTransaction() override;

protected:
    QN::DAW::ProjectItem& trackItem() const { return *getItemWrapper()->getItem(); }
    // The lane's scale: the arrangement's zoom here, fixed on the drum screen's lane.
    virtual float getXByBeat(float beat) const;
    virtual float getBeatByX(float x) const;

private:
    bool boundsContainPoint(juce::Point<float> point) const;
    void createClipForItem(const QN::DAW::ProjectItem& clip);
    void destroyClipForItem(const juce::ValueTree& clip);
    void sortClips();
    void itemChildAdded(const juce::ValueTree& child) override;
    void itemChildRemoved(const juce::ValueTree& child) override;
    void undoRedoNotificationObserver(const Platform::Notification& notification);
    std::shared_ptr<DrumClipView> viewOf(const QN::DAW::ProjectItem& clip) const;
    std::shared_ptr<DrumClipView> anySelected() const;

    // The drags.
    void showHighlight();
    void storeClipsOriginalValues();
    void restoreClipsPositions();
    void moveClipsBy(float beats, int index);
    int getFirstIndexAfterPosition(juce::Point<float> point, float tolerance) const;
    static juce::Rectangle<int> frameOf(const DrumClipView& view);
    std::shared_ptr<DrumClipView> getClipUnderPoint(juce::Point<float> point) const;
    std::shared_ptr<DrumClipView> getLastClip() const;
    void updateActionTypeAtPoint(juce::Point<float> point, float length);
    void previewAt(juce::Point<float> point, float length);
    void removeTargetClipAndShiftSubsequentClips(float length);
    static float toleranceFor(float length) { return length >= 1.0f ? 2.0f : 0.5f; }

    // DrumArrangementView: the dragged clip's image follows the pointer in the lane.
    bool isPlaying() const override;
    bool hasScrollView() const override;
    bool isScrollTracking() const override;
    void disableAutoScroll(bool off) override;
    void showDragImage(const QN::DAW::ProjectItem& clip, bool fillPanel) override;
    void moveDragImage(Point to) override;
    void removeDragImage() override;

    // Removed clips fading out, still counted in `clipViews` until the fade ends.
    std::vector<std::shared_ptr<DrumClipView>> leaving;
    OneShotTimer leavingTimer;
    bool duplicateActionBegan = false;
    FilledView transactionLayerView{juce::Colours::red.withAlpha(0.3f)};
    std::shared_ptr<DrumClipView> transactionClip;
    std::shared_ptr<DrumClipView> clipToReplace;
    DropAction drumClipActionType = DropAction::insert;
    float clipInsertPositionInBeats = 0.0f;
    juce::String drumClipToAddName;
    float drumClipToAddLength = 0.0f;
    juce::ImageComponent dragImage;
    DrumClipActions clipActions{*this, *this};
    Platform::ScopedObservers observers;
};
