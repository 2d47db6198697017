/*
 * Checks what a saved project brings back: preferences, one stored value, and the windows with
 * their places, stacking and private data. Tests save from one state of the editor and load into
 * another, or build a project by hand with projectWith() to store odd places, bad keys or cut-off
 * data. Loading and showing are separate steps: tests look at the windows after the show() that
 * follows load(), once the add-on has been told that they were reopened.
 */
#include "tests/host/editor_fixture.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QScrollBar>

namespace test {
namespace {

class Project : public EditorFixture {
protected:
    /// Opens three windows and changes what else a project holds.
    void arrange()
    {
        start();
        show();
        bindPorts();
        memory().MAPI_prefs()->PQ_setValue(Preference::DeviceNumber, 5);
        memory().store(EditorMemory::kSavedValue, 99);
        onGuiThread([this] {
            // The tool tip is what savePrivateData() stores, so it shows later whether private
            // data survives.
            open(PanelsAddOn::Notes, {300, 40, 220, 130})->setToolTip("private");
            open(PanelsAddOn::Detail, {50, 200, 400, 300});
            // Opened without a geometry and then moved through its frame, so a save must take the
            // place from the frame as it stands.
            open(PanelsAddOn::Mixer)->parentWidget()->setGeometry(120, 90, 333, 222);
        });
        ASSERT_EQ(openIndexes(), "321");
    }

    /// A project of nothing but windows, the last of them cut short by `missing` bytes.
    static Bytes projectWith(const QStringList& keys, const QRect& geometry, int missing = 0)
    {
        QByteArray state;
        QDataStream stream(&state, QDataStream::WriteOnly);
        NS_Utilities::prepareStream(stream);
        // No preferences and a saved value of 0, in the order in which
        // EditorMemory::MAPI_loadViaStream() reads them. The windows are the layout that follows.
        stream << 0 << 0;
        for (const QString& key : keys)
            stream << QVariant(key) << QVariant(geometry) << QVariant() << QVariant(0U);
        // Cut before framing: the length that `framed` writes ahead of the bytes then matches the
        // shortened state, and the damage lies in the last window instead of in the frame.
        state.chop(missing);
        QByteArray project;
        QDataStream framed(&project, QDataStream::WriteOnly);
        framed << state;
        return {project.begin(), project.end()};
    }

    /// Shows the editor and makes the call while its windows reopen, where a host's call can land too.
    void showAndInterrupt(const std::function<void()>& call)
    {
        m_editor->activate();
        const int before = m_addOn->reopens;
        onGuiThread([&] {
            m_editor->show();
            // Posted during the GUI thread's own turn, the call queues behind what show() has
            // posted but runs before the reopening ends, which the first expectation confirms.
            postToGuiThread([&] {
                EXPECT_EQ(m_addOn->reopens, before);
                call();
            });
        });
        ASSERT_TRUE(waitUntil([&] { return m_addOn->reopens > before; }));
    }

    static QString keyOf(int index)
    {
        return QString::number(index) + ';' + PanelsAddOn::kAddOnId.toString();
    }
};

TEST_F(Project, ComesBackWholeWhenLoadedBeforeInitialiseAndSavedWithoutBeingShown)
{
    arrange();
    const auto before = windows();
    const Bytes project = m_editor->save();
    end();

    create();
    // Loaded before initialise(), so the ports that the project names have to be taken up without
    // a call to bindPorts(), as the send below shows.
    EXPECT_EQ(m_editor->load(project), S_OK);
    m_editor->initialise();
    EXPECT_EQ(memory().value(EditorMemory::kSavedValue), 99);
    EXPECT_EQ(memory().MAPI_prefs()->PQ_value(Preference::DeviceNumber).toInt(), 5);
    EXPECT_TRUE(proxy().sendMIDI(Bytes{0xF0, 0xF7}));
    // No window has been opened yet, so the save must hand on what was loaded for them.
    EXPECT_EQ(m_editor->save(), project);
    m_editor->activate();
    m_editor->deactivate();
    EXPECT_EQ(m_editor->save(), project);

    show();
    EXPECT_EQ(windows(), before);
    EXPECT_EQ(onGuiThread([this] { return find(PanelsAddOn::Notes)->toolTip(); }), "private");
}

TEST_F(Project, TheWindowsReturnInAnotherHostWindowUnlessAProjectIsLoadedMeanwhile)
{
    arrange();
    const auto before = windows();
    const Bytes project = m_editor->save();
    m_editor->deactivate();
    EXPECT_EQ(m_editor->save().size(), project.size()) << "Only the stored active state may differ";
    show();
    EXPECT_EQ(windows(), before);

    m_editor->deactivate();
    // The stored height of 1 comes back as 100 while the width of 200 is kept. This project
    // replaces the three windows that were waiting to return.
    EXPECT_EQ(m_editor->load(projectWith({keyOf(PanelsAddOn::Detail)}, {5, 5, 200, 1})), S_OK);
    show();
    EXPECT_EQ(openIndexes(), "2");
    EXPECT_EQ(onGuiThread([this] { return find(PanelsAddOn::Detail)->size(); }), QSize(200, 100));
    EXPECT_TRUE(proxy().sendMIDI(Bytes{0xF0, 0xF7})) << "A project that names no ports unbinds none";
}

TEST_F(Project, ASaveWhileTheWindowsReopenHoldsThemAll)
{
    arrange();
    m_editor->deactivate();
    // Saved after deactivation, since the stored active state may differ from that of a shown
    // editor.
    const Bytes project = m_editor->save();

    Bytes savedMeanwhile;
    showAndInterrupt([&] { savedMeanwhile = m_editor->save(); });
    EXPECT_EQ(savedMeanwhile, project);
}

TEST_F(Project, OneLoadedWhileWindowsReopenGetsItsWindows)
{
    start();
    ASSERT_EQ(m_editor->load(projectWith({keyOf(PanelsAddOn::Detail)}, {5, 5, 200, 100})), S_OK);
    showAndInterrupt([this] {
        EXPECT_EQ(m_editor->load(projectWith({keyOf(PanelsAddOn::Notes)}, {9, 9, 200, 100})), S_OK);
        m_editor->show();
    });
    // Two reopenings, one for each show(). Detail from the first project stays open and Notes
    // opens above it, hence "23".
    ASSERT_TRUE(waitUntil([this] { return m_addOn->reopens == 2; }));
    EXPECT_EQ(openIndexes(), "23");
}

TEST_F(Project, AWindowStoredAtAnImpossiblePlaceOpensWithinReach)
{
    start();
    ASSERT_EQ(m_editor->load(projectWith({keyOf(PanelsAddOn::Detail)}, {1 << 30, 1 << 30, 200, 100})), S_OK);
    show();
    ASSERT_EQ(openIndexes(), "2");
    EXPECT_TRUE(QRect(0, 0, 996, 716).contains(windows().front().frame)) << windows().front();
}

// The scroll bars reach a place that lies beyond a smaller view; moving the window into it would lose the
// place at the next save.
TEST_F(Project, WindowsKeepTheirPlacesInTheWorkspaceWhereverItWasScrolledAndHoweverSmallTheView)
{
    start();
    show();
    onGuiThread([this] { open(PanelsAddOn::Detail, {600, 300, 300, 200}); });
    const auto before = windows();
    narrow();
    onGuiThread([this] {
        QScrollBar& across = *workspace().horizontalScrollBar();
        across.setValue(across.maximum());
    });
    // Scrolling moves the frames within the view, so differing places prove that the view was
    // scrolled before the save.
    ASSERT_NE(windows(), before);
    const Bytes project = m_editor->save();
    end();

    for (const bool smallerView : {false, true}) {
        start();
        show();
        if (smallerView)
            narrow();
        ASSERT_EQ(m_editor->load(project), S_OK);
        show();
        EXPECT_EQ(windows(), before) << "smaller view: " << smallerView;
        end();
    }
}

// A kept window that was closed is hidden, not gone: a project that names it brings it back where the project
// says, however narrow the view, as it does a new one.
TEST_F(Project, AClosedKeptWindowComesBackAtItsStoredPlaceThroughANarrowerView)
{
    start();
    show();
    onGuiThread([this] { open(PanelsAddOn::Mixer)->parentWidget()->setGeometry(600, 80, 150, 100); });
    const auto before = windows();
    const Bytes project = m_editor->save();
    // The mixer carries KeptWhenClosed, so its frame is merely hidden, and windows() leaves it out
    // until the project brings it back.
    onGuiThread([this] { services().CS_closeWindow(find(PanelsAddOn::Mixer)); });
    narrow();
    ASSERT_EQ(m_editor->load(project), S_OK);
    show();
    EXPECT_EQ(windows(), before);
    end();
}

TEST_F(Project, AWindowStoredLeftOfOrAboveTheWorkspaceComesBackAtItsEdge)
{
    // Only the negative coordinate is raised to 0: (-50, 30) opens at (0, 30), and (30, -40) at
    // (30, 0).
    const struct {
        QPoint stored;
        QPoint opened;
    } cases[] = {{{-50, 30}, {0, 30}}, {{30, -40}, {30, 0}}};
    for (const auto& [stored, opened] : cases) {
        start();
        ASSERT_EQ(m_editor->load(projectWith({keyOf(PanelsAddOn::Detail)}, {stored, QSize(200, 100)})), S_OK);
        show();
        ASSERT_EQ(openIndexes(), "2");
        EXPECT_EQ(windows().front().frame.topLeft(), opened) << windows().front();
        end();
    }
}

TEST_F(Project, AMaximizedWindowComesBackMaximized)
{
    start();
    show();
    onGuiThread([this] { open(PanelsAddOn::Detail)->parentWidget()->showMaximized(); });
    m_editor->deactivate();
    show();
    EXPECT_TRUE(onGuiThread([this] { return find(PanelsAddOn::Detail)->parentWidget()->isMaximized(); }));
}

TEST_F(Project, StoredKeysRunNoCommandAndOpenNothingThatIsNotNamed)
{
    start();
    // New is a command. 0, -1 and 8 lie outside the range 1 to 7 that GetExtensionCount() gives,
    // although GetExtensionInfo() answers for 0 and 8 too. The next three lack the add-on's id.
    // Detail is whole, and Notes loses its last 2 bytes, so "2" remains.
    const QStringList keys = {keyOf(PanelsAddOn::New),   keyOf(0),     keyOf(-1), keyOf(8),
                              "1;" + QUuid().toString(), "1;nonsense", "1",       keyOf(PanelsAddOn::Detail),
                              keyOf(PanelsAddOn::Notes)};
    EXPECT_EQ(m_editor->load(projectWith(keys, {0, 0, 100, 100}, 2)), S_OK);
    show();
    EXPECT_EQ(openIndexes(), "2");
    EXPECT_EQ(m_addOn->commandsRun, 0);
}

TEST_F(Project, PreferencesStartFromTheirDefaultsAndALoadReplacesThemWithWhatItFinds)
{
    start();
    IPrefsQuery& preferences = *memory().MAPI_prefs();
    // Nothing has been set yet: the first three have a default, while TransmitInterval has none
    // and gives an invalid QVariant.
    EXPECT_EQ(preferences.PQ_value(Preference::DeviceNumber), QVariant(0));
    EXPECT_EQ(preferences.PQ_value(3), QVariant(1));
    EXPECT_EQ(preferences.PQ_value(Preference::InputPortId), QVariant(QUuid().toString()));
    EXPECT_FALSE(preferences.PQ_value(Preference::TransmitInterval).isValid());

    const QUuid port = QUuid::createUuid();
    preferences.PQ_setValue(Preference::OutputPortId, port.toString());
    EXPECT_EQ(preferences.PQ_portId(true), port);
    QByteArray saved;
    QByteArray expected;
    QDataStream written(&saved, QDataStream::WriteOnly);
    QDataStream onlyWhatWasSet(&expected, QDataStream::WriteOnly);
    for (QDataStream* stream : {&written, &onlyWhatWasSet})
        NS_Utilities::prepareStream(*stream);
    preferences.PQ_save(written);
    // A count of one, then the key and its value: defaults are not written.
    onlyWhatWasSet << qint32{1} << qint32{Preference::OutputPortId} << QVariant(port.toString());
    EXPECT_EQ(saved, expected);

    // Three pairs announced, two present.
    QByteArray cutShort;
    QDataStream cut(&cutShort, QDataStream::WriteOnly);
    NS_Utilities::prepareStream(cut);
    cut << quint32{3} << qint32{Preference::DeviceNumber} << QVariant(5)
        << qint32{Preference::TransmitInterval} << QVariant(20);
    QDataStream read(cutShort);
    NS_Utilities::prepareStream(read);
    preferences.PQ_load(read);
    // The two pairs that arrived are taken over even though the third is missing.
    EXPECT_EQ(preferences.PQ_value(Preference::DeviceNumber), QVariant(5));
    EXPECT_EQ(preferences.PQ_value(Preference::TransmitInterval), QVariant(20));
    EXPECT_TRUE(preferences.PQ_portId(true).isNull()) << "A load replaces every value that was set";
}

TEST_F(Project, AStreamThatIsCutShortOrTooLargeChangesNothing)
{
    start();
    Bytes cutShort = m_editor->save();
    cutShort.pop_back();
    // Stored after the save, so that a load that got through would replace the 7.
    memory().store(EditorMemory::kSavedValue, 7);
    // {0, 0} is too short for a length, and {1, 0, 0, 1} announces 16777217 bytes that do not
    // follow.
    for (const Bytes& damaged : {cutShort, {0, 0}, {1, 0, 0, 1}})
        EXPECT_NE(m_editor->load(damaged), S_OK);
    EXPECT_EQ(m_editor->as<IPersistStream>()->Load(nullptr), E_FAIL);
    EXPECT_EQ(memory().value(EditorMemory::kSavedValue), 7);
}

TEST_F(Project, OnlyACompleteSaveClearsTheDirtyFlag)
{
    struct FullDisk final : ComObject<IStream> {
        int writesUntilShort = 0;
        HRESULT Read(void*, std::uint32_t, std::uint32_t*) override { return E_FAIL; }
        HRESULT Write(const void*, std::uint32_t size, std::uint32_t* done) override
        {
            // Reports one byte too few while returning S_OK, so the caller must compare counts.
            // With 0 the first write falls short, with 1 the second; the counter then goes
            // negative and later writes are whole.
            setOptional(done, writesUntilShort-- == 0 ? size - 1 : size);
            return S_OK;
        }
    } disk;

    start();
    const auto persist = m_editor->as<IPersistStream>();
    memory().setDirty();
    for (const int write : {0, 1}) {
        disk.writesUntilShort = write;
        // The second argument asks for the flag to be cleared, which must not happen when bytes
        // are missing.
        EXPECT_EQ(persist->Save(&disk, true), E_FAIL);
        EXPECT_EQ(persist->IsDirty(), S_OK);
    }
    m_editor->save();
    EXPECT_EQ(persist->IsDirty(), E_FAIL);
}

} // namespace
} // namespace test
