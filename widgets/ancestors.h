#pragma once

#include <QWidget>

namespace widgets {

/// The first of `widget` and its ancestors that also is a `Role`, or null.
template <class Role>
QWidget* nearestWith(QWidget* widget)
{
    while (widget && !dynamic_cast<Role*>(widget))
        widget = widget->parentWidget();
    return widget;
}

} // namespace widgets
