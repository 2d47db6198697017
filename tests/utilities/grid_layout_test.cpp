/*
 * Lays out small cells in a frame and compares their positions, the frame's geometry and the
 * number of signals. Cells supplies the widgets that createGroup() asks for and can refuse one of
 * them. Each case runs with a gap of 1 by 2 pixels, a first cell at 3, 4 and a frame at 7, 8.
 */
#include "utilities/grid_layout.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

/// Makes cells of 10 by 20 pixels, except for the index that equals the value.
class Cells : public NS_Utilities::CGridLayout {
public:
    using CGridLayout::CGridLayout;

private:
    QWidget* createWidget(QWidget* frame, const QPoint& position, int index, int value) override
    {
        if (index == value)
            return nullptr;
        auto* cell = new QWidget(frame);
        cell->setGeometry({position, QSize(10, 20)});
        return cell;
    }
};

TEST(GridLayout, PlacesTheWidgetsAndEndsTheFrameAtTheLast)
{
    // The next cell in a row starts at 3 + 10 + 1 = 14 and the next row at 4 + 20 + 2 = 26. The
    // frame ends with its cells: five in rows of two reach 14 + 10 = 24 by 48 + 20 = 68. None per
    // line acts like one per line, and a missing value of 0 leaves out no cell.
    const struct {
        const char* name;
        int count, perLine, missing;
        bool horizontal;
        QList<QPoint> positions;
        QSize size;
    } cases[] = {
        {"rows", 5, 2, 0, true, {{3, 4}, {14, 4}, {3, 26}, {14, 26}, {3, 48}}, {24, 68}},
        {"columns", 4, 2, 0, false, {{3, 4}, {3, 26}, {14, 4}, {14, 26}}, {24, 46}},
        {"no full row", 2, 3, 0, true, {{3, 4}, {14, 4}}, {24, 24}},
        {"no full column", 2, 3, 0, false, {{3, 4}, {3, 26}}, {13, 46}},
        {"none per line", 2, 0, 0, true, {{3, 4}, {3, 26}}, {13, 46}},
        {"one missing", 3, 3, 2, true, {{3, 4}, {14, 4}}, {24, 24}},
        {"empty", 0, 2, 0, true, {}, {2, 3}},
    };
    for (const auto& [name, count, perLine, missing, horizontal, positions, size] : cases) {
        QWidget parent;
        Cells cells(&parent, {7, 8}, missing, count, perLine, 1, 2, horizontal, {3, 4});
        const QSignalSpy created(&cells, &Cells::widgetCreated);
        const QWidget* frame = cells.createGroup(nullptr);

        QList<QPoint> placed;
        for (const QWidget* cell : frame->findChildren<QWidget*>())
            placed.append(cell->pos());
        EXPECT_EQ(placed, positions) << name;
        EXPECT_EQ(frame->geometry(), QRect({7, 8}, size)) << name;
        EXPECT_EQ(frame->parent(), &parent) << name;
        // The signal is also sent for the refused cell: three times in "one missing", although
        // only two widgets exist.
        EXPECT_EQ(created.size(), count) << name;
    }
}

} // namespace
