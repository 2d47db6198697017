#pragma once

// For the GUI thread.

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

namespace test {

/// Throws when there is none.
template <class Widget = QWidget>
Widget& child(const QObject& parent, const char* name)
{
    auto* const found = parent.findChild<Widget*>(name);
    if (!found)
        throw std::runtime_error(std::string("no widget named ") + name);
    return *found;
}

inline void click(const QObject& parent, const char* name)
{
    auto& button = child<QAbstractButton>(parent, name);
    EXPECT_TRUE(button.isVisible() && button.isEnabled()) << name;
    button.click();
}

/// Picks a row of a combo box as the user would.
inline void pick(const QObject& parent, const char* name, const QString& text)
{
    auto& box = child<QComboBox>(parent, name);
    const int row = box.findText(text);
    ASSERT_GE(row, 0) << qPrintable(text);
    box.setCurrentIndex(row);
    emit box.activated(row);
}

inline QString picked(const QObject& parent, const char* name)
{
    return child<QComboBox>(parent, name).currentText();
}

} // namespace test
