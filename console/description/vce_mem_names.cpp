#include "console/description/conversions.h"
#include "console/description/editor_blk.h"
#include "console/description/vce_mem.h"

namespace {

constexpr char kBlank = ' ';
constexpr int kNumberColumns = 3;
constexpr int kHighestNumber = 999;

} // namespace

std::optional<CVceMem::Position> CVceMem::nameField(int category) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    auto field = record ? positionOf(*record, record->nameAddress.address) : std::nullopt;
    if (field)
        field->length = std::min(field->length, record->nameLength);
    return field;
}

QString CVceMem::tidyName(const VCEMEM_INFO& category, QString name) const
{
    name.truncate(category.nameLength);
    if (m_blocks->voiceNameTerminator() == kBlank)
        trimRight(name);
    return name;
}

QString CVceMem::voiceName(int category, int voice) const
{
    const Bytes* bytes = storedVoice(category, voice);
    const auto field = nameField(category);
    if (!bytes || !field)
        return {};
    const QByteArray stored = toByteArray(ByteView(*bytes).subspan(field->offset, field->length));
    const QByteArrayView upToNul(stored.constData());
    return tidyName(m_categories[category], QString::fromLatin1(upToNul));
}

bool CVceMem::setVoiceName(int category, int voice, const QString& name)
{
    Bytes* bytes = storedVoice(category, voice);
    const auto field = nameField(category);
    if (!bytes || !field)
        return false;
    const QByteArray text =
        tidyName(m_categories[category], name).toLatin1() + m_blocks->voiceNameTerminator();
    std::ranges::copy(text.leftJustified(field->length, kBlank, true), bytes->begin() + field->offset);
    return true;
}

QStringList CVceMem::takenNames(int category, int exceptVoice) const
{
    QStringList names;
    const VCEMEM_INFO& record = m_categories[category];
    for (int voice = 0; !record.allowsEqualNames && voice < std::ssize(record.voices); ++voice) {
        if (voice != exceptVoice)
            names.append(voiceName(category, voice));
    }
    return names;
}

bool CVceMem::nameExists(int category, const QString& name, int exceptVoice) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record && takenNames(category, exceptVoice).contains(tidyName(*record, name), Qt::CaseInsensitive);
}

bool CVceMem::makeUniqueName(int category, QString& name, int maxLength) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    if (!record)
        return false;
    const QStringList taken = takenNames(category, kAnyVoice);
    const QString base = name.left(std::max(maxLength, kNumberColumns) - kNumberColumns);
    for (int number = 1; number <= kHighestNumber; ++number) {
        const QString candidate = base + QString::number(number).rightJustified(kNumberColumns);
        if (!taken.contains(tidyName(*record, candidate), Qt::CaseInsensitive)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

void CVceMem::resolveNameClash(int category, int voice)
{
    QString name = voiceName(category, voice);
    if (nameExists(category, name, voice)
        && makeUniqueName(category, name, m_categories[category].nameLength))
        setVoiceName(category, voice, name);
}
