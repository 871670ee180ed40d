#include "tests/ui/amps/cabinet/CabScreenFixture.h"

#include "platform/base/Notifications.h"

#include <gmock/gmock.h>

namespace
{
namespace names = Platform::Notifications;
constexpr int twoCones = 1, oneCone = 0;

class CabPreview : public CabScreenTest
{
protected:
    CabPreviewViewController& open(int cabinetModel)
    {
        CabViewController& cab = make(Idiom::tablet);
        set(CabParameters::model, float(cabinetModel));
        cab.presetChangedObserver();
        cab.cabPreviewButton().triggerClick();
        wait(20);
        return cab.previewController();
    }
    // The user drags a handle by `by` from its centre.
    void dragHandle(CabPreviewViewController& preview, int mic, juce::Point<float> by)
    {
        MicPreviewContainer& floor = preview.containerView();
        const auto from = preview.handle(mic).getBounds().getCentre().toFloat();
        dragAcross(preview.handleRecogniser(), floor, from, from + by, 200.0);
    }
};

// The handle's centre stays wholly inside the floor: at the edges the values are exactly their ends.
TEST_F(CabPreview, AHandleDraggedPastTheEdgesStopsInside)
{
    CabPreviewViewController& preview = open(twoCones);
    struct Case
    {
        int mic;
        juce::Point<float> by;
        float x, distance;
    };
    const Case cases[] = {{0, {-900, -900}, -1.0f, 0.0f}, {0, {900, 900}, 1.0f, 1.0f},
                          {1, {-900, 900}, -1.0f, 1.0f},  {1, {900, -900}, 1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        dragHandle(preview, c.mic, c.by);
        const auto& ids = CabParameters::mics[size_t(c.mic)];
        EXPECT_FLOAT_EQ(param(ids.x), c.x) << c.mic << " " << c.by.toString();
        EXPECT_FLOAT_EQ(param(ids.distance), c.distance) << c.mic << " " << c.by.toString();
        EXPECT_FLOAT_EQ(param(ids.axis), 1.0f);
        EXPECT_TRUE(preview.containerView().getLocalBounds().contains(preview.handle(c.mic).getBounds()));
    }
}

// On a single cone each microphone keeps its half: dragged across, it stops on the centre line.
TEST_F(CabPreview, OnASingleConeEachHandleKeepsItsHalf)
{
    CabPreviewViewController& preview = open(oneCone);
    const int middle = preview.containerView().getWidth() / 2;
    dragHandle(preview, 0, {900, 0});
    EXPECT_EQ(param(CabParameters::mics[0].x), 0.0f);
    EXPECT_NEAR(preview.handle(0).getBounds().getCentreX(), middle, 1);
    dragHandle(preview, 1, {-900, 0});
    EXPECT_EQ(param(CabParameters::mics[1].x), 0.0f);
    EXPECT_NEAR(preview.handle(1).getBounds().getCentreX(), middle, 1);
}

// The off-axis amount counts the vertical place the screen keeps, never past 1.
TEST_F(CabPreview, TheOffAxisAmountIncludesTheVerticalPlace)
{
    CabPreviewViewController& preview = open(twoCones);
    set(CabParameters::mics[0].y, 1.0f);
    dragHandle(preview, 0, {-900, 0});
    EXPECT_FLOAT_EQ(param(CabParameters::mics[0].axis), 1.0f);
    const float x = preview.engineDistanceForX(preview.xForEngineDistance(0.3f, 0), 0);
    EXPECT_NEAR(x, 0.3f, 1e-5);
    set(CabParameters::mics[0].y, 0.4f);
    EXPECT_NEAR(preview.engineAxisForX(preview.xForEngineDistance(0.3f, 0), 0), 0.5f, 1e-5);
}

// A double click puts one microphone back to the model's placement; the other and the vertical places stay.
// Every step of a drag, never its beginning, and the double click tell the screen, whose stands follow.
TEST_F(CabPreview, DoubleClickResetsOneMicrophoneAndEveryChangeIsTold)
{
    CabPreviewViewController& preview = open(twoCones);
    PostedNames posted({names::Cabinet::parameterChanged});
    dragHandle(preview, 0, {-40, 30});
    dragHandle(preview, 1, {40, 30});
    EXPECT_EQ(posted.names.size(), 2u * 10u) << "nine moves after the one that begins the drag, and the release, each";
    set(CabParameters::mics[1].y, 0.5f);
    const float mic1x = param(CabParameters::mics[0].x);
    const auto section = core->section(Section::cab);
    const auto& ids = CabParameters::mics[1];
    preview.handle(1).mouseDoubleClick(pointerAt(preview.handle(1), {20, 20}, 0.0, {20, 20}, {}, 2));
    for (const int id : {ids.axis, ids.x, ids.distance}) EXPECT_FLOAT_EQ(param(id), section.defaultValue(ParamId(id))) << id;
    EXPECT_EQ(param(ids.y), 0.5f);
    EXPECT_EQ(param(CabParameters::mics[0].x), mic1x);
    EXPECT_EQ(posted.names.size(), 2u * 10u + 1u);
}

// Closed, the preview lets presses through to the stands under it.
TEST_F(CabPreview, ClosedItTakesNoPresses)
{
    CabPreviewViewController& preview = open(twoCones);
    const auto middle = preview.getBounds().getCentre();
    EXPECT_EQ(screen->getComponentAt(middle), &preview.containerView());
    PostedNames closed({names::Cabinet::previewClosed});
    preview.closeButton().triggerClick();
    wait(20);
    EXPECT_EQ(closed.names.size(), 1u);
    EXPECT_NE(screen->getComponentAt(middle), &preview.containerView());
}
} // namespace
