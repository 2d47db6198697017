#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

#include <optional>

class CMidiFormat;
class DefinitionFile;

using PRM_ADDRESS = TypedAddress;

struct BANK_INFO {
    std::uint8_t msb = 0;
    std::uint8_t lsb = 0;
    int number = 0;  ///< The category of the voice map that holds the bank's voices.
    QByteArray name; ///< Of its copy list.
};

struct CopyPair {
    PRM_ADDRESS source;      ///< In the voice.
    PRM_ADDRESS destination; ///< In the multi.
};

struct COPY_PRM_DATA {
    QByteArray name;
    Address sourceStep;
    Address destinationStep;
    std::vector<CopyPair> pairs; ///< Those of repeat 0.
};

/// Which values a repeat (a part) takes over from the voice that its trigger (the program number) selects.
class KVCONSOLE_EXPORT CCopyPrmInfo {
public:
    /// Before `load`. The formats outlive this object.
    void attachMap(const CMidiFormat& formats) { m_formats = &formats; }

    /// False only when the file cannot be read. Any fault in the rules leaves none at all.
    bool load(const QString& path);
    void clear() { m_rules = {}; }

    /// The MIDI type of the trigger and bank addresses.
    int repeatType() const { return m_rules.repeatType; }
    const std::vector<Address>& triggerAddresses() const { return m_rules.triggers; }

    /// The repeat with that trigger.
    std::optional<int> findRepeat(int type, const Address& address) const;
    std::optional<Address> bankMsbAddress(int repeat) const;
    std::optional<Address> bankLsbAddress(int repeat) const;

    /// Null for a row that does not exist.
    const BANK_INFO* bank(int index) const;

    // Only the low bytes of the bank select numbers count.
    std::optional<int> bankNumber(int msb, int lsb) const;
    std::optional<int> copyDataIndex(int msb, int lsb) const;

    /// The pairs of a copy list, moved to the repeat.
    std::optional<std::vector<CopyPair>> copyList(int list, int repeat) const;

private:
    struct Rules {
        int repeatType = 0;
        std::vector<Address> bankMsbs;
        std::vector<Address> bankLsbs;
        std::vector<Address> triggers;
        std::vector<BANK_INFO> banks;
        std::vector<COPY_PRM_DATA> copyLists;
    };

    Rules parse(const DefinitionFile& file) const;
    const BANK_INFO* findBank(int msb, int lsb) const;

    const CMidiFormat* m_formats = nullptr;
    Rules m_rules;
};
