#pragma once

class AudioIOBase;

// Publishing the rig to other audio apps: the inter-app audio node and the Audiobus connection, both on
// the rig engine's audio layer. Destroying it deletes the Audiobus connection.
class InterAppAudio
{
public:
    virtual ~InterAppAudio() = default;
    virtual void setupInterAppAudio(AudioIOBase& audio) = 0;
    virtual void setupAudiobus(AudioIOBase& audio) = 0;
};

// Until the connections exist: the rig is published to nobody.
class IdleInterAppAudio final : public InterAppAudio
{
public:
    void setupInterAppAudio(AudioIOBase&) override {}
    void setupAudiobus(AudioIOBase&) override {}
};
