/*
 * Loads groups of flag and key parameters from a definition file and, when one of them changes,
 * clears flags so that flagged members share one key. `CPrmCtrl::writeParam` calls in after each
 * write, and the flags and keys are read and changed in the map's image, not kept here. A map must
 * therefore be attached before a change can have any effect, and the caller holds its lock
 * throughout.
 */
#include "console/description/special_prm_info.h"

#include "console/description/address_fields.h"
#include "console/description/definition_file.h"
#include "console/description/prm_ctrl.h"

namespace {

constexpr std::uint8_t kFlagBit = 0x02;
// All of the low seven bits except the flag: 0x43 becomes 0x41.
constexpr std::uint8_t kBitsKeptWhenCleared = 0x7D;

SPECIAL_PRM_DATA readFunction(const DefinitionSection& section)
{
    const int repeats = std::max(section.count("repeat_cnt"), 1);
    const int rows = section.count("param_size");
    // Charged before any member is made, so an implausible count fails before it takes memory. The
    // product is formed in 64 bits, where two large counts cannot overflow an int.
    section.spend(qint64{rows} * repeats * qint64{sizeof(SPECIAL_PRM_DATA::Member)});

    // The second field is there only for its length.
    DefinitionRecord repeat = section.record("repeat_address");
    DefinitionRecord stepField(repeat.token());
    // Two characters stand for one byte, so a token of six gives addresses of three bytes.
    const int addressLength = static_cast<int>(repeat.token().trimmed().size() / 2);
    const Address step = stepField.address(addressLength);

    SPECIAL_PRM_DATA function{section.number("func_type"), {}};
    for (int index = 0; index < rows; ++index) {
        DefinitionRecord row = section.record(index);
        // Braces evaluate from left to right, so the flag's fields are read before the key's.
        SPECIAL_PRM_DATA::Member member{readTypedAddress(row, addressLength),
                                        readTypedAddress(row, addressLength)};
        for (int made = 0; made < repeats; ++made) {
            // The member is added before it is stepped, so the first copy has the row's own
            // addresses and the last lies `repeats - 1` steps further.
            function.members.push_back(member);
            member.flag.address = steppedAddress(member.flag.address, step, 1);
            member.key.address = steppedAddress(member.key.address, step, 1);
        }
    }
    return function;
}

} // namespace

bool CSpecialPrmInfo::load(const QString& path)
{
    // Clearing first means a failed load leaves no rules of the previous file. Of the nested
    // `tryLoad` calls, the outer one decides the result, the middle one allows for a faulty list
    // and the inner one drops a single function.
    clear();
    return tryLoad([&] {
        const DefinitionFile file(path);
        tryLoad([&] {
            const DefinitionSection list = file.section("param_special_func");
            for (int item = 0, count = list.count(); item < count; ++item)
                tryLoad([&] { m_functions.push_back(readFunction(file.section(list.value(item)))); });
        });
    });
}

bool CSpecialPrmInfo::onParameterChanged(int type, const Address& address)
{
    const PRM_ADDRESS changed{type, address};
    for (const SPECIAL_PRM_DATA& function : m_functions) {
        for (const auto role : {&Member::flag, &Member::key}) {
            // The first function that names the parameter decides; later ones are not asked.
            const auto member = std::ranges::find(function.members, changed, role);
            if (member != function.members.end()) {
                return function.functionType == SPECIAL_PRM_DATA::kExclusiveFlag
                       && keepFlagExclusive(function, *member, role == &Member::key);
            }
        }
    }
    return false;
}

// A member whose flag was set takes it from those with another key; one whose key changed gives up its own.
bool CSpecialPrmInfo::keepFlagExclusive(const SPECIAL_PRM_DATA& function, const Member& changed,
                                        bool keyChanged)
{
    if (!isFlagged(changed))
        return false;

    bool cleared = false;
    for (const Member& other : function.members) {
        if (&other == &changed || !isFlagged(other))
            continue;
        const std::uint8_t* key = firstByte(changed.key);
        const std::uint8_t* otherKey = firstByte(other.key);
        if (!key || !otherKey)
            return false;
        if (*key == *otherKey)
            continue;
        // If A gets its flag with key 1 while B is flagged with key 2, B loses its flag. If
        // instead A's key changes to 1, A loses its own, and one conflict is enough to end the
        // search.
        clearFlag(keyChanged ? changed : other);
        cleared = true;
        if (keyChanged)
            break;
    }
    return cleared;
}

std::uint8_t* CSpecialPrmInfo::firstByte(const PRM_ADDRESS& parameter) const
{
    if (!m_map)
        return nullptr;
    const std::span value = m_map->paramBytes(parameter.type, parameter.address);
    return elementAt(value, 0);
}

bool CSpecialPrmInfo::isFlagged(const Member& member) const
{
    const std::uint8_t* flag = firstByte(member.flag);
    return flag && (*flag & kFlagBit) != 0;
}

void CSpecialPrmInfo::clearFlag(const Member& member)
{
    if (std::uint8_t* flag = firstByte(member.flag)) {
        *flag &= kBitsKeptWhenCleared;
        // `m_map` is set here, since `firstByte` found a byte through it.
        m_map->markChanged(member.flag.address);
    }
}
