#pragma once

#include "include/editor_extensions.h"
#include "tests/support/printers.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <QWidget>

#include <gmock/gmock.h>

#include <memory>

namespace test {

/// An editor window that does nothing but hold widgets.
class Panel : public QWidget, public IEditorExtensions {
public:
    HRESULT savePrivateData(QVariant*) override { return E_NOTIMPL; }
    HRESULT loadPrivateData(const QVariant*) override { return E_NOTIMPL; }
    HRESULT EX_setMemAPI(IMemAPI*) override { return E_NOTIMPL; }
    HRESULT EX_execute() override { return E_NOTIMPL; }
    HRESULT EX_owner(IGenericEditorPluginInterface**) override { return E_NOTIMPL; }
};

/// A panel and a memory. Add widgets, set them up, then `bind`.
class WidgetFixture : public testing::Test {
protected:
    static constexpr Address kAddress{1, 2, 3};
    static constexpr QColor kPanelColour{10, 20, 30};

    explicit WidgetFixture(ComPtr<TestMemory> memory = makeCom<TestMemory>());

    /// A child of the panel, named for the address if it is a bound widget.
    template <class Widget>
    Widget& add(const QRect& geometry = {10, 10, 40, 40}, Address address = kAddress)
    {
        auto* widget = new Widget(m_panel.get());
        widget->setGeometry(geometry);
        if constexpr (requires { widget->setNamedAddress(QString()); })
            widget->setNamedAddress(TestMemory::nameOf(address));
        return *widget;
    }

    /// Shows the panel as the active window, with the focus on the panel itself.
    void show();

    /// Applies the layer to the panel and shows it.
    void bind(int layer = 0);

    /// The values written since the last call.
    std::vector<int> takeWrites();

    ComPtr<TestMemory> m_memory;
    std::unique_ptr<Panel> m_panel = std::make_unique<Panel>();
};

// Pictures

/// Every frame of a `colourStrip` has a plain colour of its own.
QColor frameColour(int row, int column = 0);
QPixmap colourStrip(const QSize& frame, int rows, int columns = 1);

/// What the widget's window shows at a point of the widget.
QColor colourAt(QWidget& widget, const QPoint& point);

/// The row of a `colourStrip` that shows at the point, by default the centre; -1 for any other colour.
int rowShown(QWidget& widget, std::optional<QPoint> point = {});

/// Counts a widget's paint events.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget);

    /// The count since the last call, after the waiting events.
    int take();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_count = 0;
};

// Input. It enters at the widget's window, as the user's does; points are the widget's.

void press(QWidget& widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void moveTo(QWidget& widget, const QPoint& point);
void release(QWidget& widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget& widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget& widget, const QPoint& point, Qt::KeyboardModifiers modifiers = {});

/// Presses at the first point, moves through the others and releases at the last.
void drag(QWidget& widget, const std::vector<QPoint>& path, Qt::KeyboardModifiers modifiers = {});

inline constexpr int kNotch = 120;

/// Whether the widget accepted the event.
bool turnWheel(QWidget& widget, int delta, std::optional<QPoint> point = {});

} // namespace test
