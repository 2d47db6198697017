/*
 * Picks one row of a picture strip from a value that memory supplies. A memory change passes
 * through process to setValue, which drops the painted face only if the new value lands on another
 * row. The compare value, the boolean mode and the strip take part in that choice too, so their
 * setters drop the face as well.
 */
#include "widgets/state_display_widget.h"

#include "utilities/threading.h"

#include <QMouseEvent>

StateDisplayWidget::StateDisplayWidget(QWidget* parent, const char* name)
    : QFrame(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
}

StateDisplayWidget::~StateDisplayWidget()
{
    detachFromMemAPI();
}

void StateDisplayWidget::connectMemAPI()
{
    if (registerWithMemAPI())
        process(nullptr, ProcessOperation::MemoryChanged, 0);
}

void StateDisplayWidget::process(const Q_UINT8*, int operation, Q_UINT32)
{
    if (operation == ProcessOperation::MemoryChanged && beginProcess())
        setValue(widgets::valueInMemory(*this));
}

void StateDisplayWidget::setValue(int value)
{
    // Off the GUI thread the test stops before the exchange, so m_value keeps its old value. With
    // 4 rows, going from 3 to 9 stays on row 3 and repaints nothing.
    if (NS_Utilities::mainThreadRunning() && pixmapId(std::exchange(m_value, value)) != pixmapId(value))
        m_face.invalidate();
}

int StateDisplayWidget::pixmapId(int value) const
{
    const int row = m_booleanLogic ? static_cast<int>(value == m_cmpValue) : value;
    // The upper limit is applied last, so that it wins for a strip without rows and gives -1.
    return std::min(std::max(row, 0), m_strip.rows - 1);
}

void StateDisplayWidget::setBooleanLogic(bool boolean)
{
    m_booleanLogic = boolean;
    m_face.invalidate();
}

void StateDisplayWidget::setCmpValue(int value)
{
    m_cmpValue = value;
    m_face.invalidate();
}

void StateDisplayWidget::setCombinedImage(const QPixmap& image)
{
    m_strip.image = image;
    m_face.invalidate();
}

void StateDisplayWidget::setnSubImages(int count)
{
    m_strip.rows = static_cast<std::uint8_t>(count);
    m_face.invalidate();
}

bool StateDisplayWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        m_strip.fit(*this);
    return QFrame::event(event);
}

void StateDisplayWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void StateDisplayWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && std::exchange(m_pressed, false))
        emit clicked(widgets::layerAdjustedPart(*this));
}
