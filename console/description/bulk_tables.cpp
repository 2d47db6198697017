#include "console/description/bulk_tables.h"

#include "console/description/definition_file.h"
#include "console/description/midi_format.h"

namespace {

/// Some lists keep only the low byte of their MIDI types.
enum class TypeField { Whole, LowByte };

class TableReader {
public:
    TableReader(const QString& path, const CMidiFormat& formats)
        : m_file(path)
        , m_formats(formats)
    {}

    BulkTables read() const
    {
        BulkTables tables;
        tables.headers = readControlTable("header");
        tables.hooters = readControlTable("hooter");
        tables.requests = readRequests("bulk_req_list");
        tables.dumpItems = readDumpItems();
        tables.banks = readBanks(static_cast<int>(tables.dumpItems.size()));
        tables.currentList = readCurrentList();
        readEditBufferSelects(tables);
        readMultipleControl(tables);
        readPresetInfo(tables);
        return tables;
    }

private:
    /// The four fields that most lines begin with: a MIDI type and three addresses of its length.
    template <class Line>
    Line readRange(DefinitionRecord& record, TypeField field) const
    {
        const int type = field == TypeField::Whole ? record.number() : record.lowByte();
        const int length = m_formats.addressLength(type);
        return {type, record.address(length), record.address(length), record.address(length)};
    }

    std::vector<HEADERCTR> readControlTable(const char* name) const
    {
        std::vector<HEADERCTR> table;
        for (DefinitionRecord& record : m_file.section(name).records()) {
            auto line = readRange<HEADERCTR>(record, TypeField::LowByte);
            const int lastPosition = static_cast<int>(line.pattern.size()) - 1;
            line.numberPosition = requireRange(record.lowByte(), 0, lastPosition, "number position");
            line.kind = record.lowByte();
            table.push_back(line);
        }
        return table;
    }

    BulkRequestList readRequests(const char* name) const
    {
        const DefinitionSection head = m_file.section(name);
        // Kept, as are the waits below: nothing relies on them.
        BulkRequestList list{head.looseNumber("time_out"), head.looseNumber("ReqWaitTime"), {}};
        for (const DefinitionSection& section : m_file.sectionsListedIn(name)) {
            BULKREQ& entry = list.entries.emplace_back();
            entry.name = section.record("name").text();
            for (DefinitionRecord& record : section.records()) {
                entry.items.push_back(readRange<BulkAddressItem>(record, TypeField::LowByte));
                entry.items.back().framed = record.number() != 0;
            }
        }
        return list;
    }

    std::vector<BULKOUT> readBanks(int dumpItemCount) const
    {
        std::vector<BULKOUT> banks;
        for (DefinitionRecord& record : m_file.section("bulk_out_list").records()) {
            BULKOUT& bank = banks.emplace_back();
            bank.name = record.text();
            const int count = record.number();
            require(count >= 0, "item count");
            for (int item = 0; item < count; ++item)
                bank.items.push_back(requireRange(record.numberOr(-1), 0, dumpItemCount - 1, "item index"));
        }
        return banks;
    }

    BULKOUTITEM readDumpItem(const DefinitionSection& section) const
    {
        const auto control = [&](const char* key) {
            DefinitionRecord record = section.record(key);
            return readRange<HEADERCTR>(record, TypeField::Whole);
        };
        BULKOUTITEM item;
        item.header = control("header");
        item.hooter = control("hooter");
        item.blockSize = section.looseNumber("blkSize");
        item.controlSend = section.numberOr("BulkControlSend", 1) != 0;
        for (DefinitionRecord& record : section.records())
            item.dumpItems.push_back(readRange<BulkAddressItem>(record, TypeField::Whole));
        return item;
    }

    std::vector<BULKOUTITEM> readDumpItems() const
    {
        std::vector<BULKOUTITEM> items;
        for (const DefinitionSection& section : m_file.sectionsListedIn("bulk_out_item_list"))
            items.emplace_back(readDumpItem(section)).libraryCategory = section.number("LibCateNo");
        return items;
    }

    std::vector<BULKOUTITEM> readCurrentList() const
    {
        constexpr int kSecondOccurrence = 1;
        std::vector<BULKOUTITEM> items;
        for (const DefinitionSection& section : m_file.sectionsListedIn("bulk_out_current_list")) {
            BULKOUTITEM& item = items.emplace_back(readDumpItem(section));
            const int count = section.has("ParameterChangeSize") ? section.count("ParameterChangeSize") : 0;
            for (int key = 0; key < count; ++key) {
                const auto value = section.findValue(key, kSecondOccurrence);
                require(value.has_value(), "parameter change");
                DefinitionRecord record(*value);
                item.parameterChanges.push_back(readRange<BulkAddressItem>(record, TypeField::Whole));
            }
        }
        return items;
    }

    void readEditBufferSelects(BulkTables& tables) const
    {
        constexpr const char* kList = "EditBuffSelPrmChngList";
        tables.editBufferSelectMode = m_file.section(kList).numberOr("mode", 0);
        for (const DefinitionSection& section : m_file.sectionsListedIn(kList)) {
            EDITBUFFSEL& entry = tables.editBufferSelects.emplace_back();
            entry.waitTime = section.looseNumber("waitTime");
            for (DefinitionRecord& record : section.records()) {
                const int type = record.number();
                entry.items.push_back({type, record.address(m_formats.addressLength(type)),
                                       record.bytes(record.lowByte()),
                                       record.numberOr(EDITBUFFSEL_DATA::kNoValue)});
            }
        }
    }

    void readMultipleControl(BulkTables& tables) const
    {
        const auto section = m_file.findSection("multiple_bulk_control");
        if (!section || !section->has("WaitTime"))
            return;
        const auto optionalLine = [&](const DefinitionKey& key) {
            std::optional<HEADERCTR> line;
            if (auto record = section->findRecord(key)) {
                tryLoad([&] {
                    line = readRange<HEADERCTR>(*record, TypeField::LowByte);
                    line->numberPosition = record->looseLowByte();
                });
            }
            return line;
        };
        tables.multipleWaitTime = section->looseNumber("WaitTime");
        for (int index = 0; BULKOUT & bank : tables.banks) {
            bank.multipleHeader = optionalLine({"header", index});
            bank.multipleFooter = optionalLine({"footer", index});
            ++index;
        }
    }

    void readPresetInfo(BulkTables& tables) const
    {
        if (const auto common = m_file.findSection("common_info"))
            tables.presetMode = common->numberOr("preset_mode", 0);
        const auto info = m_file.findSection("preset_info");
        if (tables.presetMode == 0 || !info || !info->has("preset_file"))
            return;
        tables.presetFile = info->text("preset_file");
        tables.explanationNumber = info->looseNumberOr("explanation_no", 0);
        tryLoad([&] { tables.presetRequests = readRequests("preset_bulk_req_list"); });
    }

    DefinitionFile m_file;
    const CMidiFormat& m_formats;
};

} // namespace

std::optional<BulkTables> BulkTables::load(const QString& path, const CMidiFormat& formats)
{
    std::optional<BulkTables> tables;
    tryLoad([&] { tables = TableReader(path, formats).read(); });
    return tables;
}
