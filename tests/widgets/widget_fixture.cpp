/*
 * Carries out the fixture: the panel is shown and activated, input is sent to its window, and
 * pictures are read back by grabbing it. Mouse input needs the native window, so show or bind
 * comes first. The colours of a strip tie drawing to checking, as frameColour both paints a frame
 * and recognizes it.
 */
#include "tests/widgets/widget_fixture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <span>

namespace test {
namespace {

constexpr QRect kPanelGeometry(100, 100, 400, 300);
// Keeps the search within valid colours: row 63 gives (66, 60, 189).
constexpr int kMostRows = 64;

void sendMouse(QTest::MouseAction action, QWidget& widget, const QPoint& point, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = {})
{
    // Sent to the window at the mapped point, so Qt itself finds the widget under it.
    QWidget* window = widget.window();
    QTest::mouseEvent(action, window->windowHandle(), button, modifiers, widget.mapTo(window, point));
}

} // namespace

WidgetFixture::WidgetFixture(ComPtr<TestMemory> memory)
    : m_memory(std::move(memory))
{
    QPalette colours;
    colours.setColor(QPalette::Window, kPanelColour);
    colours.setColor(QPalette::WindowText, Qt::white);
    m_panel->setPalette(colours);
    m_panel->setGeometry(kPanelGeometry);
}

void WidgetFixture::show()
{
    // Focus on the panel keeps a child from taking it at activation, which could already act on a
    // widget. A failed ASSERT below leaves only this method.
    m_panel->setFocus();
    m_panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get(), std::chrono::milliseconds(kDeadline).count()));
    m_panel->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return m_panel->hasFocus(); }));
    deliverEvents();
}

void WidgetFixture::bind(int layer)
{
    // Applied before the panel is shown, so the first paint already has the bound values.
    m_memory->MAPI_applyLayer(m_panel.get(), layer);
    show();
}

std::vector<int> WidgetFixture::takeWrites()
{
    std::vector<int> values;
    for (const TestMemory::Write& write : m_memory->writes())
        values.push_back(write.value);
    m_memory->clearWrites();
    return values;
}

QColor frameColour(int row, int column)
{
    // Row 2 is (249, 60, 6). Red and blue always add up to 255, which the panel's colour does not,
    // so the background is not taken for a frame. Green stays in range up to column 4.
    return {255 - 3 * row, 60 + 40 * column, 3 * row};
}

QPixmap colourStrip(const QSize& frame, int rows, int columns)
{
    QPixmap strip(frame.width() * columns, frame.height() * rows);
    QPainter painter(&strip);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.fillRect(QRect({column * frame.width(), row * frame.height()}, frame),
                             frameColour(row, column));
    }
    return strip;
}

QColor colourAt(QWidget& widget, const QPoint& point)
{
    // The whole window is grabbed, so whatever shows through a transparent widget counts too.
    return widget.window()->grab().toImage().pixelColor(widget.mapTo(widget.window(), point));
}

int rowShown(QWidget& widget, std::optional<QPoint> point)
{
    const QColor shown = colourAt(widget, point.value_or(widget.rect().center()));
    for (int row = 0; row < kMostRows; ++row) {
        if (shown == frameColour(row))
            return row;
    }
    return -1;
}

PaintCounter::PaintCounter(QWidget& widget)
{
    // Paints that are already waiting must not be counted.
    deliverEvents();
    widget.installEventFilter(this);
}

int PaintCounter::take()
{
    deliverEvents();
    return std::exchange(m_count, 0);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    // The comparison adds 1 for a paint event, and false lets the event go on to the widget.
    m_count += event->type() == QEvent::Paint;
    return false;
}

void press(QWidget& widget, const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    sendMouse(QTest::MousePress, widget, point, button, modifiers);
}

void moveTo(QWidget& widget, const QPoint& point)
{
    sendMouse(QTest::MouseMove, widget, point, Qt::NoButton);
}

void release(QWidget& widget, const QPoint& point, Qt::MouseButton button)
{
    sendMouse(QTest::MouseRelease, widget, point, button);
}

void click(QWidget& widget, const QPoint& point, Qt::MouseButton button)
{
    sendMouse(QTest::MouseClick, widget, point, button);
}

void doubleClick(QWidget& widget, const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    sendMouse(QTest::MouseDClick, widget, point, Qt::LeftButton, modifiers);
}

void drag(QWidget& widget, const std::vector<QPoint>& path, Qt::KeyboardModifiers modifiers)
{
    // The path needs at least one point. The modifiers go with the press only; moves and the
    // release carry none.
    press(widget, path.front(), Qt::LeftButton, modifiers);
    for (const QPoint& point : std::span(path).subspan(1))
        moveTo(widget, point);
    release(widget, path.back());
}

bool turnWheel(QWidget& widget, int delta, std::optional<QPoint> point)
{
    const QPoint at = point.value_or(widget.rect().center());
    QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // This event goes straight to the widget and not through its window.
    return QApplication::sendEvent(&widget, &event) && event.isAccepted();
}

} // namespace test
