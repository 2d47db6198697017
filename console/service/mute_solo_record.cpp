/*
 * Writes the mute and solo flags of the parts as a fixed-size text behind a marker, and sets them
 * again from such a text.
 */
#include "console/service/mute_solo_record.h"

#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"

namespace MuteSoloRecord {
namespace {

constexpr QByteArrayView kPrefix = "mutesolo:6F1D52C8-93A4-4E07-B5D1-2C7A80E64B39|";
constexpr char kMuted = 'M';
constexpr char kSoloed = 'S';
constexpr char kOff = '.';
// The prefix takes 46 bytes and the 16 parts two each, which makes 78. Part 2 has its mute flag at
// 50 and its solo flag at 51.
static_assert(kPrefix.size() + 2 * multi::kPartCount == kSize);

} // namespace

QByteArray build(const CPrmCtrl& map)
{
    QByteArray record = kPrefix.toByteArray();
    for (int part = 0; part < multi::kPartCount; ++part)
        record.append(map.isMuted(part) ? kMuted : kOff).append(map.isSoloed(part) ? kSoloed : kOff);
    return record;
}

bool apply(QByteArrayView record, CPrmCtrl& map)
{
    const bool valid = record.size() == kSize && record.startsWith(kPrefix);
    for (int part = 0; part < multi::kPartCount; ++part) {
        const qsizetype pair = kPrefix.size() + 2 * part;
        // Testing `valid` first keeps a short record from being indexed and turns each flag off
        // for a bad one.
        map.setMute(part, valid && record[pair] == kMuted, false);
        map.setSolo(part, valid && record[pair + 1] == kSoloed, false);
    }
    return valid;
}

} // namespace MuteSoloRecord
