/*
 * Places widgets line after line in a frame, calculating as if for rows and swapping x and y for
 * columns. The actual size of a widget sets the position of the next, and the frame is sized to
 * fit at the end.
 */
#include "utilities/grid_layout.h"

#include <QFrame>

#include <algorithm>
#include <optional>

namespace NS_Utilities {

CGridLayout::CGridLayout(QWidget* parent, const QPoint& origin, int value, int count, int perLine,
                         int horizontalSpacing, int verticalSpacing, bool horizontal, const QPoint& start)
    : QObject(parent)
    , m_origin(origin)
    , m_value(value)
    , m_count(count)
    , m_perLine(perLine)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
    , m_horizontal(horizontal)
    , m_start(start)
{}

QWidget* CGridLayout::createGroup(QWidget* parent)
{
    // The argument hides the inherited parent method, hence the qualified call.
    return createGroup(parent ? parent : qobject_cast<QWidget*>(QObject::parent()), m_origin, m_value,
                       m_count, m_perLine, m_horizontalSpacing, m_verticalSpacing, m_horizontal, m_start);
}

QWidget* CGridLayout::createGroup(QWidget* parent, const QPoint& origin, int value, int count, int perLine,
                                  int horizontalSpacing, int verticalSpacing, bool horizontal,
                                  const QPoint& start)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    frame->setLineWidth(0);

    // Below, x runs along a line and y across the lines; `oriented` converts in both directions.
    const auto oriented = [horizontal](auto pair) { return horizontal ? pair : pair.transposed(); };
    const QPoint first = oriented(start);
    const QSize gap = oriented(QSize(horizontalSpacing, verticalSpacing));

    QPoint next = first;
    QRect last(first, QSize(-1, -1));
    std::optional<int> lineEnd;
    for (int index = 1; index <= count; ++index) {
        QWidget* widget = createWidget(frame, oriented(next), index, value);
        emit widgetCreated(widget);
        if (!widget)
            continue;

        // The size is read right after the signal, so a widget must have its final size by then.
        last = {next, oriented(widget->size())};
        // A line length below 1 counts as 1, which also avoids a division by zero.
        if (index % std::max(perLine, 1) != 0) {
            next.rx() += last.width() + gap.width();
            continue;
        }
        if (!lineEnd)
            lineEnd = last.x() + last.width();
        // After the last widget, y must stay on its line, because the height is added below. Four
        // widgets of height 20 in rows of two, with a gap of 5 and a start at 0, put the second
        // row at 25 and make the frame 45 high.
        if (index < count)
            next = {first.x(), next.y() + last.height() + gap.height()};
    }

    // If no line was filled, the right edge of the last widget gives the width.
    const QSize size(lineEnd.value_or(last.x() + last.width()), next.y() + last.height());
    frame->setGeometry({origin, oriented(size)});
    return frame;
}

} // namespace NS_Utilities
