#pragma once

// What the precision tuner's panels ask of the screen that holds them: the tuner's settings, passed on to
// the precision tuner, and its input level.
class KeenpitchTuning
{
public:
    virtual ~KeenpitchTuning() = default;
    virtual void setTunerSensitivity(float sensitivity) = 0;
    virtual void setTunerReferenceValue(float hz) = 0;
    virtual void setTunerTemperament(int temperament) = 0;
    virtual void setTunerRootKey(int key) = 0;
    virtual void setTunerTransposition(int semitones) = 0;
    virtual float getMeterInValue() const = 0;
};
