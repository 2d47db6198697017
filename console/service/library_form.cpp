/*
 * Reads names for the library forms: one function turns a fixed-width field into text, the other
 * finds where the name lies within a voice in the map's memory.
 */
#include "console/service/library_form.h"

#include "console/description/conversions.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"

namespace {

constexpr std::size_t kMaxNameField = 1024;

} // namespace

QString nameField(ByteView bytes)
{
    if (bytes.size() > kMaxNameField)
        return {};
    // A char pointer makes the text end at the first zero byte, and only then are blanks cut:
    // "Bass  " becomes "Bass".
    QString name = QString::fromLatin1(toByteArray(bytes).constData());
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

std::optional<int> nameOffsetInVoice(CPrmCtrl& map, int category)
{
    const VCEMEM_INFO* record = map.categoryRecord(category);
    const auto name =
        record ? map.voiceMemory().locateBlock(category, 0, record->nameAddress.address) : std::nullopt;
    if (!name)
        return std::nullopt;
    // Measured on voice 0, in the layout of the map's memory and not in the packed one of an
    // image.
    return name->place.data() - map.voiceBytes(category, 0)->data();
}
