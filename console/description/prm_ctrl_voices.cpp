// The stored voices of a map, their header texts and the preset cache.

#include "console/description/conversions.h"
#include "console/description/prm_ctrl_tables.h"

#include <QFile>

namespace {

/// The MIDI type under which the parameter of a value row is asked for its text.
constexpr int kValueTextType = 0;

} // namespace

int CPrmCtrl::categoryCount() const
{
    const auto locked = lock();
    return voiceMemory().categoryCount();
}

// Returns a pointer, not a copy, and the lock ends with the call. `categoryInfo` is the variant
// that answers with a summary by value.
const VCEMEM_INFO* CPrmCtrl::categoryRecord(int category) const
{
    const auto locked = lock();
    return voiceMemory().categoryRecord(category);
}

std::optional<CategorySummary> CPrmCtrl::categoryInfo(int category) const
{
    const auto locked = lock();
    return voiceMemory().categoryInfo(category);
}

std::optional<ByteView> CPrmCtrl::initialVoiceImage(int category) const
{
    const auto locked = lock();
    return voiceMemory().initialVoiceImage(category);
}

std::optional<ByteView> CPrmCtrl::voiceBytes(int category, int voice) const
{
    const auto locked = lock();
    return voiceMemory().voiceBytes(category, voice);
}

bool CPrmCtrl::loadVoiceToEditBuffer(int category, int voice, bool allImages)
{
    const auto locked = lock();
    return voiceMemory().loadVoiceToEditBuffer(category, voice, allImages);
}

bool CPrmCtrl::storeEditBuffer(int category, int voice)
{
    const auto locked = lock();
    return voiceMemory().storeEditBuffer(category, voice);
}

bool CPrmCtrl::setVoiceName(int category, int voice, const QString& name)
{
    const auto locked = lock();
    return voiceMemory().setVoiceName(category, voice, name);
}

bool CPrmCtrl::moveVoices(int category, int first, int target, int count)
{
    const auto locked = lock();
    return voiceMemory().moveVoices(category, first, target, count);
}

bool CPrmCtrl::setVoiceBytes(int sourceCategory, ByteView bytes, int category, int voice)
{
    const auto locked = lock();
    return voiceMemory().setVoiceBytes(sourceCategory, bytes, category, voice);
}

bool CPrmCtrl::initVoice(int category, int voice)
{
    const auto locked = lock();
    return voiceMemory().initVoice(category, voice);
}

// Answers from the most exact knowledge to the least: a stored voice, then only a voice type, then
// nothing. The one lock covers the whole search, so the categories cannot change under it.
CPrmCtrl::EditBufferSource CPrmCtrl::editBufferSource() const
{
    using enum EditBufferSource::Origin;
    constexpr int kNone = CBulk::EditBufferSource::kNone;

    const auto locked = lock();
    const CBulk::EditBufferSource kept = bulk().editBufferSource();
    if (kept.category != kNone)
        return {StoredVoice, kept.type, kept.category, kept.voice};
    if (kept.type == kNone)
        return {};

    // Only the type is known, so the first category of that type stands in, with voice 0. If the
    // categories have the types 0, 2 and 2 and the kept type is 2, the answer is category 1.
    // Without a match the category equals `categoryCount()`.
    int category = 0;
    while (category < categoryCount() && categoryRecord(category)->voiceType != kept.type)
        ++category;
    return {TypeOnly, kept.type, category, 0};
}

const BULKOUTITEM* CPrmCtrl::bulkItem(int voiceType) const
{
    const auto locked = lock();
    return bulk().currentListItem(voiceType);
}

void CPrmCtrl::keepImage(Bytes image)
{
    const auto locked = lock();
    m_keptImage = std::move(image);
}

// Moves the image out and leaves an empty one, so a second call without a new `keepImage` returns
// no bytes.
Bytes CPrmCtrl::takeKeptImage()
{
    const auto locked = lock();
    return std::exchange(m_keptImage, {});
}

// Tries the forms of a field in order: text, the voice's number, the parameter's own display text
// and last a plain number. A missing row or value gives an empty string.
QString CPrmCtrl::libHeaderText(int headerTemplate, int category, int row, int voice) const
{
    const auto locked = lock();
    const LIBHDRDATA* field = m_tables->headers.row(headerTemplate, row);
    if (!field)
        return {};

    if (field->isText()) {
        const auto block = voiceMemory().getBlock(category, voice, field->address, field->address.size());
        if (!block)
            return {};
        const ByteView characters = block->value();
        // The text ends before the first zero byte, or takes the whole field when there is none:
        // the bytes 50 69 61 00 41 give "Pia".
        QString text =
            QString::fromLatin1(toByteArray({characters.begin(), std::ranges::find(characters, 0)}));
        // When blanks fill up the names, those at the end are padding and are dropped. With
        // another terminator they stay.
        if (blockTable().voiceNameTerminator() == ' ')
            trimRight(text);
        return text;
    }

    const auto value = libHeaderValue(headerTemplate, category, row, voice);
    if (!value)
        return {};
    // A number field has its own display style, as no parameter stands behind it.
    if (field->isNumber())
        return displayStyles()->text(field->displayStyle, *value).value_or(QString());
    if (const auto text = valueText(kValueTextType, field->address, *value))
        return *text;

    // The number of a header template doubles as that of the category whose memory area it describes.
    qint64 number = bytesToValue(*value);
    // Memory addresses are shown relative to the start of the area: with an offset of 128, a value
    // of 130 reads 2. The 64-bit number leaves the 32-bit value room for the subtraction.
    if (voiceMemory().isMemoryAddress(headerTemplate, field->address))
        number -= m_tables->memoryDescriptions.memoryOffset(headerTemplate);
    return QString::number(number);
}

// Text fields are refused here, since `libHeaderText` reads them itself. The voice must lie
// between 0 and `voiceCount - 1`, for number fields as well.
std::optional<Bytes> CPrmCtrl::libHeaderValue(int headerTemplate, int category, int row, int voice) const
{
    const auto locked = lock();
    const LIBHDRDATA* field = m_tables->headers.row(headerTemplate, row);
    const VCEMEM_INFO* bank = categoryRecord(category);
    if (!field || field->isText() || !bank || voice < 0 || voice >= bank->voiceCount)
        return std::nullopt;
    // Nothing is read from memory for a number field: voice 5 with a width of 2 gives two bytes
    // that hold 5, counted from 0.
    if (field->isNumber())
        return valueToBytes(voice, field->width);

    // The stored bytes are in device form and are decoded by the field's own type, which may
    // differ from the `kValueTextType` used later for the text.
    const auto block = voiceMemory().getBlock(category, voice, field->address, field->address.size());
    return block ? decodeValue(field->type, field->address, block->value()) : std::nullopt;
}

void CPrmCtrl::savePresets()
{
    const auto locked = lock();
    std::error_code ignored;
    // This overload reports through the error code instead of throwing. A folder that is already
    // there is no error.
    std::filesystem::create_directories(m_userPresetCache.parent_path(), ignored);
    voiceMemory().savePresets(QFile::decodeName(m_userPresetCache.c_str()));
    m_presetsPresent = true;
}

bool CPrmCtrl::loadPresets()
{
    const auto locked = lock();
    // The user's own cache goes first; the shared one is read only when that fails.
    return voiceMemory().loadPresets(QFile::decodeName(m_userPresetCache.c_str()))
           || voiceMemory().loadPresets(sharedPresetCachePath());
}
