#pragma once

// What the looper page and the live screen ask the main screen: whether the looper may be used now.
class LooperViewControllerDelegate
{
public:
    virtual ~LooperViewControllerDelegate() = default;
    // True while the studio plays or records.
    virtual bool looperIsDisabled() = 0;
};
