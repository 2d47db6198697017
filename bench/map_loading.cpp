#include "console/description/parsed_definition_file.h"
#include "console/description/prm_ctrl.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

constexpr const char* kMultiFile = "KVEDITOR/Marlo/QuillonMARLO.tpm";
constexpr const char* kVoiceFile = "KVEDITOR/Marlo/Marlo(Voice)/SondryMARLO.tpm";

// Display styles make up most of the multi map's lines, and blocks most of the voice map's.
constexpr const char* kMultiList = "DispStyleList";
constexpr const char* kVoiceList = "block_list";

struct Section {
    QByteArray name;
    QList<QByteArray> lines; ///< Its header first.
};

std::vector<Section> sectionsOf(const QByteArray& file)
{
    std::vector<Section> sections(1);
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('['))
            sections.push_back({line.mid(1, line.indexOf(']') - 1), {}});
        sections.back().lines.append(line);
    }
    return sections;
}

/// The file with `factor` times the sections that `list` names: each copy has a name of its own, which the
/// list gains, and stands at the end of the file. A loader reads every copy as it reads the originals.
/// Empty when the list or a section that it names is missing.
QByteArray withListedSectionsRepeated(const QByteArray& file, const QByteArray& list, int factor)
{
    std::vector<Section> sections = sectionsOf(file);
    const auto listed = std::ranges::find(sections, list, &Section::name);
    if (listed == sections.end())
        return {};
    QList<QByteArray> names;
    for (const QByteArray& line : listed->lines) {
        if (!line.isEmpty() && std::isdigit(static_cast<unsigned char>(line.front())))
            names.append(line.mid(line.indexOf('=') + 1));
    }

    std::vector<Section> copies;
    QList<QByteArray> listLines{listed->lines.front(), "size=" + QByteArray::number(names.size() * factor)};
    for (int copy = 0; copy < factor; ++copy) {
        for (const QByteArray& name : names) {
            const QByteArray copyName = copy == 0 ? name : name + " copy " + QByteArray::number(copy);
            listLines.append(QByteArray::number(listLines.size() - 2) + '=' + copyName);
            if (copy == 0)
                continue;
            const auto original = std::ranges::find(sections, name, &Section::name);
            if (original == sections.end())
                return {};
            Section section = *original;
            section.lines.front() = '[' + copyName + ']';
            copies.push_back(std::move(section));
        }
    }
    listLines.append(QByteArray());
    listed->lines = listLines;

    const QByteArray lineEnd = file.contains('\r') ? "\r\n" : "\n";
    QByteArray grown;
    for (const auto& sectionList : {std::cref(sections), std::cref(copies)}) {
        for (const Section& section : sectionList.get())
            grown += section.lines.join(lineEnd) + lineEnd;
    }
    return grown;
}

qint64 growFile(const QString& path, const QByteArray& list, int factor)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    const QByteArray grown = withListedSectionsRepeated(file.readAll(), list, factor);
    if (grown.isEmpty() || !file.resize(0))
        return 0;
    return file.write(grown);
}

bool loadBothMapsFrom(const QString& folder)
{
    CPrmCtrl voices;
    CPrmCtrl multi;
    if (!multi.open(CPrmCtrl::Kind::Multi, folder) || !voices.open(CPrmCtrl::Kind::Voice, folder))
        return false;
    multi.linkVoiceMap(voices);
    multi.refreshBlocks();
    return true;
}

/// A file is parsed once for each path, so every round reads a copy of its own, as a new process would.
void loadBothMaps(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        const QTemporaryDir folder;
        std::filesystem::copy(KV_STAGE_DIR "/KVEDITOR", folder.filePath("KVEDITOR").toStdString(),
                              std::filesystem::copy_options::recursive);
        state.ResumeTiming();

        if (!loadBothMapsFrom(folder.path())) {
            state.SkipWithError("a map did not load");
            break;
        }
    }
}

/// Both maps with the argument's multiple of their largest lists, to show how loading grows with the files.
/// A time per byte that stays level as the files grow is linear growth.
void loadGrownMaps(benchmark::State& state)
{
    const QTemporaryDir folder;
    std::filesystem::copy(KV_STAGE_DIR "/KVEDITOR", folder.filePath("KVEDITOR").toStdString(),
                          std::filesystem::copy_options::recursive);
    const auto factor = static_cast<int>(state.range(0));
    const qint64 multiBytes = growFile(folder.filePath(kMultiFile), kMultiList, factor);
    const qint64 voiceBytes = growFile(folder.filePath(kVoiceFile), kVoiceList, factor);
    const qint64 bytes = multiBytes + voiceBytes;
    if (multiBytes <= 0 || voiceBytes <= 0)
        state.SkipWithError("a map could not be grown");

    // Every round parses the files anew, as a new process would.
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        forgetParsedFiles();
        state.ResumeTiming();

        if (!loadBothMapsFrom(folder.path())) {
            state.SkipWithError("a grown map did not load");
            break;
        }
    }
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
    state.counters["timePerByte"] =
        benchmark::Counter(static_cast<double>(bytes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The parsed copies stay in memory, hence the fixed number of rounds.
BENCHMARK(loadBothMaps)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(loadGrownMaps)->Unit(benchmark::kMillisecond)->RangeMultiplier(2)->Range(1, 8)->Iterations(10);

} // namespace
