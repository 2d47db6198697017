/*
 * Stands in for a memory API with maps: parameters by address, defined names and string tables,
 * plus records of writes, reads and sent MIDI. Arranging calls alter the maps and tell nobody. A
 * change stores a value and then tells observers, either on the calling thread or later from the
 * notification task, which empties a queue. Nearly all state is used under MemAPILock, which
 * methods take again while their caller on the same thread holds it, so the lock has to stay
 * re-enterable.
 */
#include "tests/support/test_memory.h"

#include "include/mem_api_lock.h"
#include "memapi/mem_api_task.h"
#include "tests/support/wait.h"
#include "utilities/threading.h"

namespace test {
namespace {

constexpr QChar kSeparator = u'/';

/// Reads what `nameOf` writes.
AddressElement parseNumbers(const QString& text)
{
    // "1/2/3" gives a 1, b 2 and c 3. A field that is no number becomes 0, and any other count of
    // fields gives a default element.
    const QStringList fields = text.split(kSeparator);
    if (fields.size() != 3)
        return {};
    return {.a = fields[0].toShort(),
            .c = fields[2].toShort(),
            .b = fields[1].toShort(),
            .rangeCount = TestMemory::kLayers};
}

} // namespace

class TestMemory::Task : public MemAPITask {
public:
    explicit Task(TestMemory& memory)
        : MemAPITask(&memory)
        , m_memory(memory)
    {}

private:
    void run() override
    {
        // Empties the queue once before the first wait and again after each alert, so a change
        // queued before the thread ran is not missed. Termination is checked between changes, so a
        // long queue does not hold it up.
        do {
            while (!terminationRequested() && m_memory.tellNextChange()) {
            }
        } while (waitForAlert());
    }

    TestMemory& m_memory;
};

TestMemory::TestMemory(std::unique_ptr<QObject> toolkitObject)
{
    StdIMemAPI::initialize();
    setToolkitObject(toolkitObject ? std::move(toolkitObject) : std::make_unique<QObject>());
}

TestMemory::~TestMemory() = default;

void TestMemory::finalRelease()
{
    // This runs while the object, to which the task holds a reference, is still whole.
    terminate();
    delete this;
}

QString TestMemory::nameOf(Address address)
{
    return QString::number(address.a) + kSeparator + QString::number(address.b) + kSeparator
           + QString::number(address.c);
}

QString TestMemory::layeredNameOf(short a, short b)
{
    return nameOf({a, b, AddressElement::kLayer});
}

void TestMemory::defineName(const QString& text, AddressElementList elements)
{
    const MemAPILock lock(this);
    m_names[text] = std::move(elements);
}

HRESULT TestMemory::MAPI_resolveNamedAddress(AddressElementList* list, const QString& text)
{
    const MemAPILock lock(this);
    // Defined names win, even over the empty text or one that would parse as numbers. Undefined
    // empty text gives no elements, other text exactly one.
    if (const auto found = m_names.find(text); found != m_names.end())
        *list = found->second;
    else if (text.isEmpty())
        list->clear();
    else
        *list = {parseNumbers(text)};
    return S_OK;
}

void TestMemory::define(Address address, const Parameter& parameter)
{
    const MemAPILock lock(this);
    m_parameters[address] = parameter;
}

void TestMemory::store(Address address, int value)
{
    const MemAPILock lock(this);
    m_parameters[address].value = value;
}

void TestMemory::setRange(Address address, int minimum, int maximum)
{
    const MemAPILock lock(this);
    m_parameters[address].minimum = minimum;
    m_parameters[address].maximum = maximum;
}

void TestMemory::setDefaults(Address address, int plain, std::optional<int> alternative)
{
    const MemAPILock lock(this);
    m_parameters[address].defaultValue = plain;
    m_parameters[address].alternativeDefault = alternative;
}

void TestMemory::setEditState(Address address, std::optional<EditState> state)
{
    const MemAPILock lock(this);
    m_parameters[address].editState = state;
}

void TestMemory::setPasteAllowed(bool allowed)
{
    m_pasteAllowed = allowed;
}

void TestMemory::setStringList(int tableId, const QStringList& texts)
{
    const MemAPILock lock(this);
    m_stringLists[tableId] = texts;
}

void TestMemory::change(Address address, int value)
{
    const MemAPILock lock(this);
    // The store comes first, so an observer that reads the value when told gets the new one. The
    // lock is held throughout the telling.
    store(address, value);
    tell(address);
}

void TestMemory::changeThroughTask(Address address, int value)
{
    const MemAPILock lock(this);
    store(address, value);
    // The address is queued, not the value: changed twice before the task runs, it is told twice,
    // with the later value stored both times.
    m_untold.push_back(address);
    MAPI_task()->alert();
}

bool TestMemory::waitForTask() const
{
    const auto allTold = [this] {
        const MemAPILock lock(this);
        return m_untold.empty();
    };
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    // Sleeps without taking the lock, which the task needs to work through the queue; a caller
    // that holds it would wait until the deadline.
    while (!allTold() && std::chrono::steady_clock::now() < deadline)
        NS_Utilities::milisecondDelay(1);
    return allTold();
}

void TestMemory::tell(Address address)
{
    MAPI_task()->alertProxy(address.a, address.b, address.c);
}

bool TestMemory::tellNextChange()
{
    const MemAPILock lock(this);
    if (m_untold.empty())
        return false;
    // Told before it is removed, under one lock, so an empty queue means every tell has returned.
    // waitForTask relies on this.
    tell(m_untold.front());
    m_untold.pop_front();
    return true;
}

TestMemory::Parameter TestMemory::parameter(Address address) const
{
    const MemAPILock lock(this);
    const auto found = m_parameters.find(address);
    // An unknown address answers with defaults and is not added to the map.
    return found == m_parameters.end() ? Parameter{} : found->second;
}

int TestMemory::value(Address address) const
{
    return parameter(address).value;
}

std::vector<TestMemory::Write> TestMemory::writes() const
{
    const MemAPILock lock(this);
    return m_writes;
}

void TestMemory::clearWrites()
{
    const MemAPILock lock(this);
    m_writes.clear();
}

int TestMemory::reads(Address address) const
{
    const MemAPILock lock(this);
    return m_reads[address];
}

std::vector<Bytes> TestMemory::sentMidi() const
{
    const MemAPILock lock(this);
    return m_sentMidi;
}

TResponseHandler* TestMemory::responseHandler() const
{
    const MemAPILock lock(this);
    return m_responseHandler;
}

int TestMemory::MAPI_getValue(short a, short b, short c, bool, HRESULT* err) const
{
    const MemAPILock lock(this);
    ++m_reads[{a, b, c}];
    return answer(value({a, b, c}), err);
}

int TestMemory::MAPI_minValue(short a, short b, short c, HRESULT* err) const
{
    return answer(parameter({a, b, c}).minimum, err);
}

int TestMemory::MAPI_maxValue(short a, short b, short c, HRESULT* err) const
{
    return answer(parameter({a, b, c}).maximum, err);
}

int TestMemory::MAPI_defaultValue(short a, short b, short c, bool alternative, HRESULT* err) const
{
    const Parameter found = parameter({a, b, c});
    if (!alternative)
        return answer(found.defaultValue, err);
    // Without an alternative the caller gets 0 and the status toStatus(false).
    setOptional(err, toStatus(found.alternativeDefault.has_value()));
    return found.alternativeDefault.value_or(0);
}

HRESULT TestMemory::MAPI_setValue(short a, short b, short c, int value, int flags, int mode)
{
    const Address address{a, b, c};
    const MemAPILock lock(this);
    // Recorded before any check, so a write that is refused or changes nothing still counts.
    m_writes.push_back({address, value, flags, mode});

    const Parameter before = parameter(address);
    if (value == before.value)
        return S_OK;
    // A refused write stores the old value again and still tells observers: with 64 stored, a
    // write of 100 leaves 64, tells them and returns toStatus(false). The value is not held to
    // minimum and maximum.
    change(address, before.refusesWrites ? before.value : value);
    return toStatus(!before.refusesWrites);
}

HRESULT TestMemory::MAPI_valueText(short, int kind, QString* text, QPixmap*, int value, int, short, short)
{
    QStringList texts;
    MAPI_stringList(kind, &texts);
    // The value is an index into the list: with "Off" and "On", 1 gives "On", while 5 lies outside
    // and gives "5".
    setOptional(text, texts.value(value, QString::number(value)));
    return S_OK;
}

HRESULT TestMemory::MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled)
{
    const auto state = parameter({a, b, c}).editState;
    if (!state)
        return StdIMemAPI::MAPI_getIndParamEditState(a, b, c, visible, enabled);
    visible = state->visible;
    enabled = state->enabled;
    return S_OK;
}

HRESULT TestMemory::MAPI_stringList(int tableId, QStringList* list) const
{
    const MemAPILock lock(this);
    const auto found = m_stringLists.find(tableId);
    if (found == m_stringLists.end())
        return StdIMemAPI::MAPI_stringList(tableId, list);
    setOptional(list, found->second);
    return S_OK;
}

MemAPITask* TestMemory::MAPI_task(HRESULT* err)
{
    const MemAPILock lock(this);
    // Started on first use; the lock keeps two threads from each starting one.
    return answer(task() ? task() : startTask(std::make_unique<Task>(*this)), err);
}

HRESULT TestMemory::MAPI_sendMIDI(ByteView message, int)
{
    const MemAPILock lock(this);
    m_sentMidi.emplace_back(message.begin(), message.end());
    return S_OK;
}

HRESULT TestMemory::MAPI_setResponseHandler(TResponseHandler* handler)
{
    const MemAPILock lock(this);
    m_responseHandler = handler;
    return S_OK;
}

std::ostream& operator<<(std::ostream& out, const Address& address)
{
    return out << '(' << address.a << ", " << address.b << ", " << address.c << ')';
}

std::ostream& operator<<(std::ostream& out, const TestMemory::Write& write)
{
    return out << write.address << " = " << write.value << ", flags " << write.flags << ", mode "
               << write.mode;
}

} // namespace test
