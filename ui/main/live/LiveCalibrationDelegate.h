#pragma once

class LiveCalibrationViewController;

// Who the calibration panel tells that it has closed: the live settings page.
class LiveCalibrationDelegate
{
public:
    virtual ~LiveCalibrationDelegate() = default;
    virtual void calibrationViewControllerDidClose(LiveCalibrationViewController& panel) = 0;
};
