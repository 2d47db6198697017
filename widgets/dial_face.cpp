/*
 * Turns the value into a row of the strip and keeps the picture of that row in the face.
 * followValue() renews it only when the row changes; updateErasePixmap() then takes a plain frame
 * from the pixmap cache or puts it there, and painting copies the result to the widget. A new
 * image, or a new count of rows or columns, marks the face stale and cuts the mask anew.
 */
#include "widgets/cache_server.h"
#include "widgets/dial.h"
#include "widgets/focus.h"
#include "widgets/saturate.h"
#include "widgets/smooth_pictures.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmapCache>

namespace {

constexpr QSize kSizeWithoutImage(40, 30);
constexpr int kCategoryCountMask = 0b111;

/// The marks of an attenuator's scale.
constexpr int kKneeLevel = -300;
constexpr int kKneeFrame = 15;
constexpr int kUnityFrame = 24;
constexpr int kLastFrame = 30;
// The knee's distance from a minimum of -960, which the frames above the knee therefore presume.
constexpr int kKneeAboveFloor = 660;
constexpr int kLevelsPerFrame = 30;

/// The pixels that belong to the knob: all that are not transparent, or not of the corners' colour.
QBitmap outlineOf(const QPixmap& frame)
{
    if (!frame.hasAlphaChannel())
        return frame.createHeuristicMask();
    // Premultiplying turns each fully transparent pixel into 0, whatever colour it held, so one
    // comparison finds them all.
    const QImage image = frame.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QBitmap::fromImage(image.createMaskFromColor(qRgba(0, 0, 0, 0), Qt::MaskInColor));
}

} // namespace

int CDial::currentIndex() const
{
    const int valueFrames = m_strip.rows - (m_disabledRow >= 0 ? 1 : 0);
    if (valueFrames < 1)
        return 0;

    int index = 0;
    if (span() > 0) {
        // With 0 to 128 on 32 frames, a frame covers 4 values: 64 gives row 16, and 128 gives 32,
        // which the clamp brings back to 31.
        const float valuesPerFrame = static_cast<float>(span()) / static_cast<float>(valueFrames);
        const float position = static_cast<float>(std::int64_t{value()} - minimum()) / valuesPerFrame;
        index = std::clamp(widgets::saturate(position), 0, valueFrames - 1);
        if (m_inverted)
            index = valueFrames - 1 - index;
    }
    // If row 0 is the disabled one, the frames for values start at row 1, and 16 becomes 17.
    return m_disabledRow == 0 ? index + 1 : index;
}

int CDial::getAttKnobIndex(int value) const
{
    const double aboveFloor = static_cast<double>(value) - minimum();
    if (value < kKneeLevel) {
        // From a minimum of -960, the 660 levels below the knee fill 16 frames of 41.25 each, so
        // -630 gives frame 8. A minimum at or above the knee gives frame 0 and no division.
        const double levelsPerFrame = (static_cast<double>(kKneeLevel) - minimum()) / (kKneeFrame + 1);
        return levelsPerFrame > 0 ? widgets::saturate(aboveFloor / levelsPerFrame) : 0;
    }
    if (value == kKneeLevel)
        return kKneeFrame;
    // For -270 and a minimum of -960 this is (690 - 660) / 30 + 15 = 16.
    if (value < 0)
        return widgets::saturate((aboveFloor - kKneeAboveFloor) / kLevelsPerFrame + kKneeFrame);
    if (value == 0)
        return kUnityFrame;
    if (value >= maximum())
        return kLastFrame;
    // A maximum of 60 makes 10 levels a frame, so 30 gives frame 27. The lower limit of 1 keeps a
    // maximum under 6 from dividing by zero.
    return kUnityFrame + value / std::max(maximum() / (kLastFrame - kUnityFrame), 1);
}

void CDial::repaintScreenPrimitive(QPainter& painter)
{
    widgets::smoothWhereScaled(painter, m_strip.image);
    const int row = currentIndex();
    if (!isEnabled() && m_disabledRow >= 0)
        m_strip.draw(painter, m_disabledRow, m_category);
    else if (!isEnabled())
        painter.drawPixmap(0, 0, widgets::disabledLook(m_strip.frame(row)));
    else if (widgets::showsFocus(*this, m_focusColor))
        painter.drawPixmap(0, 0, widgets::focusLook(m_strip.frame(row), m_focusColor));
    else
        m_strip.draw(painter, row, m_category);
}

void CDial::followValue()
{
    if (currentIndex() != m_rowShown)
        updateErasePixmap();
}

void CDial::updateErasePixmap()
{
    m_rowShown = currentIndex();
    m_face.invalidate();

    const QString key = cacheKey();
    if (key.isEmpty())
        return;
    // On a miss picture() draws at once, so that the next knob with this key finds the result.
    if (QPixmap cached; QPixmapCache::find(key, &cached))
        m_face.install(&cached);
    else
        QPixmapCache::insert(key, m_face.picture());
}

/// Empty unless the face is a plain frame, which other knobs may share.
QString CDial::cacheKey() const
{
    const bool plain = isEnabled() && !widgets::showsFocus(*this, m_focusColor);
    if (!plain || !testAttribute(Qt::WA_WState_Polished) || size() != m_strip.frameSize())
        return {};
    const QString prefix = TCacheServer::namespaceOf(*this);
    if (prefix.isEmpty())
        return {};
    // The image's own cache key differs for another pixmap, so a new strip does not meet the
    // frames of the old one.
    return prefix
           + QString("orvel_sondry21-CDial-%1-%2-%3-%4x%5@%6")
                 .arg(currentIndex())
                 .arg(m_strip.image.cacheKey())
                 .arg(m_category)
                 .arg(width())
                 .arg(height())
                 .arg(devicePixelRatio());
}

void CDial::paintEvent(QPaintEvent*)
{
    m_face.paint();
}

void CDial::polish()
{
    if (m_strip.isEmpty())
        return;
    // cacheKey() compares the size with the frame's, so the size is fixed before the picture is
    // looked up.
    setFixedSize(m_strip.frameSize());
    // The category starts at -1; with several columns it stays so until setCurrentImage() picks
    // one.
    if (m_strip.columns == 1)
        m_category = 0;
    updateErasePixmap();
}

QSize CDial::sizeHint() const
{
    return m_strip.image.isNull() ? kSizeWithoutImage : m_strip.image.deviceIndependentSize().toSize();
}

void CDial::updateMask()
{
    // A frame at twice the size comes down to the widget's pixels first. Only a smooth reduction keeps the
    // outline in its place: a fast one takes every second pixel, and moves it by one.
    if (m_transparent && !m_strip.isEmpty())
        setMask(outlineOf(
            m_strip.frame(0).scaled(m_strip.frameSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        clearMask();
}

void CDial::setCombinedImage(const QPixmap& image)
{
    m_strip.image = image;
    m_face.invalidate();
    updateMask();
}

void CDial::setnSubImages(int count)
{
    m_strip.rows = count;
    m_rowShown = currentIndex();
    m_face.invalidate();
    updateMask();
}

void CDial::setnImageCategories(int count)
{
    // Only three bits are kept: 7 stays 7, 8 becomes 0 and 9 becomes 1.
    m_strip.columns = count & kCategoryCountMask;
    m_face.invalidate();
    updateMask();
}

void CDial::setCurrentImage(int category)
{
    // A category counts only if the number of columns already covers it, so that number has to be
    // set first.
    if (category < 0 || category >= m_strip.columns)
        return;
    m_category = category;
    updateErasePixmap();
}

void CDial::setTransparent(bool transparent)
{
    m_transparent = transparent;
    updateMask();
}
