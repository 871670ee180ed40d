#pragma once

#include "ui/studio/items/ItemWrapper.h"

#include <cstdint>

// A point of a view, in points.
struct ViewPoint
{
    double x = 0.0, y = 0.0;
};

// A view's frame in its lane, in points.
struct ViewFrame
{
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

// The view of one audio clip on the timeline as its editors move and size it. The view follows its item
// through its item wrapper; its start sample and frame are the view's own until an edit is written.
class AudioClip
{
public:
    virtual ~AudioClip() = default;
    virtual ItemWrapper& itemWrapper() = 0;
    virtual float getStartSample() const = 0;
    virtual void setStartSample(float sample) = 0;
    // Set while an edge is dragged.
    virtual void setPinching(bool on) = 0;
    virtual ViewFrame getFrame() const = 0;
    virtual void setFrame(const ViewFrame& frame) = 0;
    // The lane (its position among the lanes) whose view holds the clip view.
    virtual int getLane() const = 0;
    virtual void moveToLane(int lane) = 0;
    // Brings the view in front of the other clips of its lane.
    virtual void bringToFront() = 0;
    virtual void setBorderColour(uint32_t argb) = 0;
};
