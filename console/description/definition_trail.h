#pragma once

#include "console/export.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Where the loaders on this thread stopped, to tell the user which definition file and which section to
/// mend. While a trail lives, every `DefinitionSection` notes on it each lookup in it, a `DefinitionFile`
/// each required section that it lacks, and every `tryLoad` whether its load got through. A loader's own
/// checks are so laid at the section that it read last, which is why a loader checks a value before it reads
/// on in another section.
///
/// [one thread] Trails nest; only the innermost is noted on.
class KVCONSOLE_EXPORT DefinitionTrail {
public:
    DefinitionTrail();
    ~DefinitionTrail();
    DefinitionTrail(const DefinitionTrail&) = delete;
    DefinitionTrail& operator=(const DefinitionTrail&) = delete;

    /// The file and section where the last load failed, and whether the section is missing or damaged. Empty
    /// when the last load got through.
    QString fault() const;

    // For `DefinitionFile` and `tryLoad`; nothing is noted where no trail lives.

    static void noteFile(const QString& path, bool readable);
    static void noteSection(const QString& path, const QByteArray& section, bool found);
    static void noteOutcome(bool loaded);

private:
    struct Place {
        QString path;
        bool readable = true;
        QByteArray section; ///< Empty before the first section asked for.
        bool found = true;
    };

    Place m_last;
    std::optional<Place> m_fault;
    DefinitionTrail* m_outer;
};
