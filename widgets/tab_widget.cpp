/*
 * Adds the given window flags to those already set.
 */
#include "widgets/tab_widget.h"

CTabWidget::CTabWidget(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QTabWidget(parent)
{
    setObjectName(name);
    setWindowFlags(windowFlags() | flags);
}
