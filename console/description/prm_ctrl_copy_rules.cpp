// What a part takes over from the voice that it plays.

#include "console/description/prm_ctrl_tables.h"

/// The bank that one part has selected, in place in the current image.
struct CPrmCtrl::BankSelect {
    // Tells which part the trigger belongs to, and later picks that part's copy list.
    int repeat;
    Address msbAddress;
    Address lsbAddress;
    // `bankSelectOf` hands out a selection only when both spans hold at least one byte, so callers
    // may use `front()`. Writing through them changes the image directly, so the map's lock must
    // be held.
    std::span<std::uint8_t> msb;
    std::span<std::uint8_t> lsb;
};

std::optional<CPrmCtrl::BankSelect> CPrmCtrl::bankSelectOf(int type, const Address& trigger) const
{
    const CCopyPrmInfo& rules = m_tables->copyRules;
    const auto repeat = rules.findRepeat(type, trigger);
    if (!repeat)
        return std::nullopt;

    // The rules may lack either address. An empty one then takes its place, and the check on the
    // spans below decides whether there is a bank to work with.
    const Address msb = rules.bankMsbAddress(*repeat).value_or(Address());
    const Address lsb = rules.bankLsbAddress(*repeat).value_or(Address());
    const BankSelect select{*repeat, msb, lsb, blockTable().valuePointer(type, msb),
                            blockTable().valuePointer(type, lsb)};
    if (select.msb.empty() || select.lsb.empty())
        return std::nullopt;
    return select;
}

// Every check comes before the first copy, so a false answer means that no value was copied and an
// armed resend is still armed.
bool CPrmCtrl::applyParamCopy(int type, const Address& trigger, ByteView program, bool noHook)
{
    const auto locked = lock();
    const auto select = bankSelectOf(type, trigger);
    if (!select || program.empty())
        return false;

    const CCopyPrmInfo& rules = m_tables->copyRules;
    const int msb = bytesToValue(select->msb);
    const int lsb = bytesToValue(select->lsb);
    const auto bank = rules.bankNumber(msb, lsb);
    const auto list = rules.copyDataIndex(msb, lsb);
    const auto pairs = list ? rules.copyList(*list, select->repeat) : std::nullopt;
    if (!bank || !pairs)
        return false;

    // Only the last byte of the program counts: the bytes 1, 5 mean voice 5.
    const int voice = program.back();
    for (const auto& [source, destination] : *pairs)
        copyParameter(*bank, voice, source, destination, noHook);
    // Disarmed only after the whole list. Were it done in `copyParameter`, the first pair would be
    // sent and the rest overwritten by the voice's values.
    m_copyResendArmed = false;
    return true;
}

void CPrmCtrl::copyParameter(int bank, int program, const TypedAddress& source,
                             const TypedAddress& destination, bool noHook)
{
    const auto locked = lock();
    const CPrmCtrl* voiceMap = m_voiceMap;
    if (!voiceMap)
        return;
    // Marked before it is known whether the voice has such a block, so a reader may find the value
    // unchanged.
    markChanged(destination.address);

    if (m_copyResendArmed) {
        if (const auto value = readParamBytes(destination.type, destination.address))
            CMidiCtrl(*this).sendParameterChange(destination.type, destination.address, *value);
        return;
    }

    // Taken second, after this map's own lock, and kept until `writeParam` has finished with the
    // block's value.
    const auto voicesLocked = voiceMap->lock();
    if (const auto block =
            voiceMap->voiceMemory().getBlock(bank, program, source.address, source.address.size())) {
        writeParam(destination.type, destination.address, block->value(),
                   {.applyLinks = false, .transmit = false, .noHook = noHook});
    }
}

bool CPrmCtrl::resetUnknownBank(int type, const Address& trigger)
{
    const auto locked = lock();
    const CCopyPrmInfo& rules = m_tables->copyRules;
    const auto select = bankSelectOf(type, trigger);
    const std::span<std::uint8_t> program = blockTable().valuePointer(type, trigger);
    const BANK_INFO* firstBank = rules.bank(0);
    if (!select || program.empty() || !firstBank
        || rules.bankNumber(bytesToValue(select->msb), bytesToValue(select->lsb)))
        return false;

    // These writes go straight to the image and bypass `writeParam`, so the messages have to be
    // sent by hand below. The bank bytes go out before the program, so that the program arrives
    // with its new bank already set.
    select->msb.front() = firstBank->msb;
    select->lsb.front() = firstBank->lsb;
    program.front() = 0;

    CMidiCtrl midi(*this);
    midi.sendParameterChange(type, select->msbAddress, select->msb);
    midi.sendParameterChange(type, select->lsbAddress, select->lsb);
    midi.sendParameterChange(type, trigger, program);
    // The bank is listed now, so the rules can find its copy list. The answer is ignored because
    // the part has been moved either way.
    applyParamCopy(type, trigger, program);
    return true;
}

bool CPrmCtrl::resendCopyParams()
{
    const auto locked = lock();
    const CCopyPrmInfo& rules = m_tables->copyRules;
    bool anyReset = false;
    for (const Address& trigger : rules.triggerAddresses()) {
        if (!paramExists(rules.repeatType(), trigger))
            return false;
        // `|=` makes the call even when `anyReset` is already true; `||` would stop resetting
        // after the first part that moved.
        anyReset |= resetUnknownBank(rules.repeatType(), trigger);
    }
    return anyReset;
}
