#pragma once

// The studio's scrolling timeline as the studio manager and the clip editors read it: the width of its
// content, which stands for the whole project, and whether the user's finger is on it to scroll.
class TimelineScrollView
{
public:
    virtual ~TimelineScrollView() = default;
    virtual double getContentWidth() const = 0;
    virtual bool isTracking() const = 0;
};
