#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A viewport whose content can be zoomed between a least and a greatest scale, by a pinch or by the wheel
// with ctrl held, about the point under the pointer. The scale is one transform on the content; the
// viewport scrolls a holder of the content's scaled size. Main thread only.
class ZoomViewport : public juce::Viewport
{
public:
    ZoomViewport();
    ~ZoomViewport() override;

    // The content zoomed (not owned); it keeps its own size, the transform scales it.
    void setZoomedContent(juce::Component* content);
    void setScaleLimits(float least, float greatest);
    float zoomScale() const { return scale; }
    // Sets the scale (clamped to the limits), keeping the content point under `anchor` (in the viewport's
    // coordinates) where it is.
    void setZoomScale(float newScale, juce::Point<float> anchor = {});

    void mouseMagnify(const juce::MouseEvent& event, float factor) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    struct Holder : juce::Component
    {
        void childBoundsChanged(juce::Component* child) override;
    };

    Holder holder;
    juce::Component* content = nullptr;
    float scale = 1.0f, least = 1.0f, greatest = 1.0f;
};
