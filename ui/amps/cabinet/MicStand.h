#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

// A microphone on its stand, placed by dragging: a stand picture and a microphone picture side by side, both
// frames of numbered films ("NAME_0042", "_iPad" added on tablets), the frame on show chosen by `value` (0 to
// 1). It knows the capsule's point in each frame, picks the frame whose capsule is nearest in height to a
// point, shrinks and lifts both pictures as the distance falls from 1 towards its least, and lets presses on
// its transparent parts through to the views behind. Mirrored, the microphone stands at the right of the stand;
// frame numbers and capsule points are never mirrored. It does not talk to the core: its owner turns drags
// into the cab section's parameters and tells it what to show. Main thread only.
class MicStand final : public juce::Component
{
public:
    static constexpr int defaultFrames = 55;
    static constexpr float defaultMinDistance = 0.97f;
    // Pictures lie this much lower at distance 1 than at the least distance.
    static constexpr float nearDrop = 20.0f;
    // The side of the square around a press in which a visible pixel makes the press the stand's.
    static constexpr int probeSide = 40;
    static constexpr float frameSlack = 1e-4f;

    explicit MicStand(Idiom idiom);

    // Told after every setValue, also one that leaves the value as it was.
    std::function<void()> onValueChanged;

    // Clamps to 0 … 1, redraws the pictures and tells onValueChanged.
    void setValue(float v);
    float value() const { return position; }
    int frameOnShow() const;
    void setDistance(float d);
    float distance() const { return scale; }
    float minDistance() const { return leastDistance; }
    void setStandImageName(const std::string& name);
    void setMicImageName(const std::string& name);
    const std::string& standImageName() const { return standName; }
    const std::string& micImageName() const { return micName; }
    void setPointsToRight(bool mirrored);
    bool pointsToRight() const { return mirrored; }
    int numFrames() const { return frames; }
    double standWidth() const { return standPictureWidth; }
    double micWidth() const { return micPictureWidth; }

    void setupCapsuleData(std::vector<juce::Point<double>> points) { capsules = std::move(points); }
    const std::vector<juce::Point<double>>& capsulePoints() const { return capsules; }
    // The name of frame f of a film: "%s_%04d", with "_iPad" on tablets.
    std::string frameName(const std::string& film, int frame) const;

    bool pointContainsMic(juce::Point<float> p) const;
    // The first frame from frame 0 after which the capsule's height stops coming nearer the point's y; 0
    // without capsule points.
    int nearestCapsuleFrameForPoint(juce::Point<double> p) const;
    void setValueByNearestPoint(juce::Point<double> p);
    // The capsule point of the frame on show (the last point past the list's end; 0 without points).
    double currentCapsuleXPosition() const { return currentCapsule().x; }
    double currentCapsuleYPosition() const { return currentCapsule().y; }

    const juce::ImageComponent& standImageView() const { return standView; }
    const juce::ImageComponent& micImageView() const { return micView; }
    bool hitTest(int x, int y) override;
    void resized() override;

private:
    juce::Point<double> currentCapsule() const;
    void updateImages();
    juce::Image frameImage(const std::string& film, int frame) const;
    static bool imageIsTransparent(const juce::ImageComponent& view, juce::Point<int> at);

    Idiom layoutIdiom;
    juce::ImageComponent standView, micView;
    std::string standName, micName;
    int frames = defaultFrames;
    float position = 0.0f;
    std::vector<juce::Point<double>> capsules;
    double standPictureWidth, micPictureWidth;
    float scale = 1.0f;
    float leastDistance = defaultMinDistance;
    bool mirrored = false;
};
