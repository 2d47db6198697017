/*
 * Checks the line editor for names: which characters it takes, when an edit counts as accepted or
 * aborted, and how it trims blanks. An edit starts with the focus and ends with Return, Escape or
 * the loss of focus, and both signals are spied on so that one ending is not reported twice. No
 * parameter is bound.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/name_editor.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace test {
namespace {

using NameEditor = WidgetFixture;

TEST_F(NameEditor, TakesOnlyTheCharactersOfAName)
{
    auto& editor = add<CNameEditor>();
    for (const QChar character : QString(R"(a|"~#é\{ }[,]-9)")) {
        // Built by hand, so that the text does not depend on a keyboard layout.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(&editor, &key);
    }
    // The bar, the tilde, the accented letter and both braces are dropped.
    EXPECT_EQ(editor.text(), R"(a"#\ [,]-9)");
}

TEST_F(NameEditor, EachEditEndsWithOneSignal)
{
    auto& editor = add<CNameEditor>();
    show();
    QSignalSpy accepted(&editor, &CNameEditor::acceptEdit);
    QSignalSpy aborted(&editor, &CNameEditor::abortEdit);

    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(m_panel->hasFocus());
    // Return has already ended the edit and given the focus away, so this Escape has nothing to
    // abort.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(aborted.size(), 0);

    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Escape);
    editor.setFocus();
    m_panel->setFocus();
    // The second acceptance comes from losing the focus; Escape added none.
    EXPECT_EQ(accepted.size(), 2);
    EXPECT_EQ(aborted.size(), 1);
}

TEST_F(NameEditor, ItsContextMenuDoesNotEndTheEdit)
{
    auto& editor = add<CNameEditor>();
    show();
    QSignalSpy accepted(&editor, &CNameEditor::acceptEdit);
    editor.setFocus();
    QContextMenuEvent request(QContextMenuEvent::Mouse, {2, 2}, editor.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&editor, &request);
    // The menu takes the focus while it is open, which must not be mistaken for the end of the
    // edit.
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    menu->close();
    EXPECT_EQ(accepted.size(), 0);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(accepted.size(), 1);
}

TEST_F(NameEditor, TrimsAsItsModeSays)
{
    const struct {
        CNameEditor::TrancateMode mode;
        const char* words;
        const char* blanks;
    } cases[] = {
        {CNameEditor::TrancateNone, "  a b  ", "   "},
        {CNameEditor::TrancateLeading, "a b  ", "   "},
        {CNameEditor::TrancateTrailing, "  a b", "   "},
        {CNameEditor::TrancateBoth, "a b", ""},
    };
    auto& editor = add<CNameEditor>();
    for (const auto& [mode, words, blanks] : cases) {
        // The mode has to be set first, because setText() is what trims.
        editor.setProperty("trancateMode", int{mode});
        editor.setText("  a b  ");
        EXPECT_EQ(editor.text(), words);
        editor.setText("   ");
        // Only TrancateBoth empties a text of nothing but blanks; the one-sided modes leave it
        // whole.
        EXPECT_EQ(editor.text(), blanks);
    }
}

} // namespace
} // namespace test
