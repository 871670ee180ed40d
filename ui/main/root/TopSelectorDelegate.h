#pragma once

// What the phone's section selector asks and tells the main screen.
class TopSelectorDelegate
{
public:
    virtual ~TopSelectorDelegate() = default;
    virtual bool topSelectorCanBePressed() = 0;
    // A button that was not selected was chosen, by its tag.
    virtual void topSelectorPressed(int index) = 0;
};
