#pragma once

class LoopViewController;

// What a loop pad reports to the looper screen.
class LoopViewControllerDelegate
{
public:
    virtual ~LoopViewControllerDelegate() = default;
    virtual void loopButtonPressedInLoop(LoopViewController& loop) = 0;
    // A fast upward swipe on the pad.
    virtual void loopButtonSwipedInLoop(LoopViewController& loop) = 0;
    virtual void loopButtonLongPressedInLoop(LoopViewController& loop) = 0;
    virtual void loopMidiButtonPressedInLoop(LoopViewController& loop) = 0;
    virtual void loopVolumeChanged(float value, LoopViewController& loop) = 0;
};
