/*
 * Keeps one editor's settings by number and answers queries from the values that were set or
 * loaded first, then from fixed defaults. Only the first group is written by `PQ_save` and
 * replaced by `PQ_load`, so a default never ends up in a project. One mutex guards that group,
 * while layouts and the host object are fetched through the owner.
 */
#include "host/editor_prefs_query.h"

#include "host/comp_hx_initialise.h"
#include "host/user_interface_server.h"
#include "platform/halyard/preferences.h"
#include "utilities/data_stream.h"
#include "widgets/dummy.h"

#include <QDataStream>
#include <QUuid>

namespace {

std::map<int, QVariant> defaultValues()
{
    // Switches that are on by default; the editor itself reads none of them.
    constexpr std::array kReservedSwitches = {1, 2, 3, 4, 10};

    std::map<int, QVariant> values = {
        {Preference::DeviceNumber, 0},
        {Preference::InputPortId, QUuid().toString()},
        {Preference::OutputPortId, QUuid().toString()},
    };
    for (const int id : kReservedSwitches)
        values[id] = 1;
    return values;
}

} // namespace

EditorIPrefsQuery::EditorIPrefsQuery(CompIHxInitialise& owner)
    : m_owner(owner)
    , m_defaults(defaultValues())
{
    // Ties the widget library to this one, so that it is loaded before any add-on.
    const CDummy dummy;
}

// An id that is in neither map gives an invalid QVariant, not an error.
QVariant EditorIPrefsQuery::PQ_value(int id) const
{
    const std::scoped_lock lock(m_mutex);
    for (const Values* values : {&m_values, &m_defaults}) {
        if (const auto found = values->find(id); found != values->end())
            return found->second;
    }
    return {};
}

QUuid EditorIPrefsQuery::PQ_portId(bool output) const
{
    // `PQ_value` takes the mutex itself, so it must not be held here. Text that is no UUID gives a
    // null one.
    return QUuid::fromString(
        PQ_value(output ? Preference::OutputPortId : Preference::InputPortId).toString());
}

HRESULT EditorIPrefsQuery::PQ_setValue(int id, const QVariant& value)
{
    const std::scoped_lock lock(m_mutex);
    m_values[id] = value;
    return S_OK;
}

HRESULT EditorIPrefsQuery::PQ_hostObject(void** out)
{
    // Cleared first, so that a caller who gets E_FAIL is not left with an old pointer.
    setOptional(out, nullptr);
    const ComPtr<IUnknown> host = m_owner.hostObject();
    return out && host ? host->QueryInterface(IHxPreferences::kId, out) : E_FAIL;
}

HRESULT EditorIPrefsQuery::PQ_save(QDataStream& stream)
{
    const std::scoped_lock lock(m_mutex);
    stream << static_cast<qint32>(m_values.size());
    for (const auto& [id, value] : m_values)
        stream << qint32{id} << value;
    return S_OK;
}

HRESULT EditorIPrefsQuery::PQ_load(QDataStream& stream)
{
    // Filled without the lock and swapped in at the end, so that other threads see either the old
    // values or the new ones. Ids that the stream lacks fall back to their defaults.
    Values values;
    quint32 count = 0;
    // The count alone is not relied on: if it says 5 and the data ends after 3 entries, the loop
    // stops there and those 3 are used.
    for (stream >> count; count > 0 && !stream.atEnd(); --count) {
        qint32 id = 0;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        values[id] = NS_Utilities::readVariant(stream);
    }

    const std::scoped_lock lock(m_mutex);
    m_values = std::move(values);
    return S_OK;
}

HRESULT EditorIPrefsQuery::PQ_saveLayout(QDataStream* stream)
{
    CUserInterfaceServer* const windows = m_owner.windowManager();
    return windows ? windows->CS_saveLayout(stream) : E_FAIL;
}

HRESULT EditorIPrefsQuery::PQ_loadLayout(QDataStream* stream)
{
    CUserInterfaceServer* const windows = m_owner.windowManager();
    return windows ? windows->CS_loadLayout(stream) : E_FAIL;
}
