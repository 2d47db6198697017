#pragma once

#include "console/export.h"
#include "console/remote/console_template.h"

#include <functional>

class TemplateSection;

/// Chooses and reads the template of a console. It shows nothing itself: what the user is to be told is left
/// in `complaints`. One object serves one reading.
class KVCONSOLE_EXPORT TemplateReader {
public:
    /// One warning box.
    struct Complaint {
        QString caption;
        QString text = "ERROR";
    };

    explicit TemplateReader(QString consoleName);

    /// The largest template in the folder that supports the console. Nothing when there is none, or when any
    /// of its sections is faulty.
    std::optional<ConsoleTemplate> MakeList(const QString& folder);

    /// In the order in which they arose. A template that loads may have some too.
    const std::vector<Complaint>& complaints() const { return m_complaints; }

private:
    /// Runs a reader, and turns the `TemplateError` that ends it into a complaint.
    bool attempt(const std::function<void()>& read);
    TemplateSection section(const QByteArray& name) const;

    bool ReadSupport(const QString& path);
    void ReadParamSelectType(const QString& path);

    void ReadInitItem();
    void ReadKeyIDList();
    void ReadFaderIDList();
    void ReadEncoderIDList();
    void ReadBankGroup();
    void ReadLcdAddrStruct();
    void ReadFaderMasterValueDisplay();
    void ReadFaderValueDisplay();
    void ReadDisplayTime();
    void ReadKeyOnJump();
    void ReadKnobCombination();
    void ReadInvalidChar();
    void ReadInitDispWindowTree();
    void ReadDispStyleList();
    DISP_STYLE_INFO ReadDispStyle(const QByteArray& name) const;
    void ReadBitMaskPattern();

    void ReadWindowFormat();
    void ReadWindowList();
    void ReadWindowTreeList();
    void ReadMidiFormat();

    /// `ancestors` names the groups that the entry lies in. Nothing for an entry that cannot be built.
    std::optional<windowTreeStruct> BuildWindowTree(const QByteArray& name, QByteArrayList ancestors);
    int windowNamed(const QByteArray& name) const;

    const QString m_consoleName;
    ConsoleTemplate m_template;
    std::vector<Complaint> m_complaints;
    int m_treeEntries = 0;
};
