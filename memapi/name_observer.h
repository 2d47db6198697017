#pragma once

#include "memapi/mem_proxy.h"

#include <QObject>

#include <atomic>

/// Binds a text to a name that is stored in consecutive parameters, four Latin-1 characters in each with the
/// first in the highest byte. A short name has 4 characters and a long one 16.
///
/// A name reads back with the spaces that pad it, and may be signalled twice. Only `process` and
/// `reloadValues` may be called off the GUI thread.
class KVMEMAPI_EXPORT TNameObserver : public QObject, public TMemProxy {
    Q_OBJECT

public:
    /// The address is that of the name's first parameter. `firstCharacter` has no effect.
    TNameObserver(QObject* parent, const QString& namedAddress, int firstCharacter, int characterCount);
    ~TNameObserver() override;

    /// Makes an observer as the child of a line edit that also has the signals `acceptEdit` and `abortEdit`.
    /// Return or accepting writes the name; aborting or a change in memory shows it. Null for a null editor.
    static TNameObserver* CreateAndConnect(QObject* editor, const QString& namedAddress, bool longName);

    /// Acts only when a layer has chosen the address, and only on the GUI thread.
    void connectMemAPI() override;
    void disconnectMemAPI() override;

    /// Reads the name, and requests a signal if it has changed.
    void doReloadValues(bool unused = false);

    /// Serves all requests made so far: reads the name and signals it.
    void emitChanges();
    static void emitChanges_bridge(QObject* observer);

    QObject* qObject() { return this; }

public slots:
    /// A change in memory requests a signal, which always comes later; other operations are ignored.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    void setLongName(const QString& v) { setName(false, v); }
    void setShortName(const QString& v) { setName(true, v); }

    /// Both take the text of a parent that is a line edit, and its focus away.
    void setShortNameFromParent() { setNameFromParent(true); }
    void setLongNameFromParent() { setNameFromParent(false); }

    /// Writes and signals a new name, cut or padded to what fits. A character beyond Latin-1 is written as 0.
    /// An observer of more than one parameter ignores a short name.
    void setName(bool bShortName, const QString& text);

    QString getName() const { return m_name; }

    /// Requests a signal, even for an unchanged name.
    void reloadValues();

signals:
    void nameChange(bool bShortName, const QString& name);
    void nameChange(const QString& v);

private:
    short wordOffset(int word) const { return static_cast<short>(b + word); }
    void setNameFromParent(bool shortName);
    void writeName();
    void requestEmit();
    void emitName(bool shortName, QString name);

    const int m_wordCount;
    std::atomic<bool> m_emitRequested = false;
    QString m_name;
};
