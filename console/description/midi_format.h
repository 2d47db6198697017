#pragma once

#include "console/export.h"
#include "platform/bytes.h"

#include <QString>

/// Which formats the messages of a block use.
struct MIDI_TYPE {
    int parameterChange = 0;
    int unused = 0;
    int dumpRequest = 0;
    int bulkDump = 0;
};

/// The layout of one kind of message. Positions count from its first byte. In a system-exclusive format they
/// have been checked: the template, the device number and the byte count lie before the address.
struct MIDI_FRMT {
    enum class Kind : std::uint8_t {
        SystemExclusive = 0,
        ChannelParameter = 1,
        ChannelParameterAlt = 2, ///< Sent like `ChannelParameter`.
        ChannelValue = 3,
        SystemExclusiveWithRule = 4,
    };
    static constexpr int kAbsent = -1;

    Kind kind = Kind::SystemExclusive; ///< Any other number sends nothing.
    Bytes templateBytes;
    int deviceNumberPosition = 0;
    int byteCountPosition = kAbsent;
    int addressPosition = 0;
    int addressLength = 0;
    int checksumStart = kAbsent;
    int checksumExtra = 0;
    int header = 0;
    int modifyFlag = 0;

    // A value of the map that replaces a byte of the message, unless the position is 0.
    int dataPosition = 0;
    int dataLengthStatus = 0;
    int dataStatus = 0;
    int dataOffset = 0;

    /// Whether a system-exclusive message can be built from this format.
    bool fitsSystemExclusive() const;
};

/// The message templates of one parameter map.
class KVCONSOLE_EXPORT CMidiFormat {
public:
    bool load(const QString& path);

    int typeCount() const { return static_cast<int>(m_types.size()); }

    /// Null for an index that does not exist.
    const MIDI_TYPE* type(int index) const;
    const MIDI_FRMT* format(int index) const;

    /// One of the type's formats, such as `&MIDI_TYPE::bulkDump`; null when either does not exist.
    const MIDI_FRMT* formatOf(int typeIndex, int MIDI_TYPE::*role) const;

    /// That of the type's parameter change; 0 for an unknown type.
    int addressLength(int typeIndex) const;

private:
    std::vector<MIDI_TYPE> m_types;
    std::vector<MIDI_FRMT> m_formats;
};
