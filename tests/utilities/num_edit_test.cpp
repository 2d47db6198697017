/*
 * Checks the small box in which a number is edited on top of another widget. open() starts an edit
 * and returns the line edit that appears in the owner, and each number the editor proposes is
 * collected in m_proposed. Return has to propose a number, and losing the focus must not.
 */
#include "tests/support/printers.h"
#include "tests/support/wait.h"
#include "utilities/num_edit.h"

#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace {

class NumEdit : public testing::Test {
protected:
    void SetUp() override
    {
        // German writes a decimal comma, so the expected points show that the box does not follow
        // the locale.
        QLocale::setDefault(QLocale::German);
        m_owner->setGeometry(0, 0, 60, 20);
        m_neighbour->setGeometry(0, 30, 60, 20);
        m_window.show();
        m_window.activateWindow();
        // Only an active window can give its widgets the focus, which the tests below rely on.
        ASSERT_TRUE(test::waitUntil([this] { return m_window.isActiveWindow(); }));
        QObject::connect(m_editor, &NS_Utilities::CNumEdit::numberProposed,
                         [this](double number) { m_proposed.push_back(number); });
    }

    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QLineEdit* open(const QString& text)
    {
        m_editor->doEdit(text, "%.1f");
        return m_owner->findChild<QLineEdit*>();
    }

    QWidget m_window;
    // The window owns the widgets through their parents, so deleting the owner also deletes the
    // editor.
    QWidget* m_owner = new QWidget(&m_window);
    QWidget* m_neighbour = new QLineEdit(&m_window);
    NS_Utilities::CNumEdit* m_editor = new NS_Utilities::CNumEdit(m_owner);
    std::vector<double> m_proposed;
};

TEST_F(NumEdit, OpensWithTheLeadingNumberSelected)
{
    const std::pair<QString, QString> cases[] = {
        {"12.5 dB", "12.5"}, {"+3", "3.0"}, {"L63", "0.0"}, {"7 €x", "7 €"}, {"-1234.5", "-1234"}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(open(text)->selectedText(), shown);
    // Each call used the same line edit again instead of adding another.
    EXPECT_EQ(m_owner->findChildren<QLineEdit*>().size(), 1);
}

TEST_F(NumEdit, ReturnProposesOnceAndGivesTheFocusBack)
{
    QLineEdit* box = open("12.5 dB");
    ASSERT_TRUE(box->hasFocus());
    // Letters and a second decimal separator are not accepted, so these keys amount to -3.25.
    QTest::keyClicks(box, "-3,.x25");
    QTest::keyClick(box, Qt::Key_Return);

    // Hiding the box also takes its focus away, which must not lead to a second proposal.
    EXPECT_THAT(m_proposed, testing::ElementsAre(-3.25));
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(m_owner->hasFocus());
}

TEST_F(NumEdit, LosingTheFocusProposesNothing)
{
    const QLineEdit* box = open("12.5 dB");
    m_neighbour->setFocus();
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(m_owner->hasFocus());

    open("1");
    // The edit is still open here, and its end together with the owner must not propose the 1.
    delete m_owner;
    EXPECT_THAT(m_proposed, testing::IsEmpty());
}

} // namespace
