#pragma once

#include "widgets/export.h"

#include <QLabel>
#include <QPointer>

namespace widgets {

/// The yellow label that tells a control's value while the pointer is over it. It is a sibling of the
/// control, so that it can be wider.
class KVWIDGETS_EXPORT ValueTip : public QLabel {
public:
    explicit ValueTip(QWidget& control);

    /// Also fits the label to the text.
    void setTipText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBelow(const QWidget& control);
};

/// A control's hold on its tip, which their common parent may destroy first.
class OptionalValueTip {
public:
    OptionalValueTip() = default;
    Q_DISABLE_COPY_MOVE(OptionalValueTip)
    ~OptionalValueTip() { delete m_tip; }

    bool exists() const { return m_tip; }

    /// Makes or destroys the tip.
    void setWanted(bool wanted, QWidget& control);

    /// Does nothing without a tip.
    void setText(const QString& text);

private:
    QPointer<ValueTip> m_tip;
};

} // namespace widgets

using CDialTip = widgets::ValueTip;
using CFaderTip = widgets::ValueTip;
