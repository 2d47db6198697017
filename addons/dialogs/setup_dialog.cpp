#include "addons/dialogs/setup_dialog.h"

#include "include/client_services.h"
#include "include/editor_settings.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/midi_transport.h"
#include "platform/transport/port_accessor.h"
#include "utilities/docu_save_load.h"
#include "widgets/dial.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kSmallestSize{397, 255};
constexpr int kDeviceCount = 16;
constexpr int kIntervalsMs[] = {0, 5, 10, 15, 20, 30, 50, 100};
constexpr int kProxies[] = {IMemAPI::kInstrumentPort, IMemAPI::kConsolePort};
constexpr int kDirections[] = {TMIDIProxyInOut::kInput, TMIDIProxyInOut::kOutput};

// Each entry carries its port, because ports come and go while the dialog is open.
constexpr int kPortIdRole = Qt::UserRole;
constexpr int kPortNameRole = Qt::UserRole + 1;

constexpr struct {
    const char* captionName;
    const char* listName;
    const char* caption;
} kRows[] = {
    {"MIDIInRemotePortLabel", "MIDIInRemoteComboBox",
     QT_TRANSLATE_NOOP("SetupDialog", "MIDI In Remote Port :")},
    {"MIDIOutRemoteLabel", "MIDIOutRemoteComboBox",
     QT_TRANSLATE_NOOP("SetupDialog", "MIDI Out Remote Port :")},
    {"MIDIInLabel", "MIDIInComboBox", QT_TRANSLATE_NOOP("SetupDialog", "MIDI In Port :")},
    {"MIDIOutLabel", "MIDIOutComboBox", QT_TRANSLATE_NOOP("SetupDialog", "MIDI Out Port :")},
    {"DeviceNoLabel", "DeviceNoComboBox", QT_TRANSLATE_NOOP("SetupDialog", "Device No. :")},
    {"DumpIntervalLabel", "DumpIntervalComboBox", QT_TRANSLATE_NOOP("SetupDialog", "Bulk Interval :")},
    {"DialMovementLabel", "DialMovementComboBox", QT_TRANSLATE_NOOP("SetupDialog", "Dial Mouse Control:")},
};

/// A preference of 0 counts as unset.
int storedNumber(const IPrefsQuery& prefs, int preference, const QSettings& user, const char* setting)
{
    const int number = prefs.PQ_value(preference).toInt();
    return number != 0 ? number : user.value(setting).toInt();
}

} // namespace

struct SetupDialog::PortRow {
    Row row;
    int idPreference;
    int namePreference;
    const char* idSetting;
    const char* nameSetting;
};

const SetupDialog::PortRow& SetupDialog::portRow(int proxyIndex, int direction)
{
    using namespace Preference;
    using namespace settings;
    static constexpr PortRow kPortRows[2][2] = {
        {{InstrumentIn, InputPortId, InputPortName, kInputPortId, kInputPortName},
         {InstrumentOut, OutputPortId, OutputPortName, kOutputPortId, kOutputPortName}},
        {{ConsoleIn, ConsoleInputPortId, ConsoleInputPortName, kConsoleInputPortId, kConsoleInputPortName},
         {ConsoleOut, ConsoleOutputPortId, ConsoleOutputPortName, kConsoleOutputPortId,
          kConsoleOutputPortName}},
    };
    return kPortRows[proxyIndex][direction];
}

SetupDialog::SetupDialog(QWidget* parent)
    : ModalDialog(parent, "SetupDialog")
{
    auto* const frame = makeNamed<QGroupBox>("GroupBox", this);
    auto* const grid = new QGridLayout(frame);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(kSpacing);
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < RowCount; ++row) {
        m_captions[row] = makeNamed<QLabel>(kRows[row].captionName, frame);
        m_captions[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lists[row] = makeNamed<QComboBox>(kRows[row].listName, frame);
        grid->addWidget(m_captions[row], row, 0);
        grid->addWidget(m_lists[row], row, 1, row < DeviceNumber ? Qt::Alignment() : Qt::AlignLeft);
    }
    for (int device = 1; device <= kDeviceCount; ++device)
        m_lists[DeviceNumber]->addItem(QString::number(device));
    for (const int interval : kIntervalsMs)
        m_lists[Interval]->addItem(QStringLiteral("%1 ms").arg(interval), interval);

    m_ok = makeNamed<QPushButton>("OKButton", this);
    m_cancel = makeNamed<QPushButton>("CancelButton", this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* const buttons = new QHBoxLayout;
    for (QPushButton* const button : {m_ok, m_cancel}) {
        buttons->addStretch();
        buttons->addWidget(button);
    }
    buttons->addStretch();
    QVBoxLayout* const column = makeColumn("SetupDialogLayout");
    column->addWidget(frame);
    column->addLayout(buttons);
    languageChange();
}

void SetupDialog::languageChange()
{
    setWindowTitle(tr("Setup"));
    for (int row = 0; row < RowCount; ++row)
        m_captions[row]->setText(tr(kRows[row].caption));
    m_lists[DialMode]->clear();
    m_lists[DialMode]->addItems({tr("Rotate"), tr("Up/Down or Left/Right")});
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

void SetupDialog::execute()
{
    IMemAPI* const api = memoryAPI();
    if (!api || !load(*api)) {
        finish();
        return;
    }
    setMinimumSize(kSmallestSize.expandedTo(minimumSizeHint()));
    if (run() && result() == Accepted)
        save(*api);
}

bool SetupDialog::load(IMemAPI& api)
{
    const EditorSettings user;
    const MemAPILock lock(&api);
    if (IClientServices* const services = api.MAPI_cs())
        services->CS_refreshPorts();
    const IPrefsQuery* const prefs = api.MAPI_prefs();
    if (!prefs || !api.MAPI_ioProxy(IMemAPI::kInstrumentPort) || !api.MAPI_ioProxy(IMemAPI::kConsolePort))
        return false;

    const int interval =
        storedNumber(*prefs, Preference::TransmitInterval, user, settings::kTransmitInterval);
    selectRow(*m_lists[Interval], m_lists[Interval]->findData(interval));
    selectRow(*m_lists[DeviceNumber],
              storedNumber(*prefs, Preference::DeviceNumber, user, settings::kDeviceNumber));
    selectRow(*m_lists[DialMode], user.value(settings::kVerticalDials).toInt());

    for (const int index : kProxies) {
        TMIDIProxyInOut& proxy = *api.MAPI_ioProxy(index);
        TMIDIProxyInOut::PortIds bound;
        for (const int direction : kDirections) {
            SetupMidiComboBox(*prefs, user, proxy, direction, portRow(index, direction));
            bound[direction] = proxy.portId(direction);
        }
        // After the refresh nothing is sent until the ports are bound again, and Cancel may follow.
        proxy.setPorts(bound, index);
    }
    return true;
}

void SetupDialog::save(IMemAPI& api)
{
    EditorSettings user;
    const MemAPILock lock(&api);
    IPrefsQuery* const prefs = api.MAPI_prefs();
    if (!prefs)
        return;

    if (auto* const project = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api.MAPI_qself()))
        project->DSL_setDocumentDirty(true);

    const int dialMode = m_lists[DialMode]->currentIndex();
    user.setValue(settings::kVerticalDials, dialMode);
    CDial::setVerticalMode(dialMode == kVerticalDials);

    const auto store = [&](int preference, const char* setting, int number) {
        prefs->PQ_setValue(preference, number);
        user.setValue(setting, number);
    };
    store(Preference::TransmitInterval, settings::kTransmitInterval,
          m_lists[Interval]->currentData().toInt());
    store(Preference::DeviceNumber, settings::kDeviceNumber, m_lists[DeviceNumber]->currentIndex());

    for (const int index : kProxies) {
        TMIDIProxyInOut::PortIds chosen;
        for (const int direction : kDirections)
            chosen[direction] = SaveMidiComboBox(*prefs, user, portRow(index, direction));
        if (TMIDIProxyInOut* const proxy = api.MAPI_ioProxy(index))
            proxy->setPorts(chosen, index);
    }
    // The memory API takes the device number while it attaches a proxy.
    for (const int index : kProxies)
        api.MAPI_associate(api.MAPI_ioProxy(index), prefs, index, nullptr);
}

void SetupDialog::SetupMidiComboBox(const IPrefsQuery& prefs, const QSettings& user,
                                    const TMIDIProxyInOut& proxy, int direction, const PortRow& row)
{
    const bool output = direction == TMIDIProxyInOut::kOutput;
    QComboBox& list = *m_lists[row.row];
    list.addItem(tr("Not Assigned"));
    for (const MIDIPortInfo& port :
         TMIDITransport::MIDIPorts(dynamic_cast<const IMIDIPortAccessor*>(&proxy), output)) {
        const QString shown = QString(port.name).remove(output ? "<[Out]>" : "<[Inp]>");
        if (shown.isEmpty())
            break;
        list.addItem(shown);
        list.setItemData(list.count() - 1, port.id, kPortIdRole);
        list.setItemData(list.count() - 1, port.name, kPortNameRole);
    }

    QUuid id = proxy.portId(direction);
    if (id.isNull())
        id = QUuid(prefs.PQ_value(row.idPreference).toString());
    if (id.isNull())
        id = QUuid(user.value(row.idSetting).toString());
    if (id.isNull())
        return;

    if (const int listed = list.findData(id, kPortIdRole); listed >= 0) {
        list.setCurrentIndex(listed);
        return;
    }
    const QVariant preferredName = prefs.PQ_value(row.namePreference);
    const QString name = (preferredName.isNull() ? user.value(row.nameSetting) : preferredName).toString();
    list.addItem(tr("N/A - ") + (name.isEmpty() ? id.toString() : name));
    list.setCurrentIndex(list.count() - 1);
}

QUuid SetupDialog::SaveMidiComboBox(IPrefsQuery& prefs, QSettings& user, const PortRow& row) const
{
    // "Not Assigned" and an absent port carry neither.
    const QUuid id = m_lists[row.row]->currentData(kPortIdRole).toUuid();
    const QVariant name = m_lists[row.row]->currentData(kPortNameRole);
    prefs.PQ_setValue(row.idPreference, id.toString());
    prefs.PQ_setValue(row.namePreference, name);
    user.setValue(row.idSetting, id.toString());
    user.setValue(row.nameSetting, name.toString());
    return id;
}
