/*
 * Tests the observer that ties a line edit to a name stored as four-character words, four of them
 * for a long name and one for a short one. Text accepted in the editor is written to the memory,
 * and changes in the memory come back through queued events as nameChange signals and new text.
 * The tests therefore call deliverEvents before they look at the text.
 */
#include "memapi/name_observer.h"
#include "memapi/simple_notifier.h"
#include "tests/support/printers.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <thread>

namespace {

using test::Address;
using test::TestMemory;
using testing::ElementsAre;
using testing::IsEmpty;
using Write = TestMemory::Write;

// Word 0 is {1, 0x10, 2} and word 3 is {1, 0x13, 2}; together they hold 16 characters.
constexpr Address word(int index)
{
    return {1, static_cast<short>(0x10 + index), 2};
}

// Adds the two signals for ending an edit that a plain QLineEdit lacks.
class NameEditor : public QLineEdit {
    Q_OBJECT

signals:
    void acceptEdit();
    void abortEdit();
};

class NameObserver : public testing::Test {
protected:
    // The observer is reached through its editor when the layer is applied. Events are delivered
    // here so that the editor shows the memory before the test goes on.
    TNameObserver* bind(NameEditor& editor, bool longName)
    {
        auto* observer = TNameObserver::CreateAndConnect(&editor, TestMemory::nameOf(word(0)), longName);
        m_memory->MAPI_applyLayer(&editor, 0);
        test::deliverEvents();
        return observer;
    }

    ComPtr<TestMemory> m_memory = makeCom<TestMemory>();
    NameEditor m_editor;
};

TEST_F(NameObserver, ALongNameIsWrittenPaddedAndAnnouncedOnce)
{
    NameEditor second;
    bind(m_editor, true);
    bind(second, true);

    // Notes what the last word holds whenever one of the four spies is told, to show that nobody
    // hears of a half-written name.
    std::vector<int> lastWordAtEachAlert;
    for (int index = 0; index < 4; ++index) {
        auto* spy =
            CSimpleNotifier::Create(*m_memory, &second, TestMemory::nameOf(word(index)), 0, SLOT(update()));
        spy->setAlwaysUpdate(true);
        QObject::connect(spy, &CSimpleNotifier::valueChanged,
                         [&] { lastWordAtEachAlert.push_back(m_memory->value(word(3))); });
    }

    m_editor.setText("Piano");
    // Return and acceptEdit both end the same edit, but the name is written just once.
    emit m_editor.returnPressed();
    emit m_editor.acceptEdit();
    // "Pian" is 0x5069616E, and "o" with three spaces is 0x6F202020; the other two words are
    // spaces.
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{word(0), 0x5069616E}, Write{word(1), 0x6F202020},
                                                Write{word(2), 0x20202020}, Write{word(3), 0x20202020}));
    EXPECT_THAT(lastWordAtEachAlert, ElementsAre(0x20202020));

    test::deliverEvents();
    EXPECT_EQ(second.text(), "Piano           ");
}

TEST_F(NameObserver, ShowsTheMemoryAfterAChangeOrAnAbortedEdit)
{
    m_memory->store(word(0), 0x61626364);
    // A zero byte ends its own word, not the name: this word adds "e" and drops "fg", and a later
    // 0xFC in word 3 still adds "ü", giving "abcdeü".
    m_memory->store(word(1), 0x65006667);
    const TNameObserver* observer = bind(m_editor, true);
    EXPECT_EQ(m_editor.text(), "abcde");

    const QSignalSpy told(observer, SIGNAL(nameChange(bool, QString)));
    for (int repeat = 0; repeat < 100; ++repeat)
        m_memory->changeThroughTask(word(3), static_cast<int>(0xFC000000));
    ASSERT_TRUE(m_memory->waitForTask());
    test::deliverEvents();
    test::deliverEvents();
    EXPECT_THAT(told, testing::Each(QVariantList{false, "abcdeü"}));
    // A hundred changes collapse into two announcements, both with the final text.
    EXPECT_EQ(told.size(), 2);

    m_editor.setText("typed");
    emit m_editor.abortEdit();
    test::deliverEvents();
    EXPECT_EQ(m_editor.text(), "abcdeü");
    EXPECT_THAT(m_memory->writes(), IsEmpty());
}

TEST_F(NameObserver, WritesNothingOutsideItsOwnParameters)
{
    TNameObserver incomplete(nullptr, {}, 0, 16);
    m_memory->MAPI_applyLayer(&incomplete, 0);
    incomplete.setLongName("Nowhere");
    EXPECT_EQ(incomplete.getName(), "Nowhere");

    NameEditor longEditor;
    bind(longEditor, true)->setShortName("Bass");
    bind(m_editor, false)->setLongName("ü♪ganist");
    // The long observer ignores a short name, so "Bass" is missing. The short one writes a single
    // word of four characters: "ü" is 0xFC, the note has no Latin-1 code and becomes 0, then "g"
    // and "a".
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{word(0), static_cast<int>(0xFC006761)}));
}

TEST_F(NameObserver, ForgetsAllWordsOfItsOldLayer)
{
    TNameObserver observer(nullptr, TestMemory::layeredNameOf(word(0).a, word(0).b), 0, 16);
    m_memory->MAPI_applyLayer(&observer, word(0).c);
    m_memory->MAPI_applyLayer(&observer, 0);
    // Clears what the two bindings may have queued, so that the spy sees only the changes below.
    test::deliverEvents();

    const QSignalSpy told(&observer, SIGNAL(nameChange(QString)));
    for (int index = 0; index < 4; ++index)
        m_memory->change(word(index), 1);
    test::deliverEvents();
    EXPECT_THAT(told, IsEmpty());
}

TEST_F(NameObserver, CanBeDeletedDuringAStreamOfChanges)
{
    // The jthread is asked to stop and joined at the end of the test, before the fixture's memory
    // goes.
    const std::jthread instrument([&](const std::stop_token& stop) {
        for (int value = 0; !stop.stop_requested(); ++value) {
            m_memory->changeThroughTask(word(3), ('a' + value % 26) << 24);
            EXPECT_TRUE(m_memory->waitForTask());
        }
    });
    for (int round = 0; round < 50; ++round) {
        const std::unique_ptr<TNameObserver> observer(bind(m_editor, true));
        const QString first = observer->getName();
        // Waiting for a different name makes sure that changes are arriving when the observer is
        // deleted.
        ASSERT_TRUE(test::waitUntil([&] { return observer->getName() != first; }));
        observer->reloadValues();
    }
}

} // namespace

#include "name_observer_test.moc"
