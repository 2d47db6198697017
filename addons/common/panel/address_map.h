#pragma once

#include <map>
#include <tuple>

class QWidget;

/// Finds the control of a panel that is bound to a parameter. Owns no widget.
class AddressMap {
public:
    /// Enters the bound widgets below the panel; of two on one address the first in tree order counts. Text
    /// sliders are left out, so that the address of a value pair leads to its knob.
    void fill(const QWidget& panel);

    void clear() { m_widgets.clear(); }

    /// Null when no control has the address. The arguments are in storage order: block, part, offset.
    QWidget* find(int a, int c, int b) const;

private:
    std::map<std::tuple<int, int, int>, QWidget*> m_widgets;
};
