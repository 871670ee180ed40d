#pragma once

#include <functional>
#include <optional>

// The device's motion sensor as the core drives it for tilt control: accelerometer readings in g, started
// and stopped on demand and delivered on the main thread at the update interval.
class Motion
{
public:
    struct Reading
    {
        double x = 0.0, y = 0.0, z = 0.0;
    };
    enum class Idiom
    {
        phone,
        tablet
    };

    virtual ~Motion() = default;
    virtual void setUpdateInterval(double seconds) = 0;
    virtual void startAccelerometerUpdates(std::function<void(const Reading&)> handler) = 0;
    virtual void stopAccelerometerUpdates() = 0;
    // The device's kind; none when it cannot tell.
    virtual std::optional<Idiom> idiom() const = 0;
};

// A desktop has no accelerometer: readings never come, so tilt control never leaves its resting state.
class IdleMotion final : public Motion
{
public:
    void setUpdateInterval(double) override {}
    void startAccelerometerUpdates(std::function<void(const Reading&)>) override {}
    void stopAccelerometerUpdates() override {}
    std::optional<Idiom> idiom() const override { return std::nullopt; }
};
