#pragma once

#include "utilities/export.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace NS_Utilities {

/// Lets the user type a number into a line edit that covers its owner. GUI thread only.
class KVUTILITIES_EXPORT CNumEdit : public QObject {
    Q_OBJECT

public:
    /// The editor and its line edit are children of `owner`.
    explicit CNumEdit(QWidget* owner, const char* name = nullptr);
    ~CNumEdit() override;

    QObject* qObject() { return this; }

    /// Opens the editor with the number that precedes the text's first letter, selected. `format` is a
    /// printf format for one double.
    void doEdit(const QString& text, const char* format);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    /// Closes the editor and gives the focus back to the owner.
    void abortInput();

    /// Proposes the typed number, then closes the editor.
    void acceptInput();

signals:
    void numberProposed(double number);

protected:
    /// Made on first use and then kept; null without an owner.
    QLineEdit* editBox();

private:
    QWidget* owner() const;

    QPointer<QLineEdit> m_box;
};

} // namespace NS_Utilities
