#include "console/description/board_voices.h"

#include "console/description/definition_file.h"

namespace {

constexpr int kProgramCount = 128;

// Sections name further sections, perhaps in a circle.
constexpr int kMaxNesting = 64;

enum SectionType { FurtherSections = 0, Voices = 2 };

struct ProgramRange {
    int lowest = 0;
    int highest = kProgramCount - 1;

    bool holds(int program) const { return program >= lowest && program <= highest; }
};

template <class Entry>
Entry& findOrAppend(std::vector<Entry>& entries, int Entry::*key, const Entry& fresh)
{
    const auto found = std::ranges::find(entries, fresh.*key, key);
    return found == entries.end() ? entries.emplace_back(fresh) : *found;
}

class VoiceFileReader {
public:
    explicit VoiceFileReader(const QString& path)
        : m_file(path)
    {}

    std::vector<PLUG_VOICE_MSB> read()
    {
        std::vector<PLUG_VOICE_MSB> lists;
        for (DefinitionRecord& entry : m_file.section("vce_list").records()) {
            PLUG_VOICE_MSB& list = findOrAppend(lists, &PLUG_VOICE_MSB::msb, {entry.number(), {}});
            readSection(entry.token(), {}, list, 0);
        }
        return lists;
    }

private:
    void readSection(const QByteArray& name, ProgramRange range, PLUG_VOICE_MSB& list, int nesting)
    {
        const DefinitionSection section = m_file.section(name);
        const int type = section.number("type");
        require(type == Voices || type == FurtherSections, "type");
        require(nesting <= kMaxNesting, "an end to the voice sections");

        for (DefinitionRecord& line : section.records()) {
            if (type == Voices) {
                readVoice(line, range, list);
            } else {
                const ProgramRange inner{line.number(), line.number()};
                readSection(line.token(), inner, list, nesting + 1);
            }
        }
    }

    void readVoice(DefinitionRecord& line, ProgramRange range, PLUG_VOICE_MSB& list) const
    {
        const int program = line.number();
        PLUG_VOICE_LSB& bank = findOrAppend(list.banks, &PLUG_VOICE_LSB::lsb, {line.number(), m_silentBank});
        if (range.holds(program) && ProgramRange().holds(program))
            bank.names[program] = line.text();
    }

    DefinitionFile m_file;
    QStringList m_silentBank = QStringList(kProgramCount, QStringLiteral("Silence"));
};

} // namespace

std::vector<PLUG_VOICE_MSB> readBoardVoices(const QString& path)
{
    return VoiceFileReader(path).read();
}
