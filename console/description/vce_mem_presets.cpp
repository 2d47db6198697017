#include "console/description/conversions.h"
#include "console/description/vce_mem.h"
#include "platform/whole_file.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QFile>

// For each preset category the cache holds its index, its voice size and its voice count, and then each voice
// behind its length.

bool CVceMem::savePresets(const QString& path) const
{
    QByteArray contents;
    QDataStream stream(&contents, QIODevice::WriteOnly);
    NS_Utilities::prepareStream(stream);
    for (qint32 index = 0; index < categoryCount(); ++index) {
        const VCEMEM_INFO& category = m_categories[index];
        if (!category.preset)
            continue;
        stream << index << qint32{category.voiceSize} << static_cast<quint8>(category.voiceCount);
        for (const Bytes& voice : category.voices)
            stream.writeBytes(reinterpret_cast<const char*>(voice.data()), static_cast<uint>(voice.size()));
    }
    return !platform::replaceFile(QFile::encodeName(path).toStdString(), asBytes(contents));
}

bool CVceMem::loadPresets(const QString& path)
{
    const auto contents = platform::readFile(QFile::encodeName(path).toStdString());
    if (!contents)
        return false;
    QDataStream stream(toByteArray(*contents));
    NS_Utilities::prepareStream(stream);

    for (int index = 0; index < categoryCount(); ++index) {
        VCEMEM_INFO& category = m_categories[index];
        if (!category.preset)
            continue;
        qint32 storedIndex = 0;
        qint32 voiceSize = 0;
        quint8 voiceCount = 0;
        stream >> storedIndex >> voiceSize >> voiceCount;
        if (stream.status() != QDataStream::Ok || storedIndex != index || voiceSize != category.voiceSize
            || voiceCount != category.voiceCount)
            return false;

        for (Bytes& voice : category.voices) {
            quint32 length = 0;
            stream >> length;
            if (stream.status() != QDataStream::Ok || length > voice.size())
                return false;
            const QByteArray bytes = stream.device()->read(length);
            // Parts copy from these voices, and a byte that no dump can have brought would end the multi's.
            if (bytes.size() != length || !fitsMessage(asBytes(bytes)))
                return false;
            std::ranges::copy(bytes, voice.begin());
        }
    }
    return true;
}
