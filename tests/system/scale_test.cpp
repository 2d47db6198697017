#include "tests/support/printers.h"
#include "tests/support/private_display.h"
#include "tests/system/desk.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using test::Desk;

/// For the hosts that start while it lives.
class QtScaleFactor {
public:
    explicit QtScaleFactor(int factor) { setenv(kVariable, std::to_string(factor).c_str(), 1); }
    QtScaleFactor(const QtScaleFactor&) = delete;
    QtScaleFactor& operator=(const QtScaleFactor&) = delete;
    ~QtScaleFactor() { unsetenv(kVariable); }

private:
    static constexpr const char* kVariable = "QT_SCALE_FACTOR";
};

// Without a window manager, which would fit a window that is larger than the screen into it.
TEST(ScaleFactor, MakesTheHostsWindowAsManyTimesLarger)
{
    const test::Screen screen;
    const auto windowAt = [&](int factor) {
        const QtScaleFactor scale(factor);
        test::StagedHost host;
        EXPECT_TRUE(host.start());
        const auto window = screen.window(Desk::kHostTitle);
        EXPECT_EQ(host.quit(), 0);
        return window.value_or(QRect()).size();
    };
    const QSize plain = windowAt(1);
    EXPECT_EQ(plain, QSize(996, 716));
    EXPECT_EQ(windowAt(2), plain * 2);
}

// The window is kept in the editor's pixels, so that it holds as much of the editor at another scale. On a
// screen that has room for it at twice the scale, with its frame.
TEST(ScaleFactor, TheWindowHoldsAsMuchOfTheEditorWhenTheScaleChanges)
{
    const test::LargerDisplay display({2800, 2000});
    Desk desk;
    const auto startAt = [&](int factor) {
        const QtScaleFactor scale(factor);
        desk.start();
        desk.declinePresets();
    };
    QSize seen;
    const auto sizeComesTo = [&](QSize size) {
        return test::waitUntil([&] {
            seen = desk.screen().window(Desk::kHostTitle).value_or(QRect()).size();
            return seen == size;
        });
    };

    startAt(1);
    desk.screen().resizeWindow(Desk::kHostTitle, {1300, 900});
    ASSERT_TRUE(sizeComesTo({1300, 900})) << testing::PrintToString(seen);
    ASSERT_EQ(desk.host().quit(), 0);

    startAt(2);
    EXPECT_TRUE(sizeComesTo({2600, 1800})) << testing::PrintToString(seen);
    ASSERT_EQ(desk.host().quit(), 0);

    startAt(1);
    EXPECT_TRUE(sizeComesTo({1300, 900})) << testing::PrintToString(seen);
}

// The opening of a pipe waits for a writer, and one in place of a file of sharp pictures held up the GUI
// thread as it made the mixer: the host said that it was ready, and then neither answered nor ended.
TEST(ScaleFactor, APipeInPlaceOfTheSharpPicturesHoldsUpNeitherTheEditorNorTheEnd)
{
    const QtScaleFactor scale(2);
    test::StagedHost host;
    for (const auto& file : std::filesystem::directory_iterator(host.stage() / "images")) {
        std::filesystem::remove(file.path());
        ASSERT_EQ(mkfifo(file.path().c_str(), S_IRUSR | S_IWUSR), 0);
    }
    ASSERT_TRUE(host.start());
    // The project comes from the editor's GUI thread.
    EXPECT_EQ(host.ask("save"), "ok");
    host.process().signal(SIGTERM);
    EXPECT_EQ(host.process().waitForExit(), 0);
}

constexpr int kParts = 16;
// In Qt's pixels, measured at scale 1 in the Fusion style.
/// The mixer's window with its frame.
constexpr QSize kMixer{849, 539};
/// The workspace's scroll bars.
constexpr int kScrollBarWidth = 14;

/// On this screen the host's window cannot hold the whole mixer at twice the scale.
class ScaledMixer : public testing::Test, protected Desk {
protected:
    static constexpr int kScale = 2;

    void SetUp() override
    {
        start();
        declinePresets();
        ASSERT_LT(inside().width(), kMixer.width());
        ASSERT_LT(inside().height(), kMixer.height());
    }

    /// Of the host's window, in Qt's pixels.
    QSize inside() const { return screen().window(kHostTitle).value().size() / kScale; }

    void scrollToTheEnd(bool right) const
    {
        const QPoint bar(inside().width() / 2, inside().height() - kScrollBarWidth / 2);
        const QPoint place = onScreen(bar * kScale);
        test::xdotool("mousemove " + std::to_string(place.x()) + ' ' + std::to_string(place.y())
                      + " click --repeat 30 --delay 10 " + (right ? "5" : "4"));
    }

    /// Turns up the treble of the part at the knob, which is in Qt's pixels.
    void turnUpTreble(int part, QPoint knob)
    {
        std::array<char, sizeof "37 0F 38"> address{};
        std::snprintf(address.data(), address.size(), "37 %02X 38", part - 1);
        const auto treble = [&] { return host().ask("instrument get " + std::string(address.data())); };
        const std::string flat = treble();
        drag((knob + QPoint(0, -6)) * kScale, (knob + QPoint(40, 0)) * kScale);
        await("more treble in part " + std::to_string(part), [&] { return treble() > flat; });
    }

private:
    const QtScaleFactor m_scale{kScale};
};

TEST_F(ScaledMixer, OpensInTheCornerOfTheWorkspaceAndTheScrollBarsBringEachEndIntoView)
{
    turnUpTreble(1, mixerHighKnob(1));

    scrollToTheEnd(true);
    // Scrolled to the end, the mixer's right edge meets the vertical scroll bar.
    const int shiftedLeft = kMixer.width() - (inside().width() - kScrollBarWidth);
    turnUpTreble(kParts, mixerHighKnob(kParts) - QPoint(shiftedLeft, 0));

    scrollToTheEnd(false);
    turnUpTreble(1, mixerHighKnob(1));
}

} // namespace
