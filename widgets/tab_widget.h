#pragma once

#include "widgets/export.h"

#include <QTabWidget>

/// A tab widget whose owner may restyle the tab bar.
class KVWIDGETS_EXPORT CTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CTabWidget(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

    QTabBar* getTabBar() const { return tabBar(); }
};
