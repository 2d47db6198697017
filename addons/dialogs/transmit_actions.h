#pragma once

class IMemAPI;

/// Starts a transmission, which reports its progress through the memory API.
class ITransmitAction {
public:
    virtual ~ITransmitAction() = default;

    /// [GUI thread] False when nothing is sent, so that no progress will come.
    virtual bool transmit(IMemAPI* api) = 0;
};

/// Lets the instrument play the edit buffer, if that holds a stored voice.
class MonitorEditVoiceAction final : public ITransmitAction {
public:
    bool transmit(IMemAPI* api) override;
};

/// Lets the instrument play the stored voice that the edit buffer came from.
class MonitorVoiceAction final : public ITransmitAction {
public:
    bool transmit(IMemAPI* api) override;
};
