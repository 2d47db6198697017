/*
 * Shows and edits a name that spans consecutive parameters. A change in memory only sets
 * `m_emitRequested` and posts one call; `emitChanges` then reads every word on the GUI thread and
 * signals the whole name. In the other direction `setName` stores the text, writes its words under
 * one lock and signals it at once. Registering, reading and writing all use the same run of
 * offsets, from `b` upward.
 */
#include "memapi/name_observer.h"

#include "appserver/gui_call.h"
#include "include/mem_api_lock.h"
#include "memapi/mem_api_task.h"
#include "utilities/threading.h"

#include <QLineEdit>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

constexpr int kCharactersPerWord = 4;
constexpr int kShortNameWords = 1;
constexpr int kLongNameWords = 4;

using WordCharacters = std::array<char, kCharactersPerWord>;

// `Bass 1` gives 0x42617373 for word 0 and 0x20312020 for word 1; a word past the end of the text
// is all spaces, 0x20202020.
int encodeWord(const QString& name, int word)
{
    WordCharacters characters;
    characters.fill(' ');
    std::ranges::transform(name.mid(word * kCharactersPerWord, kCharactersPerWord), characters.begin(),
                           [](QChar character) { return character.toLatin1(); });
    return qFromBigEndian<qint32>(characters.data());
}

/// A zero byte ends the characters of its word, but not the name.
QString decodeWord(int value)
{
    // 0x41420043 gives `AB`: the byte after the zero is dropped, and the next word follows
    // directly.
    WordCharacters characters;
    qToBigEndian<qint32>(value, characters.data());
    return QString::fromLatin1(characters.data(), std::ranges::find(characters, '\0') - characters.begin());
}

} // namespace

// The division drops a remainder, so 10 characters make 2 words. No memory API is set yet, so the
// address is only stored.
TNameObserver::TNameObserver(QObject* parent, const QString& namedAddress, int, int characterCount)
    : QObject(parent)
    , m_wordCount(characterCount / kCharactersPerWord)
{
    TMemProxy::setNamedAddress(namedAddress);
}

TNameObserver::~TNameObserver()
{
    // Runs while the object is still a `TNameObserver`, so its own `disconnectMemAPI` unregisters
    // every word.
    detachFromMemAPI();
}

TNameObserver* TNameObserver::CreateAndConnect(QObject* editor, const QString& namedAddress, bool longName)
{
    if (!editor)
        return nullptr;

    const int wordCount = longName ? kLongNameWords : kShortNameWords;
    auto* const observer = new TNameObserver(editor, namedAddress, 0, wordCount * kCharactersPerWord);
    // These names are matched as text at run time, so a renamed signal or slot still compiles but
    // no longer connects.
    const char* const accept = longName ? SLOT(setLongNameFromParent()) : SLOT(setShortNameFromParent());
    connect(editor, SIGNAL(returnPressed()), observer, accept);
    connect(editor, SIGNAL(acceptEdit()), observer, accept);
    connect(editor, SIGNAL(abortEdit()), observer, SLOT(reloadValues()));
    connect(observer, SIGNAL(nameChange(QString)), editor, SLOT(setText(QString)));
    return observer;
}

void TNameObserver::connectMemAPI()
{
    IMemAPI* const api = readyMemAPI();
    if (!NS_Utilities::mainThreadRunning() || !api || !isConnected())
        return;

    for (int word = 0; word < m_wordCount; ++word)
        api->MAPI_registerObserver(this, observerKey(a, wordOffset(word), c), nullptr);
    doReloadValues();
    // Signals even an unchanged name; the flag merges this with a request from the reload.
    requestEmit();
}

void TNameObserver::disconnectMemAPI()
{
    if (IMemAPI* api = readyMemAPI(); api && isConnected()) {
        for (int word = 0; word < m_wordCount; ++word)
            api->MAPI_unregisterObserver(this, observerKey(a, wordOffset(word), c));
    }
    setConnected(false);
}

void TNameObserver::process(const Q_UINT8*, int operation, Q_UINT32)
{
    if (operation == ProcessOperation::MemoryChanged && readyMemAPI())
        requestEmit();
}

void TNameObserver::reloadValues()
{
    process(nullptr, ProcessOperation::MemoryChanged, 0);
}

void TNameObserver::doReloadValues(bool)
{
    const IMemAPI* const api = readyMemAPI();
    if (!NS_Utilities::mainThreadRunning() || !api)
        return;

    QString name;
    for (int word = 0; word < m_wordCount; ++word)
        name += decodeWord(api->MAPI_getValue(a, wordOffset(word), c));
    if (name != m_name) {
        m_name = name;
        requestEmit();
    }
}

void TNameObserver::requestEmit()
{
    // Only the request that turns the flag on posts a call. If posting fails the flag is cleared,
    // or no later request could post.
    if (!m_emitRequested.exchange(true) && !postToGuiThread(this, [this] { emitChanges_bridge(this); }))
        m_emitRequested = false;
}

void TNameObserver::emitChanges_bridge(QObject* observer)
{
    if (auto* self = qobject_cast<TNameObserver*>(observer))
        self->emitChanges();
}

void TNameObserver::emitChanges()
{
    // Cleared before the read, so a change during it posts a new call. The reload itself posts one
    // when the name differs; the next round finds it equal and ends.
    if (!m_emitRequested.exchange(false))
        return;
    doReloadValues();
    emitName(m_wordCount <= kShortNameWords, m_name);
}

// The name is a copy, because a receiver may set another or delete the observer.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void TNameObserver::emitName(bool shortName, QString name)
{
    const QPointer alive(this);
    emit nameChange(shortName, name);
    if (alive)
        emit nameChange(name);
}

void TNameObserver::setNameFromParent(bool shortName)
{
    const QPointer editor(qobject_cast<QLineEdit*>(parent()));
    if (editor)
        setName(shortName, editor->text());
    if (editor)
        editor->clearFocus();
}

void TNameObserver::setName(bool bShortName, const QString& text)
{
    if ((bShortName && m_wordCount != kShortNameWords) || text == m_name)
        return;

    const QPointer alive(this);
    // `writeName` reads `m_name`, so it is set first; the local copy keeps the text to signal even
    // if the alert leads to another name.
    const QString name = m_name = text;
    writeName();
    if (alive)
        emitName(bShortName, name);
}

void TNameObserver::writeName()
{
    IMemAPI* const api = readyMemAPI();
    if (!api)
        return;

    // Nobody must see half a name, so the words go in unannounced and one alert stands for them all.
    const MemAPILock lock(api);
    api->MAPI_suspendNotifications(true);
    for (int word = 0; word < std::min(m_wordCount, kLongNameWords); ++word) {
        api->MAPI_setValue(a, wordOffset(word), c, encodeWord(m_name, word), api->MAPI_writeFlags(),
                           IMemAPI::kWriteMode);
    }
    // Lifted before the alert, because `alertProxy` does nothing while notifications are blocked.
    api->MAPI_suspendNotifications(false);

    // The first word's address is enough, since `emitChanges` rereads them all.
    if (MemAPITask* task = api->MAPI_task(); task && api->MAPI_blocked() != S_OK)
        task->alertProxy(a, b, c);
}
