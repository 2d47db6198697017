/*
 * Checks how the multi map and the voice map work together: a program change copies bytes of a
 * stored voice into its part, and armed rules send those bytes later. The rest covers the header
 * rows of stored voices, the source of the edit buffer, the preset caches of several users, and
 * use from two threads. `voices` holds the stored voices and `multi` the parts, and each asks the
 * other for what it lacks.
 */
#include "console/service/bulk.h"
#include "tests/console/description/small_maps_fixture.h"
#include "tests/support/scoped_variable.h"

#include <thread>

using testing::AnyOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

class MapVoices : public SmallMaps {
protected:
    // All three belong to part 4. The program triggers the copy; cutoff and glide receive it.
    static constexpr Address kProgram{0x37, 4, 0x02};
    static constexpr Address kCutoff{0x37, 4, 0x0F};
    static constexpr Address kGlide{0x37, 4, 0x10};
};

TEST_F(MapVoices, AProgramChangeCopiesTheVoiceIntoItsPartWithoutSending)
{
    // Voice 2 gets a name, a zero byte and the two values to be copied. They belong at offsets 4
    // and 5 of part 4, bytes 36 and 37 of the part block.
    ASSERT_TRUE(voices.setVoiceBytes(0, Bytes{'L', 'e', 'a', 'd', 0, 0x33, 0x44}, 0, 2));
    auto expected = images();
    expected[2][4 * 8 + 4] = 0x33;
    expected[2][4 * 8 + 5] = 0x44;

    // The volume triggers no copy, so the call reports false and changes nothing.
    EXPECT_FALSE(multi.applyParamCopy(0, volumeOf(4), Bytes{2}));
    EXPECT_TRUE(multi.applyParamCopy(0, kProgram, Bytes{2}));
    EXPECT_EQ(images(), expected);
    EXPECT_THAT(takeAllChanged(), ElementsAre(kCutoff, kGlide));
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(MapVoices, ArmedRulesSendThePartsOwnValuesOnce)
{
    // Gives part 1 a bank that no voice has, so reading its program cannot use up the armed state.
    write({0x37, 1, 0}, {0x11});
    port.take();
    multi.armCopyResend();
    multi.paramBytes(0, {0x37, 1, 2});
    EXPECT_TRUE(multi.copyResendArmed()) << "an unknown bank";

    // Reading the program is what fires the rules. They send what the part holds, 0x40 and 0, copy
    // nothing from the voice, and are disarmed afterwards.
    multi.paramBytes(0, kProgram);
    EXPECT_THAT(port.takeHex(), ElementsAre(change(kCutoff, {0x40}), change(kGlide, {0})));
    EXPECT_THAT(read(kCutoff), ElementsAre(0x40));
    EXPECT_FALSE(multi.copyResendArmed());
}

TEST_F(MapVoices, APartOnAnUnknownBankFallsBackToTheFirstVoice)
{
    // False while every part is on a known bank, as there is nothing to fall back from.
    EXPECT_FALSE(multi.resendCopyParams());
    ASSERT_TRUE(multi.storeReceivedBlock(0, {0x37, 4, 0}, Bytes{0x11, 0x22, 3, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(multi.resendCopyParams());
    // Bank and program of the first voice are sent. The copied cutoff, 0x21, is stored without a
    // message.
    EXPECT_THAT(port.takeHex(),
                ElementsAre(change({0x37, 4, 0}, {0x3F}), change({0x37, 4, 1}, {0}), change(kProgram, {0})));
    EXPECT_THAT(read(kCutoff), ElementsAre(0x21));
}

TEST_F(MapVoices, HeaderRowsShowAStoredVoice)
{
    // The second row counts from one, so voice 2 shows "3". Voice 4 does not exist, and its rows
    // are empty.
    const char* const rows[] = {"Pad", "3", "Gate", "33", ""};
    for (int row = 0; row < std::ssize(rows); ++row) {
        EXPECT_EQ(voices.libHeaderText(0, 0, row, 2), rows[row]);
        EXPECT_EQ(voices.libHeaderText(0, 0, row, 4), "");
    }
    EXPECT_THAT(voices.libHeaderValue(0, 0, 3, 2), Optional(ElementsAre(33)));
    // Row 0 is the name, which has no number to give.
    EXPECT_FALSE(voices.libHeaderValue(0, 0, 0, 2));
    EXPECT_FALSE(voices.libHeaderValue(0, 1, 3, 2));
    EXPECT_FALSE(voices.initVoice(0, 4));
}

TEST_F(MapVoices, ANumberInTheMemoryAreaIsShownLessItsOffset)
{
    // The category is the last section of the file.
    const test::TemporaryFolder other;
    other.write(kVoicePath,
                definition("voice.tpm").toStdString()
                    + "MemoryMaxSize=64\nMemoryAddress=0,400005\n"
                      "[PrmCopyInfo0]\ntrigger_size=0\nblk_size=0\nMemoryMaxSize=64\nMemoryOffsetSize=30\n");
    ASSERT_TRUE(voices.open(CPrmCtrl::Kind::Voice, other.file("")));
    // The cutoff is 33 and the offset 30, so 3 is shown.
    EXPECT_EQ(voices.libHeaderText(0, 0, 3, 2), "3");
}

TEST_F(MapVoices, TheSourceOfTheEditBufferFallsBackOnTheVoiceType)
{
    using enum CPrmCtrl::EditBufferSource::Origin;
    EXPECT_THAT(voices.editBufferSource(), FieldsAre(Unknown, 0, 0, 0));
    voices.bulk().setEditBufferSource({0, 0, 3});
    EXPECT_THAT(voices.editBufferSource(), FieldsAre(StoredVoice, 0, 0, 3));
    voices.bulk().setEditBufferSource({2, -1, -1});
    // Without a bank and a number only the type is known. The category is then categoryCount(),
    // one past the last, so it cannot be taken for a real one.
    EXPECT_THAT(voices.editBufferSource(), FieldsAre(TypeOnly, 2, voices.categoryCount(), 0));
}

TEST_F(MapVoices, SavedPresetsAreTheUsersOwnAndAShippedCacheServesTheOthers)
{
    const test::TemporaryFolder first, second, third;
    const auto asUser = [](const test::TemporaryFolder& home) {
        return std::make_unique<test::ScopedVariable>("XDG_DATA_HOME", home.path().c_str());
    };
    // A map keeps the user that it was opened for.
    const auto openedAs = [&](const test::TemporaryFolder& home) {
        // The variable is set only while the map opens. savePresets() runs after it has been
        // restored and must still write to the folder of that user.
        const auto user = asUser(home);
        auto map = std::make_unique<CPrmCtrl>();
        EXPECT_TRUE(map->open(CPrmCtrl::Kind::Voice, folder.file("")));
        return map;
    };
    const auto savedAs = [&](const test::TemporaryFolder& home, const QString& name) {
        const auto map = openedAs(home);
        EXPECT_FALSE(map->presetsPresent());
        map->setVoiceName(0, 1, name);
        map->savePresets();
        EXPECT_TRUE(map->presetsPresent());
        return test::userPresetCache(home.path());
    };

    EXPECT_TRUE(exists(savedAs(first, "Bell")));
    EXPECT_FALSE(exists(folder.path() / test::kPresetCache));
    // Moving the file makes the second user's presets the shipped ones and leaves that user
    // without a cache of their own.
    rename(savedAs(second, "Gong"), folder.path() / test::kPresetCache);
    // A damaged cache must not hide the shipped one: the third user is expected to see "Gong" as
    // well.
    third.write(relative(test::userPresetCache(third.path()), third.path()), "damaged");

    for (const auto& [home, name] : {std::pair{&first, "Bell"}, {&second, "Gong"}, {&third, "Gong"}}) {
        const auto map = openedAs(*home);
        EXPECT_TRUE(map->presetsPresent()) << name;
        EXPECT_EQ(map->libHeaderText(0, 0, 0, 1), name);
    }
    remove(folder.path() / test::kPresetCache);
    // The second user now has neither an own cache nor a shipped one.
    EXPECT_FALSE(openedAs(second)->presetsPresent());
}

// The multi map reaches for voices while the voice map reaches for styles.
TEST_F(MapVoices, LinkedMapsServeTwoThreadsAtOnce)
{
    constexpr int kRounds = 50;
    // Declared last and joined by its destructor, so the thread ends before the test does and
    // never uses maps that are gone.
    const std::jthread reader([&] {
        for (int round = 0; round < kRounds; ++round) {
            // While the other thread reopens the multi map its styles may be missing, and the row
            // then shows the bare number 1 in place of "Gate".
            EXPECT_THAT(voices.libHeaderText(0, 0, 2, 0), AnyOf(QString("Gate"), QString("1")));
            multi.setMute(1, round % 2 == 0, true);
            multi.takeChanged();
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_TRUE(multi.open(CPrmCtrl::Kind::Multi, folder.file("")));
        EXPECT_TRUE(multi.applyParamCopy(0, kProgram, Bytes{0}));
    }
}
