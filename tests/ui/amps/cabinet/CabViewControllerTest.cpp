#include "tests/ui/amps/cabinet/CabScreenFixture.h"
#include "ui/amps/cabinet/CabinetTables.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
// Cabinets with two cones side by side, one cone, two cones in the bottom row of eight, three in a row.
constexpr int twoCones = 1, oneCone = 0, eightSpeakers = 23, threeInARow = 34;
// A condenser (the vertical stand) and a dynamic (the boom).
constexpr int condenser = 1, dynamic = 0;

const CabParameters::Mic& idsOf(int mic)
{
    return CabParameters::mics[size_t(mic)];
}

class CabPlacement : public CabScreenTest, public ::testing::WithParamInterface<Idiom>
{
protected:
    MicStand& standOf(int mic) { return mic == 0 ? screen->leftStand() : screen->rightStand(); }
    // The value the screen draws a stored X at: on a single cone each microphone keeps its own half.
    float drawnX(float x, int mic) const
    {
        if (!screen->cabManager().isSingleCone()) return x;
        return mic == 0 ? -std::abs(x) : std::abs(x);
    }
    // The stand is placed on whole points: its capsule lands within half a point of the cone's place.
    double xTolerance() const { return 0.5 / screen->cabManager().radius() + 1e-4; }
};

// Stored placements show as stands, and a user's drag of the microphone onto the capsule it shows gives the
// same placement back.
TEST_P(CabPlacement, ParametersStandAndDragRoundTrip)
{
    CabViewController& cab = make(GetParam());
    for (const int cabinetModel : {twoCones, oneCone, eightSpeakers, threeInARow})
        for (const int mic : {0, 1})
            for (const int microphone : {condenser, dynamic})
                for (const float x : {-0.8f, -0.3f, 0.0f, 0.45f, 0.9f})
                    for (const float distance : {0.0f, 0.35f, 1.0f})
                    {
                        SCOPED_TRACE(testing::Message() << "cabinet " << cabinetModel << " mic " << mic << " model "
                                                        << microphone << " x " << x << " distance " << distance);
                        set(CabParameters::model, float(cabinetModel));
                        set(idsOf(mic).model, float(microphone));
                        set(idsOf(mic).x, x);
                        set(idsOf(mic).distance, distance);
                        cab.presetChangedObserver();
                        MicStand& stand = standOf(mic);
                        const CabManager& cones = cab.cabManager();
                        const auto centre = cones.coneCenter(mic);
                        const juce::Point<float> capsule = capsuleOf(stand);
                        const double pictureX = capsule.x - cab.cabImage().getX();
                        EXPECT_NEAR((pictureX - centre.x) / cones.radius(), drawnX(x, mic), xTolerance());
                        EXPECT_NEAR((stand.distance() - 0.97f) / 0.03f, distance, 1e-4);
                        // The frame on show holds the capsule nearest the cone's height: within half a step.
                        const auto& points = stand.capsulePoints();
                        const double step = std::abs(points[1].y - points[0].y);
                        EXPECT_LE(std::abs(capsule.y - cab.cabImage().getY() - centre.y), step / 2.0 + 1e-9);

                        // Somewhere else first, far enough for the drag from there to count as one: across
                        // the cone, or on a single cone's half to its far end.
                        const float drawn = drawnX(x, mic);
                        const bool single = cab.cabManager().isSingleCone();
                        set(idsOf(mic).x, single ? (std::abs(drawn) > 0.5f ? 0.0f : 1.0f) : drawn > 0.0f ? -1.0f : 1.0f);
                        cab.updateStands();
                        drag(capsuleOf(stand), capsule);
                        EXPECT_NEAR(param(idsOf(mic).x), drawnX(x, mic), xTolerance());
                        EXPECT_NEAR(param(idsOf(mic).axis), std::abs(drawnX(x, mic)), xTolerance());
                        EXPECT_EQ(param(idsOf(mic).y), 0.0f) << "the vertical axis is off";
                    }
}

// A drag that begins on the stand (not on its microphone) moves the capsule sideways at its height and never
// past the cone's rim; the vertical placement stays as stored.
TEST_P(CabPlacement, DraggingTheStandPastTheRimStopsOnIt)
{
    CabViewController& cab = make(GetParam());
    for (const int cabinetModel : {twoCones, oneCone})
        for (const int mic : {0, 1})
            for (const float away : {-400.0f, 400.0f})
            {
                SCOPED_TRACE(testing::Message() << "cabinet " << cabinetModel << " mic " << mic << " by " << away);
                set(CabParameters::model, float(cabinetModel));
                set(idsOf(mic).model, float(condenser));
                set(idsOf(mic).x, mic == 0 ? -0.2f : 0.2f);
                set(idsOf(mic).y, 0.3f);
                cab.presetChangedObserver();
                MicStand& stand = standOf(mic);
                const juce::Point<float> from = standPoint(stand);
                ASSERT_NE(from, juce::Point<float>());
                drag(from, from + juce::Point<float>(away, 4.0f));
                const bool outward = cab.cabManager().isSingleCone() ? (mic == 0) == (away < 0.0f) : true;
                EXPECT_LE(param(idsOf(mic).axis), 1.0f);
                // Outwards the capsule stops on the rim; a single cone's microphone stops on its centre line.
                EXPECT_NEAR(param(idsOf(mic).axis), outward ? 1.0f : 0.0f, 1e-3);
                EXPECT_NEAR(std::abs(param(idsOf(mic).x)), outward ? 1.0f : 0.0f, 1e-3);
                EXPECT_EQ(param(idsOf(mic).y), 0.3f);
            }
}

// Down moves the microphone away from the speaker: 4096 points of travel per unit of scale, the distance
// held between 0 and 1; a drag that begins vertical stays a distance drag.
TEST_P(CabPlacement, DraggingVerticallySetsTheDistance)
{
    CabViewController& cab = make(GetParam());
    struct Case
    {
        float start, travel, expected;
    };
    const Case cases[] = {{0.0f, 50.0f, 50.0f / 4096.0f / 0.03f},
                          {0.5f, -30.0f, 0.5f - 30.0f / 4096.0f / 0.03f},
                          {0.0f, -50.0f, 0.0f},
                          {1.0f, 60.0f, 1.0f},
                          {0.9f, 200.0f, 1.0f}};
    for (const int mic : {0, 1})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "mic " << mic << " from " << c.start << " by " << c.travel);
            set(idsOf(mic).distance, c.start);
            const float x = param(idsOf(mic).x);
            cab.updateStands();
            const juce::Point<float> from = standPoint(standOf(mic));
            drag(from, from + juce::Point<float>(0.0f, c.travel));
            EXPECT_NEAR(param(idsOf(mic).distance), c.expected, 1e-3);
            EXPECT_EQ(param(idsOf(mic).x), x);
        }
    set(idsOf(1).distance, 0.0f);
    const float x = param(idsOf(1).x);
    cab.updateStands();
    const juce::Point<float> from = standPoint(cab.rightStand());
    auto& pan = cab.standRecogniser();
    pan.mouseDown(pointerAt(cab, from, 0.0, from));
    for (int step = 1; step <= 4; ++step) pan.mouseDrag(pointerAt(cab, from + juce::Point<float>(0.0f, 5.0f * step), 20.0 * step, from));
    for (int step = 1; step <= 10; ++step)
        pan.mouseDrag(pointerAt(cab, from + juce::Point<float>(-30.0f * step, 20.0f), 80.0 + 20.0 * step, from));
    pan.mouseUp(pointerAt(cab, from + juce::Point<float>(-300.0f, 20.0f), 300.0, from));
    EXPECT_EQ(param(idsOf(1).x), x);
    EXPECT_NEAR(param(idsOf(1).distance), 20.0f / 4096.0f / 0.03f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Idioms, CabPlacement, ::testing::Values(Idiom::tablet, Idiom::phone));

// What a drag writes is what the cabinet plays: the response follows the microphone's axis and distance.
TEST_F(CabScreenTest, TheRigPlaysTheDraggedMicrophone)
{
    CabViewController& cab = make(Idiom::tablet);
    cabinetAlone();
    set(CabParameters::model, float(twoCones));
    cab.presetChangedObserver();
    const std::vector<float> before = response();
    ASSERT_EQ(response(), before) << "the rig answers the same twice";
    ASSERT_THAT(before, testing::Contains(testing::Ne(0.0f)));
    const juce::Point<float> capsule = capsuleOf(cab.rightStand());
    drag(capsule, capsule + juce::Point<float>(60.0f, 0.0f));
    const std::vector<float> sideways = response();
    EXPECT_NE(sideways, before);
    const juce::Point<float> from = standPoint(cab.leftStand());
    drag(from, from + juce::Point<float>(0.0f, 80.0f));
    EXPECT_GT(param(CabParameters::mics[0].distance), 0.0f);
    EXPECT_NE(response(), sideways);
}

// Every image the screen asks for, over every cabinet and microphone, is drawn by the build.
TEST_F(CabScreenTest, EveryImageTheScreenNamesIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        ImageStore::shared().clearRecord();
        CabViewController& cab = make(idiom);
        for (const auto& row : CabinetTables::cabinets())
        {
            set(CabParameters::model, float(row.model));
            cab.rebuildCab();
        }
        for (const auto& row : CabinetTables::microphones())
            for (const int mic : {0, 1})
            {
                set(CabParameters::mics[size_t(mic)].model, float(row.model));
                cab.rebuildMics();
                for (int f = 0; f < MicStand::defaultFrames; ++f)
                {
                    cab.leftStand().setValue(float(f) / MicStand::defaultFrames);
                    cab.rightStand().setValue(float(f) / MicStand::defaultFrames);
                }
            }
        const size_t films = (CabinetTables::microphones().size() + 2) * MicStand::defaultFrames;
        EXPECT_GE(ImageStore::shared().askedNames().size(), films);
        EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty()) << (idiom == Idiom::tablet ? "tablet" : "phone");
        screen.reset();
    }
}
} // namespace
