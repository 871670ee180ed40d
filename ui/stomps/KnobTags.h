#pragma once

// A knob whose film differs from the panel's: the knob with that tag draws from this sample and film.
struct TagFilm
{
    int tag;
    const char* sample;
    const char* film;
    bool verticalThenHorizontal = false;
};

// A knob whose touch differs: the knob with that tag snaps to `positions` positions and turns at
// `mouseToControlRatio` points of drag per frame.
struct TagTouch
{
    int tag;
    int positions;
    float mouseToControlRatio;
};
