/*
 * Gives tests two opened maps and a port that records what the multi map sends. SetUp writes both
 * definitions, opens the maps, links them and then attaches the port. Tests can change the multi
 * map through write and compare images, takeAllChanged, the port or wakeUps with what they expect.
 */
#pragma once

#include "console/description/prm_ctrl.h"
#include "tests/support/build_folders.h"
#include "tests/support/printers.h"
#include "tests/support/recording_port.h"
#include "tests/support/temporary_folder.h"

#include <QFile>

#include <gmock/gmock.h>

// googletest finds this by the type of its argument and prints hex bytes in failures.
inline void PrintTo(const Address& address, std::ostream* out)
{
    *out << test::hexText(address);
}

/// The two maps of the folder small_maps, open and linked, with a port on the multi map.
class SmallMaps : public testing::Test {
protected:
    static constexpr const char* kMultiPath = "KVEDITOR/Marlo/QuillonMARLO.tpm";
    static constexpr const char* kVoicePath = "KVEDITOR/Marlo/Marlo(Voice)/SondryMARLO.tpm";

    static QByteArray definition(const char* name)
    {
        QByteArray text;
        for (const char* part : {"shared.tpm", name}) {
            QFile file(test::sourceFolder() / "tests/console/description/small_maps" / part);
            // A non-fatal check, as googletest allows fatal ones only in functions that return
            // void.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            text += file.readAll();
        }
        return text;
    }

    /// From a new folder, since a path is parsed only once.
    static bool openMulti(CPrmCtrl& map, const QByteArray& text)
    {
        const test::TemporaryFolder own;
        own.write(kMultiPath, text.toStdString());
        return map.open(CPrmCtrl::Kind::Multi, own.file(""));
    }

    void SetUp() override
    {
        folder.write(kMultiPath, definition("multi.tpm").toStdString());
        folder.write(kVoicePath, definition("voice.tpm").toStdString());
        ASSERT_TRUE(multi.open(CPrmCtrl::Kind::Multi, folder.file("")));
        ASSERT_TRUE(voices.open(CPrmCtrl::Kind::Voice, folder.file("")));
        multi.linkVoiceMap(voices);
        // Attached last, so anything sent while opening or linking is not in the port's record.
        multi.setMidiOut(&port, CPrmCtrl::kInstrumentOutput);
    }

    bool write(const Address& address, const Bytes& bytes)
    {
        return multi.writeParam(0, address, bytes).stored;
    }
    // An address that cannot be read gives empty bytes.
    Bytes read(const Address& address) const { return multi.readParamBytes(0, address).value_or(Bytes()); }

    std::vector<Bytes> images() const
    {
        std::vector<Bytes> all(multi.blockTable().blockCount());
        for (int block = 0; Bytes & image : all)
            image = multi.blockTable().block(block++)->currentImage;
        return all;
    }

    // Also uses up what takeChanged has to report, so call it before a step to see that step's
    // changes alone.
    std::vector<Address> takeAllChanged()
    {
        std::vector<Address> addresses;
        while (const auto address = multi.takeChanged())
            addresses.push_back(*address);
        return addresses;
    }

    /// The parameter change for device 0.
    static std::string change(const Address& address, const Bytes& data)
    {
        return "F0 7D 10 4B " + test::hexText(address) + " " + test::hexText(data) + " F7";
    }

    static constexpr Address volumeOf(int part) { return {0x37, part, 0x0E}; }

    test::TemporaryFolder folder;
    // The multi map gets a pointer to the port, and its callback counts in wakeUps. Members are
    // destroyed in reverse order, so both must be declared before it.
    test::RecordingPort port;
    std::atomic<int> wakeUps = 0;
    CPrmCtrl multi{[this] { ++wakeUps; }};
    CPrmCtrl voices;
};
