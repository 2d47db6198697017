#pragma once

#include "console/description/param_write.h"
#include "console/export.h"

#include <QObject>

class CPrmCtrl;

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
};
