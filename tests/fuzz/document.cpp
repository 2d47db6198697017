// The first byte chooses the plain or the container form, and the rest damages a document of that form.

#include "console/service/library_file.h"
#include "platform/whole_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/edited_editor.h"
#include "tests/support/wait.h"

namespace {

// One editor with one valid document, saved at the start. Every run damages a fresh copy of that
// document, while the editor itself is kept.
class Form {
public:
    explicit Form(const std::function<void(const test::TemporaryFolder&)>& prepare = {})
        : m_editor(prepare)
    {
        test::edit(m_editor);
        fuzz::expect(m_editor.memory().fileSave(m_name), "the document is saved");
        m_valid = *platform::readFile(m_name.toStdString());
        // The start, the size of the image and the end. Damage reaches the last bytes by a
        // negative distance from the end, since a distance of 0 there is already outside the file.
        m_landmarks = {0, CLibraryFile(m_editor.memory().voiceMap(), {}).imageSize(), m_valid.size()};
    }

    void run(ByteView script)
    {
        const Bytes file = fuzz::damaged(m_valid, m_landmarks, script);
        m_editor.folder.write(kFile, {reinterpret_cast<const char*>(file.data()), file.size()});

        test::edit(m_editor, 4);
        // Taken after the edit, so a refused document is compared with the edited sounds and not
        // with those of the last run.
        const test::Sounds before(m_editor);
        if (m_editor.memory().fileOpen(m_name))
            fuzz::expect(m_editor.memory().fileSave(m_name + ".copy"), "what was opened can be saved");
        else
            fuzz::expect(test::Sounds(m_editor) == before, "a refused document changes nothing");

        // The import is tried whether or not the document could be opened, as it is a second way
        // into the same file.
        if (const auto import = m_editor.memory().openImportFile(m_name)) {
            // The first bank without voices ends the loop, which keeps last from becoming -1.
            for (int bank = 0; import->voiceCount(bank) > 0; ++bank) {
                const int last = import->voiceCount(bank) - 1;
                import->voiceName(bank, last);
                import->applyVoice(bank, last, bank, 0);
            }
        }
        test::deliverEvents();
        m_editor.port.take();
        m_editor.consolePort.take();
        m_editor.synthesizer().forgetReceived();
    }

private:
    static constexpr const char* kFile = "song.kpx";

    test::EditorMemory m_editor;
    const QString m_name = m_editor.folder.file(kFile);
    Bytes m_valid;
    std::vector<std::size_t> m_landmarks;
};

class Document : public fuzz::GuiTarget {
public:
    std::vector<Bytes> seeds() override
    {
        // In the last seed 0x82 asks for a cut at landmark 0x82 % 3 = 1, and the distance is 0, so
        // the container ends at the image size.
        return {{0}, {1}, {0, 1, 0, 2, 0x7F}, {1, 0, 1, 0, 0xFF}, {1, 0x82, 0, 0, 0}};
    }

    void run(ByteView input) override
    {
        Form& form = fuzz::takeByte(input) == 0 ? m_plain : m_container;
        form.run(input);
    }

private:
    // The base class has created the application by the time these members build their editors.
    Form m_plain;
    Form m_container{test::useContainerForm};
};

} // namespace

std::unique_ptr<fuzz::Target> fuzz::makeTarget()
{
    return std::make_unique<Document>();
}
