/*
 * Measures how long new parameter values take to reach the screen through a panel of 300 widgets.
 * `populate` fills the panel, the test memory is applied to it as layer 0, and each timed round
 * changes the value at every widget's address and waits for the window system. Paint counters,
 * attached once the window is up, show what a round costs in repaints.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/dial.h"
#include "widgets/fader.h"
#include "widgets/text_slider.h"

#include <QGuiApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// A multiple of three, since `populate` adds three widgets in each pass and tests the limit only
// between passes.
constexpr short kWidgets = 300;
constexpr int kColumns = 25;
constexpr QSize kCell(32, 56);
constexpr QSize kKnob(30, 30);
constexpr int kKnobFrames = 29;

/// Far enough apart for another frame, position and text.
constexpr int kValues[] = {20, 100};

test::Address addressOf(short index)
{
    return {1, index, 0};
}

template <class Widget>
Widget* addWidget(QWidget& panel, short index, const QSize& size)
{
    auto* widget = new Widget(&panel);
    // Fills the grid row by row: index 27 lands in column 2 of row 1, at x 64 and y 56.
    widget->setGeometry({{index % kColumns * kCell.width(), index / kColumns * kCell.height()}, size});
    widget->setNamedAddress(test::TestMemory::nameOf(addressOf(index)));
    return widget;
}

/// Knobs, faders and text sliders in equal numbers.
void populate(QWidget& panel)
{
    const QPixmap strip = test::colourStrip(kKnob, kKnobFrames);
    const QPixmap thumb = test::colourStrip({16, 20}, 1);
    for (short index = 0; index < kWidgets;) {
        auto* knob = addWidget<CDial>(panel, index++, kKnob);
        knob->setCombinedImage(strip);
        knob->setnSubImages(kKnobFrames);
        knob->setTransparent(true);
        knob->setNumberToolTip(true);

        auto* fader = addWidget<CFader>(panel, index++, {20, kCell.height()});
        fader->setThumbImage(thumb);
        fader->setNumberToolTip(true);

        addWidget<CTextSlider>(panel, index++, {kCell.width(), 14})->setUseTableId(true);
    }
    panel.resize(kColumns * kCell.width(), kWidgets / kColumns * kCell.height());
}

/// From the changes in memory until the X server has the picture. It must fit into a frame of 16 ms.
void changeAndPaint300Widgets(benchmark::State& state)
{
    const auto memory = makeCom<test::TestMemory>();
    QWidget panel;
    populate(panel);
    memory->MAPI_applyLayer(&panel, 0);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return state.SkipWithError("the panel did not appear");

    std::vector<std::unique_ptr<test::PaintCounter>> counters;
    for (QWidget* widget : panel.findChildren<QWidget*>())
        counters.push_back(std::make_unique<test::PaintCounter>(*widget));

    std::size_t round = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The two values alternate, so no round repeats the value of the round before.
        const int value = kValues[round++ % std::size(kValues)];
        for (short index = 0; index < kWidgets; ++index)
            memory->change(addressOf(index), value);
        // Handles Qt's pending events, repaints among them, and waits for the display server, so
        // that this work falls inside the timed round.
        QGuiApplication::sync();
    }

    double paints = 0;
    for (const auto& counter : counters)
        paints += counter->take();
    state.counters["paints"] = {paints, benchmark::Counter::kAvgIterations};
}

// Wall-clock time, because waiting for the display server uses no processor time here.
BENCHMARK(changeAndPaint300Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
