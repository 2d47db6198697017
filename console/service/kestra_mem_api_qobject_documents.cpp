// The document and import files, as the toolkit-side object offers them.

#include "console/service/document_commands.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/library_file.h"
#include "include/mem_api_lock.h"

#include <QDir>

void KestraIMemAPIQObject::fileOpen(const QString& name, const bool markModified)
{
    m_documents->fileOpen(name, markModified);
}

void KestraIMemAPIQObject::fileSave(const QString& name)
{
    m_documents->fileSave(name);
}

void KestraIMemAPIQObject::fileSaveCancelled()
{
    m_documents->setTodoItem(DocumentCommands::TODO_ITEM::None);
}

void KestraIMemAPIQObject::fileNew()
{
    m_documents->fileNew();
}

void KestraIMemAPIQObject::setCurrentFileName(const QString& name)
{
    const QString absolute = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
    // The file dialogs start in the current folder.
    if (!absolute.isEmpty())
        QDir::setCurrent(QFileInfo(absolute).path());
    // A voice file is no document, so the next save must not go there.
    if (absolute.endsWith(u".kvx", Qt::CaseInsensitive))
        return;
    m_currentFileName = absolute;
    emit currentFileNameChanged(absolute);
}

CLibraryFile* KestraIMemAPIQObject::loadImportFile(const QString& path)
{
    return m_documents->loadImportFile(path).release();
}

void KestraIMemAPIQObject::closeImportFile(ImportHandle import)
{
    if (import && import == m_monitored.import)
        m_monitored = {};
    delete import;
}

bool KestraIMemAPIQObject::copyToMainVoices(ImportHandle import, short sourceBank, short sourceVoice,
                                            short targetBank, short targetVoice, bool notify)
{
    const MemAPILock lock(&m_server);
    if (!import || bankType(sourceBank) != bankType(targetBank))
        return false;

    CPrmCtrl& ownMap = import->setMap(memory().voiceMap());
    const bool copied = import->applyVoice(sourceBank, sourceVoice, targetBank, targetVoice);
    import->setMap(ownMap);
    if (copied && notify)
        NotifyAll();
    return copied;
}

QString KestraIMemAPIQObject::importVoiceName(ImportHandle import, short bank, short voice)
{
    const MemAPILock lock(&m_server);
    return import ? import->voiceName(bank, voice) : QString();
}
