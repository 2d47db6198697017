#pragma once

#include "console/remote/special_kinds.h"

#include <functional>
#include <utility>

/// Reads and writes the parameters that the template names, with the texts that show them.
class ConsoleParameters {
public:
    enum class ReadMode { Current, Default };

    /// `onEdit` runs after every write, also one that changed nothing.
    ConsoleParameters(CPrmCtrl& map, const CategoryLists& categories, std::function<void()> onEdit);

    void setVoiceBanks(const CVoiceBanks* banks) { m_special.setVoiceBanks(banks); }

    /// The address gets the length of its format; one that is too short for that names nothing.
    PARAM_REF reference(int midiFormat, const Address& address) const;
    PARAM_REF reference(const PARAM_STR_INFO& element) const;

    /// Nothing for a parameter that is absent or means nothing at present.
    std::optional<QString> nameOf(const PARAM_REF& ref) const;

    /// A default has no text.
    bool readParamValue(PARAM_REF& ref, QString& text, TextLength length, ReadMode mode = ReadMode::Current);

    /// Afterwards the reference and the text tell what the map holds.
    bool writeParamValue(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode);

    /// The parameter that was last written since the call before.
    std::optional<Address> takeReplyAddress() { return std::exchange(m_replyAddress, std::nullopt); }

private:
    bool readOrdinaryParam(PARAM_REF& ref, QString& text);
    std::optional<int> valueToWrite(const PARAM_REF& ref, WriteMode mode) const;

    CPrmCtrl& m_map;
    SpecialKinds m_special;
    const std::function<void()> m_onEdit;
    std::optional<Address> m_replyAddress;
};
