#pragma once

#include "utilities/export.h"

#include <QPoint>
#include <QWidget>

namespace NS_Utilities {

/// Builds a frame that holds a grid of equally sized widgets, which a derived class makes one by one. GUI
/// thread only.
class KVUTILITIES_EXPORT CGridLayout : public QObject {
    Q_OBJECT

public:
    /// The frame lies at `origin` in its parent, and the first widget at `start` in the frame. `horizontal`
    /// fills rows of `perLine` widgets, otherwise columns. `value` is handed to `createWidget`.
    CGridLayout(QWidget* parent, const QPoint& origin, int value, int count, int perLine,
                int horizontalSpacing, int verticalSpacing, bool horizontal, const QPoint& start);

    QObject* qObject() { return this; }

    /// The frame belongs to `parent`, or for null to the layout's own parent.
    QWidget* createGroup(QWidget* parent = nullptr);

signals:
    /// For each result of `createWidget`, null included.
    void widgetCreated(QWidget* widget);

protected:
    QWidget* createGroup(QWidget* parent, const QPoint& origin, int value, int count, int perLine,
                         int horizontalSpacing, int verticalSpacing, bool horizontal, const QPoint& start);

    /// Makes widget `index`, counted from 1, as a child of `frame` at `position`. Null leaves that place to
    /// the next one.
    virtual QWidget* createWidget(QWidget* frame, const QPoint& position, int index, int value) = 0;

private:
    QPoint m_origin;
    int m_value;
    int m_count;
    int m_perLine;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    bool m_horizontal;
    QPoint m_start;
};

} // namespace NS_Utilities
