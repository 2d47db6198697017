#pragma once

#include "console/description/param_write.h"
#include "console/export.h"

#include <QBasicTimer>
#include <QObject>

#include <memory>
#include <optional>

class ConsoleDriver;
class CPrmCtrl;
class CVoiceBanks;
class IMemAPI;

/// Lets the control surface edit a parameter map, and keeps its faders, lamps and display in step. Every map
/// has one; only the multi map's is initialised. Until a template has loaded, every call does nothing.
///
/// [under the memory API's lock and the map's] The manager has no lock of its own. Its timer and its slot
/// take both themselves, and `update` the map's.
class KVCONSOLE_EXPORT CRemoteCtrlMng : public QObject {
    Q_OBJECT

public:
    /// The flags of `update`.
    struct Update {
        enum : unsigned {
            Window = 0x01,
            PartLamps = 0x02, ///< Also returns to the first bank and its first part.
            Faders = 0x04,
            Restart = 0x08, ///< The template's first strings and first route.
            DarkenRemoteLamp = 0x10,
            HostSwitch = 0x20, ///< Switches off if the host has given the console to another program.
            SwitchOff = 0x40,
            Values = 0x80,
        };
    };

    /// The full refresh, which also sends the strings that enter the window.
    static constexpr unsigned kUpdateAll =
        Update::Window | Update::PartLamps | Update::Faders | Update::Restart;

    CRemoteCtrlMng();
    ~CRemoteCtrlMng() override;

    /// Whose lock to take. Not owned; without one the map's lock alone serves.
    void setMemoryApi(const IMemAPI* api) { m_api = api; }

    /// Runs each time the map is opened, and starts afresh. The console's template lies in the folder. Only
    /// on the GUI thread are its faults shown and the timer started.
    void init(CPrmCtrl& map, int consoleIndex, const QString& folder);

    /// After each `init`. The list outlives this object.
    void setVoiceBanks(const CVoiceBanks* banks);

    /// Answers the last parameter that the message wrote. Of what is not `fromConsole` only faders count.
    std::optional<Address> receiveMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                       bool fromConsole);

    /// These two do nothing while remote control is switched off.
    void update(unsigned flags);
    bool parameterChanged(const ParameterChange& change);

    void setMuteLed(int part, bool muted);
    void setSoloLed(int part, bool on);

    /// Nothing while no timer runs.
    std::optional<int> timerId() const;

public slots:
    /// Ends a temporary display at once.
    void OnTimer();

signals:
    /// Asks for the editor's window `display` on that page, in place of the window `previous` unless that is
    /// -1. Three times -1 says that the console has made an edit. Emitted under both locks.
    void openGuiWindow(int display, int page, int previous);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void runLocked(void (ConsoleDriver::*action)());

    const IMemAPI* m_api = nullptr;
    CPrmCtrl* m_map = nullptr;
    std::unique_ptr<ConsoleDriver> m_driver;
    QBasicTimer m_timer;
};
