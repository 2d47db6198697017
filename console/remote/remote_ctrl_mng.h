#pragma once

#include "console/description/param_write.h"
#include "console/export.h"

#include <QObject>

#include <optional>

class CPrmCtrl;
class CVoiceBanks;

/// Drives the control surface from a parameter map. Every map has one; only the multi map's is initialised.
/// The map makes these calls under its lock.
class KVCONSOLE_EXPORT CRemoteCtrlMng : public QObject {
    Q_OBJECT

public:
    /// For `update`: lamps, faders, display and page.
    static constexpr unsigned kUpdateAll = 15;

    /// Runs each time the map is opened. The console's template lies in the folder.
    void init(CPrmCtrl& map, int consoleIndex, const QString& folder);

    void update(unsigned flags);
    bool parameterChanged(const ParameterChange& change);
    void setMuteLed(int part, bool muted);
    void setSoloLed(int part, bool on);

    /// The list outlives this object.
    void setVoiceBanks(const CVoiceBanks* banks) { m_banks = banks; }

    /// Answers the parameter that the message moved the console's focus to.
    std::optional<Address> receiveMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                       bool fromConsole);

signals:
    /// Three times -1 says that the console has made an edit.
    void openGuiWindow(int a, int b, int c);

private:
    const CVoiceBanks* m_banks = nullptr;
};
