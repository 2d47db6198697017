// Two chunks and a rest: the preferences, damage to the assembled stream, and the window layout. The whole
// component loads the result, as in a host.

#include "include/add_on_ids.h"
#include "standins/host/hosted_editor.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/build_folders.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QRect>
#include <QVariant>

namespace {

// The eight bytes of the tag and the four of the size, which run() puts before the preferences.
constexpr std::size_t kHeadSize = 12;
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kRecordSize = 78;

/// The two images and the mute and solo record, each with its length.
Bytes soundsIn(const Bytes& project)
{
    const std::string_view text(reinterpret_cast<const char*>(project.data()), project.size());
    constexpr std::string_view kHeader = "MARLO-VOICES";
    constexpr std::string_view kRecord = "mutesolo:";
    // Worked out on the first call only, which is the one that initialises m_sounds from an editor
    // that has loaded nothing yet. Later calls measure damaged projects against it.
    static const std::size_t distance =
        text.find(kRecord) - text.find(kHeader); // In the first, undamaged one.

    // A damaged preference or window may have swallowed one of the two marks.
    for (std::size_t header = text.rfind(kHeader); header != text.npos;
         header = text.rfind(kHeader, header - 1)) {
        // A header counts only if the record stands at the known distance behind it, so a stray
        // copy of one mark inside a preference is passed over.
        if (text.find(kRecord, header + distance) == header + distance)
            return {project.begin() + header - kLengthSize,
                    project.begin() + header + distance + kRecordSize};
    }
    fuzz::expect(false, "a saved project holds its sounds");
    return {};
}

template <class... Values>
Bytes streamed(const Values&... values)
{
    // The type of each value decides its bytes: a plain 2 is streamed as a four-byte integer,
    // while QVariant(5) also carries its type. The stream is prepared before the first value,
    // since its settings apply to what follows.
    QByteArray bytes;
    QDataStream stream(&bytes, QDataStream::WriteOnly);
    NS_Utilities::prepareStream(stream);
    (stream << ... << values);
    return {bytes.begin(), bytes.end()};
}

class Project : public fuzz::Target {
public:
    ~Project() override
    {
        // The editor has to go first, as the library cannot be unloaded while it lives. The
        // library member itself is destroyed only after this wait.
        m_editor.reset();
        standin::waitUntilUnloadable(m_library);
    }

    std::vector<Bytes> seeds() override
    {
        Bytes seed;
        fuzz::appendChunk(seed, streamed(2, 0, QVariant(5), 11, QVariant("Marlo")));
        // An empty script, so the seed is a project without damage.
        fuzz::appendChunk(seed, {});
        const QVariant none;
        const QVariant key("1;" + GUID_LayerAddOn.toString());
        std::ranges::copy(streamed(key, QVariant(QRect(1, 2, 300, 400)), QVariant(QVariantList{1, "a"}),
                                   QVariant(0U), none, none, none, none),
                          std::back_inserter(seed));
        return {seed};
    }

    void run(ByteView input) override
    {
        const ByteView preferences = fuzz::takeChunk(input);
        const ByteView script = fuzz::takeChunk(input);

        Bytes project = {'Q', 'L', 'N', 'S', '2', '0', '0', '0'};
        // Counts all that follows the head. Preferences of 20 bytes, sounds of 1000 and a layout
        // of 80 give 1100.
        const Bytes size =
            streamed(static_cast<quint32>(preferences.size() + m_sounds.size() + input.size()));
        for (const ByteView part : {ByteView(size), preferences, ByteView(m_sounds), input})
            project.insert(project.end(), part.begin(), part.end());
        const std::size_t images = kHeadSize + preferences.size();

        try {
            // Damage is placed around the start of the project and both ends of its sounds. It is
            // applied after the size was written, so a cut leaves the size larger than what
            // follows.
            m_editor->load(
                fuzz::damaged(project, std::array{std::size_t{0}, images, images + m_sounds.size()}, script));
            // Reached only when the load did not throw. From then on these are the sounds that a
            // refused project must leave in place.
            m_held = soundsIn(m_editor->save());
        } catch (const std::runtime_error&) {
            fuzz::expect(soundsIn(m_editor->save()) == m_held, "a refused project leaves the sounds alone");
        }
    }

private:
    standin::PortBay m_bay;
    const platform::ComponentLibrary m_library = standin::loadEditorLibrary(test::stageFolder());
    // Optional, so that the destructor can close the editor ahead of the other members. It is
    // built from the two members above, and m_sounds is saved from it, so the order of declaration
    // matters.
    std::optional<standin::HostedEditor> m_editor{std::in_place, m_library, m_bay};
    const Bytes m_sounds = soundsIn(m_editor->save());
    Bytes m_held = m_sounds;
};

} // namespace

std::unique_ptr<fuzz::Target> fuzz::makeTarget()
{
    return std::make_unique<Project>();
}
