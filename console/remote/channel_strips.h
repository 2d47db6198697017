#pragma once

#include "console/remote/console_output.h"

/// Which parts the eight strips show, which part is selected, and the strips' select, mute and solo keys.
class ChannelStrips {
public:
    ChannelStrips(CPrmCtrl& map, int bankCount, const ConsoleKeys& keys, ConsoleOutput& output);

    int bank() const { return m_bank; }
    int partCount() const { return static_cast<int>(m_parts.size()); }

    /// The number that stands for the master among the parts.
    int master() const { return partCount(); }
    int selectedPart() const { return m_selectedPart; }

    int partOn(int strip) const { return m_bank * kStripCount + strip; }

    /// Nothing for a part of another bank.
    std::optional<int> stripOf(int part) const;

    /// Whether the bank condition of a label or an element holds.
    bool shows(int bank) const { return bank == kAny || bank == m_bank; }

    /// `key` is a select key, the master's included.
    void pressSelectKey(int key);

    /// With the shift key, every part gets this part's state, and from the second press on its opposite.
    void pressMuteSoloKey(int strip);
    void pressAllPartsKey();
    void releaseShiftKey() { m_shiftUsed = false; }
    void toggleLampMode();

    /// False at either end of the banks.
    bool moveBank(int direction);

    void showMuteSoloLamps();
    void showSelectedPartLamp();
    void setSoloLed(int part, bool soloed);
    void setMuteLed(int part, bool muted);

    /// Returns to the first bank, its first part and the mute lamps, and takes the switches from the map.
    void resetPartLamps();

private:
    struct PART_INFO {
        bool soloLamp = false;
        bool muteLamp = true; ///< Lit while the part plays.
    };

    /// Which of a part's lamps the strips show.
    using LampMode = bool PART_INFO::*;
    static constexpr LampMode kSolo = &PART_INFO::soloLamp;
    static constexpr LampMode kMute = &PART_INFO::muteLamp;

    void setLed(int part, LampMode lamp, bool lit);
    void showStripLamp(int strip);
    void showStripLamps();
    void tellMap(int part, bool lit);

    CPrmCtrl& m_map;
    const ConsoleKeys& m_keys;
    ConsoleOutput& m_output;
    std::vector<PART_INFO> m_parts;
    int m_bank = 0;
    int m_selectedPart = 0;
    LampMode m_lampMode = kMute;
    bool m_shiftUsed = false;
};
