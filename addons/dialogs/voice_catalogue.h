#pragma once

#include "addons/dialogs/v_list_box.h"

class IMemAPI;

/// Every voice that a part can select, by bank and by category, as it was when this was made.
class VoiceCatalogue {
public:
    struct Bank {
        QString name;
        int msb = 0;
        int lsb = 0;
    };

    struct Entry {
        int bankRow = 0;
        int voice = 0;
        QString category; ///< A code such as "Ap", or empty.
        QString text;     ///< Number and name.
    };

    VoiceCatalogue() = default;

    /// Empty when the device has no voice data.
    VoiceCatalogue(IMemAPI& api, int part);

    const std::vector<Bank>& banks() const { return m_banks; }
    const Entry& entry(int number) const { return m_entries[number]; }
    bool isEmpty() const { return m_entries.empty(); }

    std::optional<int> findBank(int lsb, int msb) const;
    std::optional<int> findEntry(int voice, int lsb, int msb) const;

    // The value of each row is the number of its entry.

    /// The bank's voices up to the first that has no text.
    std::vector<VListBox::Row> voicesOfBank(int bankRow) const;

    /// The voices of all banks, each after its bank's short name.
    std::vector<VListBox::Row> voicesOfCategory(const QString& code) const;

private:
    std::vector<Bank> m_banks;
    QStringList m_shortNames;
    std::vector<Entry> m_entries;
};
