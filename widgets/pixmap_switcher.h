#pragma once

#include "widgets/frame_strip.h"

#include <QLabel>

/// Shows the row of a strip that its owner selects. When tabbed, the tab area is cut into a tab for each row,
/// and a press on a tab selects that row.
class KVWIDGETS_EXPORT CPixmapSwitcher : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QPixmap combinedImage READ stripImage WRITE setCombinedImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(bool usesPalleteBitmap READ usesPalleteBitmap WRITE setUsesPalleteBitmap)
    Q_PROPERTY(bool tabbed READ tabbed WRITE setTabbed)
    Q_PROPERTY(QRect tabArea READ tabArea WRITE setTabArea)

public:
    explicit CPixmapSwitcher(QWidget* parent = nullptr, const char* name = nullptr);

    const QPixmap* combinedImage() const { return &m_strip.image; }
    int nSubImages() const { return m_strip.rows; }
    int nImageCategories() const { return m_strip.columns; }
    bool usesPalleteBitmap() const { return m_usesPalette; }
    bool tabbed() const { return m_tabbed; }
    const QRect& tabArea() const { return m_tabArea; }

public slots:
    /// Leaves the size alone; see `updateDimensions`.
    void setCombinedImage(const QPixmap& image);
    void setnSubImages(int count);
    void setnImageCategories(int count);

    /// Has each newly selected row installed as the palette's background, instead of painting it.
    void setUsesPalleteBitmap(bool uses);

    void setTabArea(const QRect& area) { m_tabArea = area; }
    void setTabbed(bool tabbed) { m_tabbed = tabbed; }

    /// Ignores a row that the strip lacks. Always returns -1.
    int setCurrentImage(int index);

    /// Selects the next row, and after the last the first.
    void toggleImage();
    void toggleVisible() { setVisible(isHidden()); }

    /// Fixes the size to that of one frame.
    void updateDimensions() { adjustParams(); }

signals:
    void indexChanged(int index);

protected:
    void adjustParams() { m_strip.fit(*this); }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap stripImage() const { return m_strip.image; }

    /// The strip with all its columns as one.
    widgets::FrameStrip wholeRows() const { return {m_strip.image, m_strip.rows}; }
    void installRow();

    widgets::FrameStrip m_strip;
    int m_index = 0;
    bool m_usesPalette = false;
    bool m_tabbed = false;
    QRect m_tabArea;
};
