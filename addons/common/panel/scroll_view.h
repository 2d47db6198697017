#pragma once

#include <QScrollArea>

#include <optional>

/// The window of a panel: exactly as large as the panel, without frame or scroll bars. It keeps the Tab key
/// inside the panel. Closing hides it.
class PanelScrollView : public QScrollArea {
public:
    /// Takes the panel over, and the panel's maximum size for good.
    PanelScrollView(QWidget* panel, const QString& caption);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isTabStop(const QWidget& candidate) const;

    std::optional<int> m_firstTop; ///< The vertical position at the first focus.
    int m_lastTop = 0;             ///< That at the last change of the maximum height.
};

/// The window of the add-on `T`.
template <class T>
class TKestraScrollView final : public PanelScrollView {
public:
    using PanelScrollView::PanelScrollView;
};
