#pragma once

#include "tests/support/build_folders.h"
#include "tests/support/editor_memory.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace test {

inline constexpr Address kMasterVolume{0, 0, 0};

/// Everything that a document or a project keeps.
struct Sounds {
    explicit Sounds(const EditorMemory& editor)
        : multi(editor.multiImage())
    {
        for (int bank = 0; editor.memory().isBankEditable(bank); ++bank)
            banks.push_back(editor.bankImage(bank));
        for (int part = 0; part < 16; ++part) {
            switches += editor.memory().multiMap().isMuted(part) ? 'M' : '.';
            switches += editor.memory().multiMap().isSoloed(part) ? 'S' : '.';
        }
    }

    friend bool operator==(const Sounds&, const Sounds&) = default;
    friend void PrintTo(const Sounds& sounds, std::ostream* out)
    {
        *out << "sounds with " << sounds.switches;
    }

    Bytes multi;
    std::vector<std::vector<Bytes>> banks;
    std::string switches;
};

/// Changes the multi, a normal and a drum voice, and mutes the part and solos the next. Each part gives other
/// sounds.
inline void edit(EditorMemory& editor, int part = 0)
{
    editor.set(kMasterVolume, 42 + part);
    editor.object().setVoiceName(0, 1, QString("Lantern %1").arg(part));
    editor.object().setVoiceName(2, 1, QString("Tin Kit %1").arg(part));
    editor.memory().multiMap().setMute(part, true, false);
    editor.memory().multiMap().setSolo(part + 1, true, false);
}

/// For `EditorMemory`: maps with two voices in each bank, whose images are containers.
inline void useContainerForm(const TemporaryFolder& folder)
{
    using std::filesystem::copy_options;
    std::filesystem::copy(buildFolder() / "generated/container_sample", folder.path(),
                          copy_options::recursive | copy_options::overwrite_existing);
}

} // namespace test
