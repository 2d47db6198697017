#pragma once

#include "addons/dialogs/modal_dialog.h"

#include <array>

class IPrefsQuery;
class QLabel;
class QSettings;
class QUuid;
class TMIDIProxyInOut;

/// Chooses the ports, the device number, the interval of dumps and the way knobs follow the mouse. OK writes
/// to both the project's preferences and the user's settings, and takes effect at once.
class SetupDialog : public ModalDialog {
    Q_OBJECT

public:
    /// The row and stored value of the knob mode in which knobs are dragged, not turned.
    static constexpr int kVerticalDials = 1;

    explicit SetupDialog(QWidget* parent);

public slots:
    void execute();

protected slots:
    void languageChange();

private:
    /// One of the four ports, and where its choice is kept.
    struct PortRow;

    enum Row {
        ConsoleIn,
        ConsoleOut,
        InstrumentIn,
        InstrumentOut,
        DeviceNumber,
        Interval,
        DialMode,
        RowCount
    };

    static const PortRow& portRow(int proxyIndex, int direction);

    /// False without preferences or proxies.
    bool load(IMemAPI& api);
    void save(IMemAPI& api);

    void SetupMidiComboBox(const IPrefsQuery& prefs, const QSettings& user, const TMIDIProxyInOut& proxy,
                           int direction, const PortRow& row);

    /// Returns the chosen port's id, which is null for none.
    QUuid SaveMidiComboBox(IPrefsQuery& prefs, QSettings& user, const PortRow& row) const;

    std::array<QLabel*, RowCount> m_captions{};
    std::array<QComboBox*, RowCount> m_lists{};
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
