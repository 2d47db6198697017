/*
 * Keeps one position for each part and one for the master, and translates it to parameter values
 * in one direction and to pitch bends for the motors in the other. A hand movement is first stored
 * and marked, and reaches the parameter only when `writeMovedFader` collects it. Values that come
 * from elsewhere replace the stored position, and a separate send moves the motor. The template's
 * address records tie a part to its parameter, the first address serving the lower parts and the
 * second those from `kStripCount` on.
 */
#include "console/remote/motor_faders.h"

#include "console/description/indexing.h"
#include "console/remote/console_protocol.h"

using corvan::kMaxFaderPosition;

namespace {

constexpr int kMaxValue = 127;
constexpr int kFirstPartPosition = 400;
constexpr int kFirstMasterPosition = 508;

// A position takes all of the pitch bend's second byte, and the top three bits of its first.
constexpr int kFineBits = 3;

// Half the divisor is added so that the division rounds to the nearest value. If the largest
// position were 1000, position 503 would give (63881 + 500) / 1000 = 64.
constexpr int scaled(int position, int maximum)
{
    return (position * maximum + kMaxFaderPosition / 2) / kMaxFaderPosition;
}

// Rounds down, unlike `scaled`, which still finds the same value again on a fine enough scale:
// with a largest position of 1000, value 64 gives 503, and 503 gives 64.
constexpr int positionOf(int value)
{
    return std::clamp(value, 0, kMaxValue) * kMaxFaderPosition / kMaxValue;
}

} // namespace

MotorFaders::MotorFaders(const ConsoleTemplate& layout, const ChannelStrips& strips,
                         const ConsoleOutput& output, ConsoleParameters& parameters)
    : m_template(layout)
    , m_strips(strips)
    , m_output(output)
    , m_parameters(parameters)
    , m_faders(strips.partCount(), {kFirstPartPosition})
{
    // The master's entry has to come last, since its index is the number of parts.
    m_faders.push_back({kFirstMasterPosition});
}

int MotorFaders::valueOf(int part) const
{
    return scaled(m_faders[part].faderValue, kMaxValue);
}

void MotorFaders::storeFaderPosition(int fader, std::uint8_t data1, std::uint8_t data2)
{
    const bool isMaster = fader == corvan::kMasterFader;
    const int part = isMaster ? m_strips.master() : m_strips.partOn(fader);
    // With 64 in the second byte and the top three bits of the first all set, this is 512 + 7 =
    // 519. The lower bits of the first byte are dropped.
    const int position = (data2 << kFineBits) + (data1 >> (corvan::kDataBits - kFineBits));
    // A strip can stand for a part beyond the last, which has no entry. A further movement before
    // the write replaces this one, so only the latest position is written.
    if (isMaster || part < m_strips.partCount())
        m_faders[part] = {std::min(position, kMaxFaderPosition), true};
}

bool MotorFaders::writeMovedFader(int part)
{
    Fader& fader = m_faders[part];
    // Takes the mark away while testing it, so one movement is written once.
    if (!std::exchange(fader.faderMoved, false))
        return false;
    writeFaderParam(part, fader.faderValue);
    return true;
}

void MotorFaders::writeFaderParam(int part, int position)
{
    auto ref = part == m_strips.master() ? masterParameter() : partParameter(part, &FADER_ADDR_INFO::first);
    // A part without a record of its own is looked up in the second bank, `kStripCount` records
    // lower.
    if (!ref)
        ref = partParameter(part - kStripCount, &FADER_ADDR_INFO::second);
    if (!ref)
        return;
    ref->value = scaled(position, kMaxValue);
    QString text;
    m_parameters.writeParamValue(*ref, text, TextLength::Short, WriteMode::Absolute);
}

void MotorFaders::readFaderParams()
{
    for (int part = 0; part < m_strips.partCount(); ++part) {
        const auto ref = part < kStripCount ? partParameter(part, &FADER_ADDR_INFO::first)
                                            : partParameter(part - kStripCount, &FADER_ADDR_INFO::second);
        if (!ref)
            return;
        readFaderParam(part, *ref);
    }
    readFaderParam(m_strips.master(), masterParameter());
}

void MotorFaders::readFaderParam(int part, PARAM_REF ref)
{
    QString text;
    m_parameters.readParamValue(ref, text, TextLength::Short);
    // Replaces the whole entry, so a hand movement still waiting to be written is forgotten.
    m_faders[part] = {positionOf(ref.value)};
}

std::optional<int> MotorFaders::adoptValue(const Address& address, int value)
{
    const auto owner = ownerOf(address);
    // Only the position changes here: the motor is not moved, and a waiting hand movement keeps
    // its mark.
    if (owner)
        m_faders[*owner].faderValue = positionOf(value);
    return owner;
}

void MotorFaders::followOwnEdit(const Address& address)
{
    const auto owner = ownerOf(address);
    if (!owner)
        return;
    const int format = owner == m_strips.master() ? m_template.masterFaderFormat : m_template.partFaderFormat;
    PARAM_REF ref = m_parameters.reference(format, address);
    QString text;

    // A fader that made the edit itself stands at that value already, and stays where the hand put it.
    if (m_parameters.readParamValue(ref, text, TextLength::Short) && ref.value != valueOf(*owner)) {
        // The test above compares values, because several positions share one: with a largest
        // position of 1000, both 503 and 504 stand for 64, and a motor correcting that difference
        // would tug at the hand.
        m_faders[*owner].faderValue = positionOf(ref.value);
        sendFaderPosition(*owner);
    }
}

std::optional<int> MotorFaders::ownerOf(const Address& address) const
{
    if (masterParameter().names(address))
        return m_strips.master();

    std::optional<int> owner;
    for (int record = 0; record < std::ssize(m_template.faderAddresses) && !owner; ++record) {
        // The loop stays within the records, so both lookups have a result. An empty address names
        // nothing and matches no part.
        if (partParameter(record, &FADER_ADDR_INFO::first)->names(address))
            owner = record;
        else if (partParameter(record, &FADER_ADDR_INFO::second)->names(address))
            owner = record + kStripCount;
    }
    // An empty optional compares as less than any number, so it passes the test and is returned as
    // it is.
    return owner < m_strips.partCount() ? owner : std::nullopt;
}

void MotorFaders::sendFaderPositions() const
{
    for (int strip = 0; strip < kStripCount; ++strip) {
        if (const int part = m_strips.partOn(strip); !m_faders[part].faderMoved)
            sendFaderPosition(part);
    }
    // The master is sent even while its movement is waiting.
    sendFaderPosition(m_strips.master());
}

void MotorFaders::sendFaderPosition(int part) const
{
    // A part that is on no strip at the moment has no motor to move.
    const auto fader = part == m_strips.master() ? corvan::kMasterFader : m_strips.stripOf(part);
    if (!fader)
        return;
    const int bend = scaled(m_faders[part].faderValue, corvan::kMaxPitchBend);
    // The fader number selects the channel, and the bend goes out low seven bits first: 8200
    // becomes 8 and 64.
    m_output.sendShortMessage(corvan::kPitchBend + *fader, bend & corvan::kMaxData,
                              bend >> corvan::kDataBits);
}

PARAM_REF MotorFaders::masterParameter() const
{
    return m_parameters.reference(m_template.masterFaderFormat, m_template.masterFaderAddress);
}

std::optional<PARAM_REF> MotorFaders::partParameter(int record, Address FADER_ADDR_INFO::*bank) const
{
    const FADER_ADDR_INFO* found = elementAt(m_template.faderAddresses, record);
    return found ? std::optional(m_parameters.reference(m_template.partFaderFormat, found->*bank))
                 : std::nullopt;
}
