#include "console/description/copy_prm_info.h"

#include "console/description/address_fields.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/midi_format.h"

namespace {

COPY_PRM_DATA readCopyList(const DefinitionFile& file, const QByteArray& name, int addressLength)
{
    const DefinitionSection section = file.section("Info" + name);
    DefinitionRecord steps = section.record("repeat_address");
    COPY_PRM_DATA list{name, steps.address(addressLength), steps.address(addressLength), {}};
    for (int pair = 0, count = section.count("copy_param_size"); pair < count; ++pair) {
        DefinitionRecord row = section.record(pair);
        list.pairs.push_back({readTypedAddress(row, addressLength), readTypedAddress(row, addressLength)});
    }
    return list;
}

std::optional<Address> addressAt(const std::vector<Address>& addresses, int repeat)
{
    const Address* address = elementAt(addresses, repeat);
    return address ? std::optional(*address) : std::nullopt;
}

template <class Table, class Value, class Projection = std::identity>
std::optional<int> indexOf(const Table& table, const Value& value, Projection projection = {})
{
    const auto found = std::ranges::find(table, value, projection);
    return found == table.end() ? std::nullopt : std::optional(static_cast<int>(found - table.begin()));
}

} // namespace

bool CCopyPrmInfo::load(const QString& path)
{
    clear();
    return m_formats && tryLoad([&] {
               const DefinitionFile file(path);
               tryLoad([&] { m_rules = parse(file); });
           });
}

CCopyPrmInfo::Rules CCopyPrmInfo::parse(const DefinitionFile& file) const
{
    const DefinitionSection section = file.section("PrmCopyInfo");
    DefinitionRecord repeat = section.record("repeat_address");
    const TypedAddress step = readTypedAddress(repeat, *m_formats);
    const int addressLength = m_formats->addressLength(step.type);
    const auto repeated = [&](const char* key) {
        DefinitionRecord start = section.record(key);
        return repeatAddresses(readTypedAddress(start, addressLength).address, step.address,
                               section.count("repeat_cnt"));
    };

    Rules rules{step.type, repeated("BankMSB"), repeated("BankLSB"), repeated("Trigger"), {}, {}};
    for (int index = 0, count = section.count("bank_size"); index < count; ++index) {
        DefinitionRecord row = section.record(index);
        const auto bankSelect = [&] { return static_cast<std::uint8_t>(row.hexNumber()); };
        const BANK_INFO bank{bankSelect(), bankSelect(), row.number(), row.token()};
        if (!indexOf(rules.copyLists, bank.name, &COPY_PRM_DATA::name))
            rules.copyLists.push_back(readCopyList(file, bank.name, addressLength));
        rules.banks.push_back(bank);
    }
    return rules;
}

std::optional<int> CCopyPrmInfo::findRepeat(int type, const Address& address) const
{
    return type == m_rules.repeatType ? indexOf(m_rules.triggers, address) : std::nullopt;
}

std::optional<Address> CCopyPrmInfo::bankMsbAddress(int repeat) const
{
    return addressAt(m_rules.bankMsbs, repeat);
}

std::optional<Address> CCopyPrmInfo::bankLsbAddress(int repeat) const
{
    return addressAt(m_rules.bankLsbs, repeat);
}

const BANK_INFO* CCopyPrmInfo::bank(int index) const
{
    return elementAt(m_rules.banks, index);
}

const BANK_INFO* CCopyPrmInfo::findBank(int msb, int lsb) const
{
    const auto found = std::ranges::find_if(m_rules.banks, [&](const BANK_INFO& row) {
        return row.msb == static_cast<std::uint8_t>(msb) && row.lsb == static_cast<std::uint8_t>(lsb);
    });
    return found == m_rules.banks.end() ? nullptr : &*found;
}

std::optional<int> CCopyPrmInfo::bankNumber(int msb, int lsb) const
{
    const BANK_INFO* found = findBank(msb, lsb);
    return found ? std::optional(found->number) : std::nullopt;
}

std::optional<int> CCopyPrmInfo::copyDataIndex(int msb, int lsb) const
{
    const BANK_INFO* found = findBank(msb, lsb);
    return found ? indexOf(m_rules.copyLists, found->name, &COPY_PRM_DATA::name) : std::nullopt;
}

std::optional<std::vector<CopyPair>> CCopyPrmInfo::copyList(int list, int repeat) const
{
    const COPY_PRM_DATA* found = elementAt(m_rules.copyLists, list);
    if (!found || !elementAt(m_rules.triggers, repeat))
        return std::nullopt;
    std::vector<CopyPair> pairs = found->pairs;
    for (auto& [source, destination] : pairs) {
        source.address = steppedAddress(source.address, found->sourceStep, repeat);
        destination.address = steppedAddress(destination.address, found->destinationStep, repeat);
    }
    return pairs;
}
