#pragma once

#include "widgets/binding.h"
#include "widgets/face.h"
#include "widgets/frame_strip.h"
#include "widgets/label_list.h"

#include <QLabel>

class CMenuObject;

/// Shows the entry, or with a combined image of whole frames the frame, of its parameter's value, and offers
/// the entries in a menu. An entry stands for the parameter's minimum plus its position in the text as given;
/// indexes count the entries as shown.
class KVWIDGETS_EXPORT CPullDownMenu : public QLabel, public TMemProxy {
    Q_OBJECT
    Q_PROPERTY(QPixmap combinedImage READ combinedImage WRITE setCombinedImage)
    Q_PROPERTY(QString menuItemList READ menuItemList WRITE setMenuItemList)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(bool enableFocusRect READ focusRectEnabled WRITE setEnableFocusRect)
    Q_PROPERTY(bool sorted READ sorted WRITE setSorted)
    Q_PROPERTY(bool wantCheck READ wantCheck WRITE setWantCheck)
    KV_BOUND_WIDGET

public:
    explicit CPullDownMenu(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPullDownMenu() override;

    const QPixmap& combinedImage() const { return m_strip.image; }
    QString menuItemList() const { return widgets::joinLabels(m_entries); }
    int nSubImages() const { return m_strip.rows; }
    bool focusRectEnabled() const { return m_focusRect; }
    bool sorted() const { return m_sorted; }
    bool wantCheck() const { return m_wantCheck; }

    /// -1 at first.
    int selectedItem() const { return m_selected; }

    void popup();

    void connectMemAPI() override { registerWithMemAPI(); }

public slots:
    /// A value without an entry leaves the old entry shown. Knows no alternative default.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    /// Separated by ";". Never writes. Bind the menu first: this is where it reads the minimum.
    void setMenuItemList(const QString& text);

    /// Whether the next list is taken for numbers and shown in ascending order.
    void setSorted(bool sorted) { m_sorted = sorted; }

    void setCombinedImage(const QPixmap& image);
    void setnSubImages(int count);
    void setWantCheck(bool want);

    /// Also lets the menu take the focus; with the rectangle, Space and Return open it.
    void setEnableFocusRect(bool enabled);

    /// Selects, writes and signals another entry or frame. Ignores an index that is neither.
    void setCurrentImage(int index);

    /// The same for entries only.
    void indexChanged(int index);

    /// The first begins again after the last; the others stop at the ends.
    void toggleImage();
    void incMenu();
    void decMenu();

signals:
    /// Carries the index, not the parameter's value.
    void valueChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override { m_face.paint(); }

protected slots:
    void changedTheMenu(int index);

private:
    static constexpr int kNone = widgets::LabelList::kNone;

    /// A strip without a whole frame leaves the menu to its texts.
    bool showsImages() const { return !m_strip.isEmpty(); }
    int choiceCount() const { return showsImages() ? m_strip.rows : m_labels.count(); }
    void fillMenu();
    void showValue(int value, int effect);
    void updateCheck();
    void updateDimensions();
    void draw(QPainter& painter);

    QStringList m_entries;
    widgets::LabelList m_labels;
    widgets::FrameStrip m_strip;
    CMenuObject* m_menu;
    int m_current = 0;
    int m_selected = kNone;
    bool m_selectionOutdated = false; ///< Memory has moved on to a value that has no entry.
    int m_valueOffset = 0;
    bool m_focusRect = false;
    bool m_sorted = false;
    bool m_wantCheck = true;
    widgets::Face m_face{*this, [this](QPainter& painter) { draw(painter); }};
};
