#pragma once

#include "console/export.h"

#include <QString>

#include <optional>
#include <vector>

class CPrmCtrl;

/// The banks that a part can select, in the order of "parts.ini". Where two have the same bank select, the
/// first counts. [under the multi map's lock] A lookup answers nothing for a bank or voice that is absent.
class KVCONSOLE_EXPORT CVoiceBanks {
public:
    struct BankInfo {
        static constexpr int kListedByName = 0;
        static constexpr int kInVoiceMemory = 1;

        int kind = kListedByName; ///< Display styles name the voices of every kind but `kInVoiceMemory`.
        QString name;
        QString shortName;
        int table = 0; ///< The category of the voice map, and the display style.
        int msb = 0;
        int lsb = 0;
    };

    /// Reads the list from below `folder`, by default the library's; after a failure it is as before. The map
    /// outlives this object.
    bool load(const CPrmCtrl& voiceMap, const QString& folder = {});
    void clear() { m_banks.clear(); }

    int count() const { return static_cast<int>(m_banks.size()); }
    std::optional<BankInfo> bankAt(int n) const;
    std::optional<BankInfo> findBank(int msb, int lsb) const;
    std::optional<int> bankTable(int msb, int lsb) const;

    /// `position` receives the bank's place in the list, or 0.
    std::optional<QString> shortBankName(int msb, int lsb, int* position = nullptr) const;

    /// The number of voices in the bank.
    int categoryKind(int msb, int lsb) const;

    /// The voice as a list shows it, number first.
    std::optional<QString> voiceText(int msb, int lsb, int voice) const;
    std::optional<QString> voiceName(int msb, int lsb, int voice) const;

private:
    const CPrmCtrl* m_voiceMap = nullptr;
    std::vector<BankInfo> m_banks;
};
