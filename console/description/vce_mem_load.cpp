#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/editor_blk.h"
#include "console/description/midi_format.h"
#include "console/description/vce_mem.h"

namespace {

std::uint8_t lowByte(int number)
{
    return static_cast<std::uint8_t>(number);
}

void readKeys(const DefinitionSection& section, const CMidiFormat& formats, VCEMEM_INFO& category)
{
    category.current = section.number("current");
    category.name = section.text("name");

    DefinitionRecord name = section.record("voice_name_adrs");
    category.nameAddress = readTypedAddress(name, formats);
    category.nameLength = name.lowByte();
    // The numbers after the addresses are kept, and nothing relies on them.
    category.nameValue2 = name.looseNumber();

    DefinitionRecord kind = section.record("voice_cate_adrs");
    category.categoryAddress = readTypedAddress(kind, formats);
    category.categoryValue1 = kind.looseLowByte();
    category.categoryValue2 = kind.looseNumber();

    category.voiceCount = lowByte(requireRange(section.number("voice_num"), 0, kMaxAllocation, "voice_num"));
    category.voiceType = lowByte(section.number("template"));
    category.edit = lowByte(section.number("edit"));
    category.allowsEqualNames = section.numberOr("name_duplicate", 1) != 0;
    category.defaultVoice = section.looseNumberOr("voice_def_no", 0);
    category.preset = section.numberOr("preset_voice", 0) != 0;
    category.bulkList = section.looseNumberOr("bulk_out_list", VCEMEM_INFO::kNone);
    category.defaultNameLength = section.numberOr("voice_name_def_len", VCEMEM_INFO::kNone);
}

int addressLengthOf(const VCEMEM_INFO& category)
{
    return static_cast<int>(category.categoryAddress.address.size());
}

VCEMEM_INFO readCategory(const DefinitionSection& section, const CMidiFormat& formats, CEditorBlk& blocks)
{
    VCEMEM_INFO category;
    readKeys(section, formats, category);

    for (DefinitionRecord& row : section.records()) {
        const TypedAddress item = readTypedAddress(row, addressLengthOf(category));
        const BLK* block = blocks.blockOfAddress(item.type, item.address);
        require(block, "a block for the item");
        category.items.push_back({item, category.voiceSize, block->lineCount});
        category.voiceSize =
            requireRange(qint64{category.voiceSize} + block->lineCount, 0, kMaxAllocation, "voice size");
    }

    auto area = section.findRecord("MemoryAddress");
    if (area && section.has("MemoryMaxSize"))
        category.memoryArea = {readTypedAddress(*area, addressLengthOf(category)),
                               section.number("MemoryMaxSize")};
    return category;
}

std::vector<VCEMEM_DUPLICATE_ADRS> readDuplicates(const DefinitionFile& file, int addressLength,
                                                  CEditorBlk& blocks)
{
    std::vector<VCEMEM_DUPLICATE_ADRS> pairs;
    const auto section = file.findSection("duplicate_blk");
    const int count = section ? lowByte(section->count()) : 0;
    for (int index = 0, offset = 0; index < count; ++index) {
        DefinitionRecord row = section->record(index);
        pairs.push_back({row.number(), row.address(addressLength), row.address(addressLength), offset});
        if (const BLK* block = blocks.blockOfAddress(pairs.back().type, pairs.back().first))
            offset += block->lineCount;
    }
    return pairs;
}

std::vector<PARAM_INFO> readTemplates(const DefinitionFile& file, int addressLength)
{
    constexpr const char* kList = "voice_memory_template";
    const auto list = file.findSection(kList);
    std::vector<PARAM_INFO> templates(list && list->has("size") ? lowByte(list->count()) : 0);
    for (int index = 0; PARAM_INFO & entry : templates) {
        const QByteArray name = list->value(index++);
        entry.name = QString::fromLatin1(name);
        if (const auto section = file.findSection(name, kList)) {
            for (DefinitionRecord& row : section->records())
                entry.rows.push_back({row.looseNumber(), AddressQuad::read(row, addressLength)});
        }
    }
    return templates;
}

} // namespace

bool CVceMem::load(const QString& path)
{
    clear();
    return m_blocks && tryLoad([&] {
               const DefinitionFile file(path);
               qint64 storedBytes = 0;
               for (const DefinitionSection& section : file.sectionsListedIn("voice_memory_category")) {
                   VCEMEM_INFO category = readCategory(section, *m_formats, *m_blocks);
                   if (category.current == 0 && category.voiceCount > 0) {
                       storedBytes += qint64{category.voiceCount} * category.voiceSize;
                       require(storedBytes <= kMaxAllocation, "room for the voices");
                       Bytes voice;
                       require(gather(category, voice), "items that start their blocks");
                       category.voices.assign(category.voiceCount, voice);
                       if (category.edit != 0)
                           category.initialImage = voice;
                   }
                   m_categories.push_back(std::move(category));
               }

               const int addressLength = m_categories.empty() ? 0 : addressLengthOf(m_categories.back());
               m_duplicates = readDuplicates(file, addressLength, *m_blocks);
               m_templates = readTemplates(file, addressLength);
           });
}
