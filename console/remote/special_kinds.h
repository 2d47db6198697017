#pragma once

#include "console/remote/console_template.h"
#include "console/remote/param_ref.h"

class CPrmCtrl;
class CVoiceBanks;

/// Reads and writes the elements of a `SpecialKind`. An operation answers whether it has dealt with the
/// element; if not, the element counts as an ordinary parameter.
class SpecialKinds {
public:
    SpecialKinds(CPrmCtrl& map, const CategoryLists& categories);

    /// Not owned. Without banks, voice and bank elements are ordinary.
    void setVoiceBanks(const CVoiceBanks* banks) { m_banks = banks; }

    bool readSpecialParam(PARAM_REF& ref, QString& text, TextLength length);
    bool writeSpecialParam(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode);

private:
    /// What a part plays.
    struct Voice {
        int msb = 0;
        int lsb = 0;
        int program = 0;
    };

    using Category = PARAM_SELECT_CATEGORY_DATA;

    bool categoryValueText(PARAM_REF& ref, QString& text, TextLength length) const;
    bool stepCategoryValue(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode);
    std::span<const Category> categoriesOf(const PARAM_REF& ref) const;
    QString categoryText(const Category& category, int value, TextLength length) const;

    bool readValueMatch(PARAM_REF& ref, QString& text) const;
    bool readSwitchBit(PARAM_REF& ref, QString& text);
    bool writeSwitchBit(PARAM_REF& ref, QString& text, WriteMode mode);
    bool gateByPartParameter(PARAM_REF& ref) const;

    bool readBankSelect(PARAM_REF& ref, QString& text) const;
    bool writeBankSelect(PARAM_REF& ref, QString& text, WriteMode mode);
    bool readVoiceSelect(PARAM_REF& ref, QString& text) const;
    bool writeVoiceSelect(PARAM_REF& ref, QString& text, WriteMode mode);

    std::optional<Voice> readVoice(const PARAM_REF& ref) const;
    std::optional<QString> nameOf(const Voice& voice) const;
    Voice steppedVoice(const Voice& voice, int step) const;
    void writeVoice(const PARAM_REF& ref, const Voice& voice);
    void writeRelativeParam(const PARAM_REF& ref, int rows, int value, bool withCopyRules);

    CPrmCtrl& m_map;
    const CategoryLists& m_categories;
    const CVoiceBanks* m_banks = nullptr;
};
