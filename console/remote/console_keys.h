#pragma once

#include "console/remote/console_template.h"

/// The places in the template's key list that have a fixed function.
struct ConsoleKey {
    enum : int {
        FirstSelect = 0,
        MasterSelect = 8,
        FirstMuteSolo = 9,
        AllParts = 17,
        FirstPush = 18,
        View = 26, ///< Its lamp chooses between two sets of window trees.
        DisplayMode = 38,
        FirstRemoteChoice = 39, ///< This and the next four give the console to one program or another.
        RemoteOn = 41,
        LastRemoteChoice = 43,
        Shift = 44,
        LampMode = 45,
        BankLeft = 47,
        BankRight = 48,
        QuickWalk = 49,
        PageBack = 50,
        PageForward = 51,
    };

    static constexpr bool choosesRemote(int key)
    {
        return key >= FirstRemoteChoice && key <= LastRemoteChoice;
    }
};

/// Which keys are down and which lamps are lit. Sends nothing. An index without a key is up and dark.
class ConsoleKeys {
public:
    explicit ConsoleKeys(std::vector<KEY_INFO> keys);

    const std::vector<KEY_INFO>& all() const { return m_keys; }
    KEY_INFO* at(int key);

    /// Each answers the index of the first key with that id, or `kNone`.
    int indexOf(std::uint8_t keyId) const;
    int setKeyLampState(std::uint8_t keyId, std::uint8_t value);
    int setKeyPressState(std::uint8_t keyId, std::uint8_t value);

    /// A key is held after a full press, and down after a note of any velocity.
    bool isHeld(int key) const;
    bool isDown(int key) const;

    bool isLit(int key) const;
    bool key26LampOff() const;

private:
    KEY_INFO stateOf(int key) const;

    std::vector<KEY_INFO> m_keys;
};
