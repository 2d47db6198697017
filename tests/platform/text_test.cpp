/*
 * Checks that text, ids and port names survive conversion: UTF-8 to wide text and back, a GUID to
 * its string and QUuid forms, and a port map to a list of ports.
 */
#include "platform/transport/midi_transport.h"
#include "platform/transport/port_accessor.h"
#include "platform/transport/uuid.h"
#include "platform/wide_text.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(WideText, ConvertsEveryLengthAndReplacesWhatIsDamaged)
{
    // The four characters take one, two, three and four bytes in UTF-8.
    EXPECT_EQ(toWide("aé€🎹"), L"aé€🎹");
    EXPECT_EQ(toUtf8(L"aé€🎹"), "aé€🎹");

    // Each damaged sequence must become a single replacement character, however many bytes it has,
    // and the z after it must not be swallowed.
    for (const char* damaged : {"\x80z", "\xE2\x82z", "\xC0\xAFz", "\xED\xA0\x80z"})
        EXPECT_EQ(toWide(damaged), L"\uFFFDz");
}

TEST(Guid, ReadsLikeQtsId)
{
    constexpr GUID id = makeGuid(0x0123ABCD, 0x4567, 0x89EF, 0xA0B1, 0x00C2D3E4F506);
    EXPECT_EQ(toString(id), "{0123ABCD-4567-89EF-A0B1-00C2D3E4F506}");
    EXPECT_EQ(toQUuid(id), QUuid::fromString(QString::fromStdString(toString(id))));
    EXPECT_EQ(toGuid(toQUuid(id)), id);
}

TEST(MidiTransport, APortNameMayHoldTheSeparator)
{
    struct OnePort : IMIDIPortAccessor {
        QUuid portIdByName(const QString&, bool) const override { return {}; }
        QString portName(const QUuid&) const override { return {}; }
        int portCount(bool) const override { return 1; }
        TSystemMIDIMap portMap(bool) const override
        {
            // portText joins the number and the name into one text, so reading it back must not
            // cut the name at its own semicolon.
            return {{id, TMIDITransport::portText(7, "Rack; left")}};
        }

        QUuid id = QUuid::createUuid();
    } accessor;

    const auto ports = TMIDITransport::MIDIPorts(&accessor, false);
    ASSERT_EQ(ports.size(), 1U);
    EXPECT_EQ(ports[0].handle, 7U);
    EXPECT_EQ(ports[0].id, accessor.id);
    EXPECT_EQ(ports[0].name, "Rack; left");
    EXPECT_TRUE(TMIDITransport::MIDIPorts(nullptr, false).empty());
}

} // namespace
