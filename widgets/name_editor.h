#pragma once

#include "widgets/export.h"

#include <QLineEdit>

/// A line editor for names, which takes only the characters that a name may hold. An edit begins with the
/// focus and ends with exactly one of the two signals.
class KVWIDGETS_EXPORT CNameEditor : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(TrancateMode trancateMode READ trancateMode WRITE setTrancateMode)

public:
    /// Where `setText` removes white space. Only `TrancateBoth` empties a text that has nothing else.
    enum TrancateMode : int { TrancateNone, TrancateLeading, TrancateTrailing, TrancateBoth };
    Q_ENUM(TrancateMode)

    explicit CNameEditor(QWidget* parent = nullptr, const char* name = nullptr);

    TrancateMode trancateMode() const { return m_trancateMode; }

public slots:
    /// Both signal even when no edit is running.
    void forceAbort();
    void finishEditing();

    void setText(const QString& text);
    void setTrancateMode(TrancateMode mode) { m_trancateMode = mode; }

signals:
    /// Follows Escape.
    void abortEdit();

    /// Follows Return, Enter and the loss of the focus.
    void acceptEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TrancateMode m_trancateMode = TrancateNone;
    bool m_editing = false;
};
