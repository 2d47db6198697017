/*
 * Checks that readVariant takes back what Qt's own operator writes for a QVariant, and that it
 * refuses incomplete or damaged bytes. The tests turn values into bytes with written() and bring
 * them back with read(), which also keeps the state of the stream. Both prepare their stream in
 * the same way, so the formats agree.
 */
#include "tests/support/printers.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>

#include <gtest/gtest.h>

namespace {

using namespace NS_Utilities;

QByteArray written(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepareStream(stream);
    stream << value;
    return bytes;
}

struct Reading {
    QVariant value;
    QDataStream::Status status;
    bool atEnd;
};

Reading read(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    prepareStream(stream);
    // Braces evaluate from left to right, so the status and the end are taken after the value has
    // been read.
    return {readVariant(stream), stream.status(), stream.atEnd()};
}

QVariantList everyKnownType()
{
    return {QVariant(),
            true,
            -5,
            5U,
            -(qint64{1} << 40),
            quint64{1} << 40,
            0.25,
            QString(),
            QString(""),
            QString("Flügel ♪"),
            QStringList{"a", "", "b"},
            QByteArray("\0\xFF", 2),
            QPoint(-1, 2),
            QSize(3, 4),
            QRect(-5, 6, 700, 800),
            QVariantMap{{"x", 1}, {"y", QVariantList{2, "z"}}}};
}

TEST(DataStream, ReadsWhatQtWrites)
{
    EXPECT_EQ(written(300), QByteArray::fromHex("00000010 0000012C"));
    for (const QVariant& value : everyKnownType()) {
        SCOPED_TRACE(written(value).toHex(' ').constData());
        const Reading reading = read(written(value));
        EXPECT_EQ(reading.status, QDataStream::Ok);
        EXPECT_TRUE(reading.atEnd);
        EXPECT_EQ(reading.value, value);
        // Qt compares a null and an empty QString as equal, yet writes them differently. Comparing
        // the bytes tells the two apart.
        EXPECT_EQ(written(reading.value), written(value));
    }
}

TEST(DataStream, AValueCutShortAnywhereIsInvalid)
{
    // The values sit in one outer list, so a cut inside a late element must invalidate the whole
    // list and not return the elements already read.
    const QByteArray whole = written(everyKnownType());
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const Reading reading = read(whole.left(size));
        EXPECT_EQ(reading.status, QDataStream::ReadPastEnd) << size;
        EXPECT_FALSE(reading.value.isValid()) << size;
    }
}

TEST(DataStream, DamageIsRefusedWithoutTrustingItsCounts)
{
    // The huge counts, such as FFFFFFF0 for about four billion, are followed by a few bytes at
    // most, so reserving memory for them up front would be fatal. Half a character is a string of
    // one byte, where UTF-16 needs two. The rectangle runs from the smallest to the largest int,
    // so its width does not fit an int. The nesting is 100,000 lists deep and must end before
    // recursion uses up the stack.
    const struct {
        const char* fault;
        QByteArray hex;
        QDataStream::Status status;
    } cases[] = {
        {"huge list", "00000002 FFFFFFF0 00000010 00000001", QDataStream::ReadPastEnd},
        {"huge map", "00000001 FFFFFFF0", QDataStream::ReadPastEnd},
        {"huge string list", "00000004 FFFFFFF0 00000000", QDataStream::ReadPastEnd},
        {"huge string", "00000003 FFFFFFF0 0041", QDataStream::ReadPastEnd},
        {"huge byte array", "0000001D 7FFFFFFF 41", QDataStream::ReadPastEnd},
        {"half a character", "00000003 00000001 41", QDataStream::ReadCorruptData},
        {"picture", "0000000F 00000001", QDataStream::ReadCorruptData},
        {"endless rectangle", "00000008 80000000 00000000 7FFFFFFF 00000000", QDataStream::ReadCorruptData},
        {"endless nesting", QByteArray("00000002 00000001").repeated(100'000), QDataStream::ReadCorruptData},
    };
    for (const auto& [fault, hex, status] : cases) {
        const Reading reading = read(QByteArray::fromHex(hex));
        EXPECT_EQ(reading.status, status) << fault;
        EXPECT_FALSE(reading.value.isValid()) << fault;
    }
}

} // namespace
