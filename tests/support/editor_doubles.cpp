#include "tests/support/editor_doubles.h"

#include "platform/task_memory.h"
#include "platform/transport/midi_transport.h"

#include <QDataStream>

#include <cstring>

namespace test {

namespace {

template <class Value>
HRESULT handOut(const Value& from, void* to, std::uint32_t size)
{
    // The size must match exactly, so that the copy neither overruns the caller's buffer nor
    // leaves part of it unset.
    if (size != sizeof from)
        return E_INVALIDARG;
    std::memcpy(to, &from, size);
    return S_OK;
}

} // namespace

HxMidiThru HostPreferencesDouble::thru() const
{
    const std::scoped_lock locked(m_mutex);
    return m_thru;
}

void HostPreferencesDouble::attachConsole(HxPortHandle input, HxPortHandle output)
{
    const std::scoped_lock locked(m_mutex);
    m_console = {.input = input, .output = output};
}

void HostPreferencesDouble::setConsoleMode(std::uint32_t mode)
{
    const std::scoped_lock locked(m_mutex);
    m_consoleMode = mode;
}

HRESULT HostPreferencesDouble::ReadProperty(const GUID& id, void* value, std::uint32_t size)
{
    const std::scoped_lock locked(m_mutex);
    if (id == kHxMidiThruProperty)
        return handOut(m_thru, value, size);
    if (id == kHxConsoleModeProperty)
        return handOut(m_consoleMode, value, size);
    if (id != kHxConsolePortProperty || size != sizeof(HxConsolePort))
        return E_INVALIDARG;

    HxConsolePort port;
    if (m_console) {
        // The record is a new copy for this call, not a pointer to m_console, so attaching another
        // console later does not change it. Without a console, the port goes out as
        // default-constructed.
        port = {HxConsolePort::Kind::Attached, true, newTaskArray<HxConsolePortRecord>(1)};
        *port.record = *m_console;
    }
    return handOut(port, value, size);
}

HRESULT HostPreferencesDouble::WriteProperty(const GUID& id, const void* value, std::uint32_t size)
{
    // The thru setting is the one property that can be written; the console is set through
    // attachConsole and setConsoleMode. The size is checked before the cast reads the value.
    if (id != kHxMidiThruProperty || size != sizeof m_thru)
        return E_INVALIDARG;
    const std::scoped_lock locked(m_mutex);
    m_thru = *static_cast<const HxMidiThru*>(value);
    return S_OK;
}

QVariant PreferencesDouble::PQ_value(int id) const
{
    const std::scoped_lock locked(m_mutex);
    const auto found = m_values.find(id);
    return found == m_values.end() ? QVariant() : found->second;
}

QUuid PreferencesDouble::PQ_portId(bool output) const
{
    // A preference that was not set gives an empty text and so a null id. PQ_value takes the lock,
    // which must not be held here.
    return QUuid(PQ_value(output ? Preference::OutputPortId : Preference::InputPortId).toString());
}

HRESULT PreferencesDouble::PQ_setValue(int id, const QVariant& value)
{
    const std::scoped_lock locked(m_mutex);
    m_values[id] = value;
    return S_OK;
}

HRESULT PreferencesDouble::PQ_save(QDataStream& stream)
{
    const std::scoped_lock locked(m_mutex);
    // The layout is a one-byte count, then an id and a text for each value, and PQ_load relies on
    // it. Two values give 2, id, text, id, text.
    stream << static_cast<quint8>(m_values.size());
    for (const auto& [id, value] : m_values)
        stream << qint32{id} << value.toString();
    return toStatus(stream.status() == QDataStream::Ok);
}

HRESULT PreferencesDouble::PQ_load(QDataStream& stream)
{
    // Reading goes into a separate map, so a stream that breaks off leaves the present values
    // untouched. A complete one replaces them all, and a count of 0 empties them. Loaded values
    // are texts, whatever type they had before.
    std::map<int, QVariant> loaded;
    quint8 count = 0;
    for (stream >> count; count > 0 && stream.status() == QDataStream::Ok; --count) {
        qint32 id = 0;
        QString text;
        stream >> id >> text;
        loaded[id] = text;
    }
    if (stream.status() != QDataStream::Ok)
        return E_FAIL;
    const std::scoped_lock locked(m_mutex);
    m_values = std::move(loaded);
    return S_OK;
}

HRESULT ClientServicesDouble::CS_openExtension(const QUuid* id, int index, QWidget** out, const QRect*, bool)
{
    if (!out)
        return E_FAIL;
    *out = nullptr;
    const Extension extension{*id, index};
    opened.push_back(extension);
    // The request is already recorded here, so the callback can find it in opened. The result
    // stays a failure, as no window is made.
    if (onOpen)
        onOpen(extension);
    return E_FAIL;
}

HRESULT ClientServicesDouble::CS_findExtension(const QUuid*, int index, QWidget** out)
{
    *out = windows.contains(index) ? windows.at(index) : nullptr;
    // Success even when nothing is found; the null pointer tells the caller so.
    return S_OK;
}

HRESULT ClientServicesDouble::CS_closeWindow(QWidget* window)
{
    closed.push_back(window);
    // From now on CS_findExtension no longer finds the window. The widget itself is not deleted.
    std::erase_if(windows, [window](const auto& entry) { return entry.second == window; });
    return S_OK;
}

void PortDouble::setCable(Cable cable)
{
    // Waits for a message that is just passing through, so the earlier cable is no longer running
    // when this returns.
    const std::scoped_lock locked(m_cableMutex);
    m_cable = std::move(cable);
}

bool PortDouble::sendMIDI(ByteView message)
{
    const std::scoped_lock locked(m_cableMutex);
    // The cable runs with the mutex held, so it must not call setCable or sendMIDI on this port.
    // It gets the message before the message is recorded.
    if (m_cable)
        m_cable(message);
    return RecordingPort::sendMIDI(message);
}

QString PortDouble::portName(const QUuid& id) const
{
    // Input ports are searched first, then output ports. The two directions have different ids, so
    // the order does not change the result.
    return portMap(false).value(id, portMap(true).value(id, "<unknown port name>"));
}

TSystemMIDIMap PortDouble::portMap(bool output) const
{
    TSystemMIDIMap ports;
    for (const ListedDevice& device : {kMarloPorts, kConsolePorts}) {
        const QString name = QString(device.name) + (output ? " Out" : " In");
        // The flag serves as an index, 0 for input and 1 for output. For output, the first device
        // gives id 2, handle 12 and the name "Marlo Out".
        ports[device.ids[output]] = TMIDITransport::portText(device.handles[output], name);
    }
    return ports;
}

} // namespace test
