#pragma once

#include <QString>

#include <memory>

class CLibraryFile;
class KestraIMemAPIQObject;

/// [GUI thread] New, open, save and import, with their questions and error messages.
class DocumentCommands {
public:
    /// What waits for the save that the user asked for at the prompt.
    enum class TODO_ITEM { None, NewDocument, OpenDocument };

    explicit DocumentCommands(KestraIMemAPIQObject& owner);

    void fileNew();

    /// An import leaves the document modified.
    void fileOpen(const QString& name, bool import);

    /// Carries out what waited for the save, if that succeeds.
    void fileSave(const QString& name);

    /// Null, after telling the user, when the file is refused.
    std::unique_ptr<CLibraryFile> loadImportFile(const QString& path);

    /// Whether the document may be replaced now. After Yes it may not: the save comes later, and `todo` with
    /// it.
    bool promptSaveChanges(TODO_ITEM todo);

    TODO_ITEM getTodoItem() const { return m_todo; }
    void setTodoItem(TODO_ITEM todo) { m_todo = todo; }
    const QString& getOpenFileName() const { return m_openFileName; }
    void setOpenFileName(const QString& name) { m_openFileName = name; }

private:
    void report(const char* failure) const;
    void fillMissingVoices(CLibraryFile& import, int fileClass) const;

    KestraIMemAPIQObject& m_owner;
    TODO_ITEM m_todo = TODO_ITEM::None;
    QString m_openFileName;
    bool m_openAsImport = false;
};
