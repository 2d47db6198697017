#pragma once

#include "platform/interface.h"
#include "platform/status.h"

class QDataStream;
class QUuid;
class QVariant;

/// Ids of the preferences. Port ids are stored as the text of a `QUuid`.
namespace Preference {
inline constexpr int DeviceNumber = 0;
inline constexpr int InputPortId = 8;
inline constexpr int OutputPortId = 9;
inline constexpr int InputPortName = 11;
inline constexpr int OutputPortName = 12;
inline constexpr int ConsoleInputPortId = 512;
inline constexpr int ConsoleOutputPortId = 513;
inline constexpr int ConsoleInputPortName = 514;
inline constexpr int ConsoleOutputPortName = 515;
inline constexpr int TransmitInterval = 516; ///< Milliseconds between the messages of a bulk dump.
inline constexpr int PresetsPresent = 518;
inline constexpr int MidiChannel = 519;
inline constexpr int DocumentName = 520;     ///< The open document's file, empty while it has none.
inline constexpr int DocumentModified = 521; ///< Whether the open document has changes that are not saved.
inline constexpr int DocumentImages = 522;   ///< A digest of the images saved with the two above.
} // namespace Preference

/// The settings that belong to the host's project; one that is set wins over the user's setting of the
/// same meaning. Not counted; lives as long as the component. Any thread may call.
class KV_INTERFACE IPrefsQuery {
public:
    virtual ~IPrefsQuery() = default;

    /// The value, else its default, else an invalid variant.
    virtual QVariant PQ_value(int id) const = 0;

    /// The id of the instrument's input or output port; null when none is chosen.
    virtual QUuid PQ_portId(bool output) const = 0;

    virtual HRESULT PQ_setValue(int id, const QVariant& value) = 0;

    /// Hands out the host's `IHxPreferences`, which the caller releases.
    virtual HRESULT PQ_hostObject(void** out) = 0;

    virtual HRESULT PQ_save(QDataStream& stream) = 0;

    /// Replaces all values.
    virtual HRESULT PQ_load(QDataStream& stream) = 0;

    /// [GUI thread] The layout of the editor's windows.
    virtual HRESULT PQ_saveLayout(QDataStream* stream) = 0;
    virtual HRESULT PQ_loadLayout(QDataStream* stream) = 0;
};
