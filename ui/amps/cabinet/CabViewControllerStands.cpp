// The cabinet screen's stands: the cones of the cabinet, the stands' kinds and capsule tracks, their places
// from the microphones' parameters, and the drags that write those parameters.
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/amps/cabinet/CabinetPictures.h"
#include "ui/amps/cabinet/CabinetTables.h"
#include "ui/amps/cabinet/StandFilms.h"

#include <cmath>

namespace
{
// The cone geometry's numbers are twice the picture's points.
constexpr double fileScale = 0.5;
} // namespace

juce::Point<double> CabViewController::toPicture(juce::Point<float> screenPoint) const
{
    return (screenPoint - cabinet.getPosition().toFloat()).toDouble();
}

// The cones of the cabinet's picture, the microphones' range shrunk to the least distance scale; a
// cabinet whose picture has no cones keeps the last ones.
void CabViewController::updateCabManager()
{
    const auto row = CabinetTables::cabinetRow(parameters.index(CabParameters::model));
    if (!row) return;
    for (const auto& entry : CabinetPictures::coneEntries(layoutIdiom))
        if (entry.model == row->name)
            cones.setup(entry.diam * minMicValue * fileScale, {entry.cone1x * fileScale, entry.cone1y * fileScale},
                        {entry.cone2x * fileScale, entry.cone2y * fileScale});
}

// Condensers stand on the vertical stand, the others on the boom; the stand's picture comes before its track.
void CabViewController::rebuildMics()
{
    const int mic1 = parameters.index(CabParameters::mics[0].model);
    const int mic2 = parameters.index(CabParameters::mics[1].model);
    for (const auto& row : CabinetTables::microphones())
        for (MicStand* stand : {&left, &right})
        {
            if (row.model != (stand == &left ? mic1 : mic2)) continue;
            const bool condenser = CabinetTables::isCondenser(row);
            stand->setStandImageName(StandFilms::standImageName(condenser ? StandFilms::Kind::vertical
                                                                          : StandFilms::Kind::horizontal));
            parseCapsuleConfig(*stand, condenser);
            stand->setMicImageName(row.name);
        }
}

// The track's points scaled about the centre of the microphone's box to the least distance scale.
void CabViewController::parseCapsuleConfig(MicStand& stand, bool condenser)
{
    const double m = minMicValue, w = stand.micWidth(), h = stand.getHeight();
    std::vector<juce::Point<double>> points;
    for (const auto& p : StandFilms::capsuleTrack(condenser ? StandFilms::Kind::vertical : StandFilms::Kind::horizontal,
                                                   layoutIdiom))
        points.push_back({p.x * m + w * (1.0 - m) / 2.0, p.y * m + h * (1.0 - m) / 2.0});
    stand.setupCapsuleData(std::move(points));
}

void CabViewController::updateStands()
{
    updateStand(left);
    updateStand(right);
}

// The capsule of the frame on show lands on the microphone's place across its cone; the frame then follows
// the cone's height and the scale the distance.
void CabViewController::updateStand(MicStand& stand)
{
    const int cone = isLeft(stand) ? 0 : 1;
    const auto& ids = CabParameters::mics[size_t(cone)];
    const double x = cones.xPositionForAxis(parameters.get(ids.x), cone);
    const double y = cones.yPositionForAxis(parameters.get(ids.y), cone);
    const double capsule = stand.currentCapsuleXPosition();
    const double left = isLeft(stand) ? x - stand.getWidth() + capsule : x - capsule;
    stand.setTopLeftPosition(juce::roundToInt(pictureX() + left), stand.getY());
    stand.setValueByNearestPoint({x, y + cabinet.getY() - stand.getY()});
    const float p = parameters.get(ids.distance);
    stand.setDistance(p * (1.0f - minMicValue) + minMicValue);
}

void CabViewController::standMoved(MicStand& stand, const PanRecogniser::Pan& pan)
{
    const auto finger = toPicture(pan.position);
    if (pan.phase == PanRecogniser::Phase::ended) return;
    if (pan.phase == PanRecogniser::Phase::began)
    {
        standIsMovingHorizontally = std::abs(pan.velocity.x) > std::abs(pan.velocity.y);
        isDraggingMic = stand.pointContainsMic(stand.getLocalPoint(this, pan.position - pan.translation));
        standPanPoint = toPicture(pan.position - pan.translation);
        lastMicValue = stand.distance();
        const double frameX = stand.getX() - pictureX();
        capsulePanX = isLeft(stand) ? frameX + stand.getWidth() - stand.currentCapsuleXPosition()
                                    : frameX + stand.currentCapsuleXPosition();
    }
    if (standIsMovingHorizontally)
        moveStandSideways(stand, finger, isDraggingMic);
    else
        moveStandOnZAxis(stand, finger);
    preview.updateMicHandles();
}

// On the microphone the capsule goes where the finger is; elsewhere it keeps its height and follows the finger
// sideways from where the drag began, held inside the cone.
void CabViewController::moveStandSideways(MicStand& stand, juce::Point<double> finger, bool onMic)
{
    const int cone = isLeft(stand) ? 0 : 1;
    const auto& ids = CabParameters::mics[size_t(cone)];
    if (onMic)
    {
        parameters.set(ids.axis, cones.axisValueOfPoint(finger, cone));
        parameters.set(ids.x, cones.xAxisValueOfPoint(finger, cone));
        parameters.set(ids.y, cones.yAxisValueOfPoint(finger, cone));
        return updateStand(stand);
    }
    const juce::Point<double> moved{finger.x + capsulePanX - standPanPoint.x,
                                    stand.currentCapsuleYPosition() + stand.getY() - cabinet.getY()};
    const juce::Point<double> kept{cones.constrainedXForPoint(moved, cone), moved.y};
    parameters.set(ids.axis, cones.axisValueOfPoint(kept, cone));
    parameters.set(ids.x, cones.xAxisValueOfPoint(kept, cone));
    updateStand(stand);
}

// Down takes the microphone away from the speaker, towards the viewer: the scale moves by the finger's travel over
// `zAxisTravel`, between the least scale and 1.
void CabViewController::moveStandOnZAxis(MicStand& stand, juce::Point<double> point)
{
    float v = lastMicValue + float(point.y - standPanPoint.y) / zAxisTravel;
    v = std::clamp(v, minMicValue, 1.0f);
    parameters.set(CabParameters::mics[isLeft(stand) ? 0 : 1].distance, (v - minMicValue) / (1.0f - minMicValue));
    updateStand(stand);
}
