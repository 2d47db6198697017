#pragma once

#include <QListWidget>

#include <optional>
#include <vector>

/// The list of the selection dialogs. Each row carries the value that it stands for, and Return goes on to
/// the dialog.
class VListBox : public QListWidget {
    Q_OBJECT

public:
    struct Row {
        QString text;
        int value = 0;
    };

    using QListWidget::QListWidget;

    /// Replaces the rows and highlights the one of that value, or else the first. Emits nothing.
    void setRows(const std::vector<Row>& rows, int highlighted);

    std::optional<int> highlightedValue() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
