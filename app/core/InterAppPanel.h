#pragma once

// Where the Inter-App Audio host's transport panel stands on the main screen, and the sliding flap that
// tucks it away on phones. The screens draw it; this keeps its frame, visibility and rest positions.
class InterAppPanel
{
public:
    struct Point
    {
        float x = 0.0f, y = 0.0f;
    };
    struct Frame
    {
        Point origin;
        float width = 0.0f, height = 0.0f;
        Point centre() const { return {origin.x + width / 2.0f, origin.y + height / 2.0f}; }
    };
    enum class GestureState
    {
        possible,
        began,
        changed,
        ended,
        cancelled,
        failed
    };

    static constexpr float shownCentreX = 39.0f;
    static constexpr float tuckedCentreX = -20.0f;
    static constexpr double slideSeconds = 0.3;

    // Places the panel: on a tablet a fixed rounded box without a gesture, on a phone a flap against the
    // left edge with a drag handle. Hidden unless a host is connected at that moment.
    InterAppPanel(bool tablet, bool hostConnected);

    // A drag on the flap's handle: every changed event slides the flap toward the rest position the sign
    // of the horizontal velocity picks (left tucks it, anything else shows it); other states are ignored.
    void handleFlapDrag(GestureState state, float horizontalVelocity);

    const Frame& frame() const { return panelFrame; }
    float cornerRadius() const { return radius; }
    bool hasDragHandle() const { return draggable; }
    bool isHidden() const { return hidden; }
    // How long the last slide takes (0 before the first).
    double slideDuration() const { return lastSlide; }

private:
    Frame panelFrame;
    float radius = 0.0f;
    bool draggable = false;
    bool hidden = true;
    double lastSlide = 0.0;
};
