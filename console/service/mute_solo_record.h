#pragma once

#include <QByteArray>

class CPrmCtrl;

/// The text after a multi's image that tells which parts are muted and soloed. Nothing here sends MIDI.
namespace MuteSoloRecord {

inline constexpr int kSize = 78;

QByteArray build(const CPrmCtrl& map);

/// False for anything but a record; every flag is then cleared.
bool apply(QByteArrayView record, CPrmCtrl& map);

} // namespace MuteSoloRecord
