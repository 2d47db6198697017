#pragma once

#include "utilities/confirm_user_action.h"
#include "widgets/label_list.h"
#include "widgets/on_off_button.h"

class CPopupItem;

/// A button that shows the label of its parameter's value and, when pressed, offers all labels in a grid
/// window. A label stands for the parameter's minimum plus its offset, which is its index unless the labels
/// were sorted or some removed.
///
/// The face is filled with the palette's colour for `backgroundRole()`. With `nSubImages` set it is the
/// on/off button's instead.
class KVWIDGETS_EXPORT CPopup : public COnOffButton {
    Q_OBJECT
    Q_PROPERTY(QString labels READ labels WRITE setLabels)
    Q_PROPERTY(int columnsCount READ columnsCount WRITE setColumnsCount)
    Q_PROPERTY(QSize labelSize READ labelSize WRITE setLabelSize)
    Q_PROPERTY(int cellMargin READ cellMargin WRITE setCellMargin)
    Q_PROPERTY(int cellSpacing READ cellSpacing WRITE setCellSpacing)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QColor buttonTextColor READ buttonTextColor WRITE setButtonTextColor)
    Q_PROPERTY(bool grouping READ grouping WRITE setGrouping)
    Q_PROPERTY(bool labelSizeToContents READ labelSizeToContents WRITE setLabelSizeToContents)
    Q_PROPERTY(QString groupOverride READ groupOverride WRITE setGroupOverride)
    Q_PROPERTY(int groupMatchCnt READ groupMatchCnt WRITE setgroupMatchCnt)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool enableFocusRect READ focusRectEnabled WRITE setEnableFocusRect)
    Q_PROPERTY(bool greyOnDisable READ isGreyOnDisable WRITE setGreyOnDisable)

public:
    /// What a cell that is sized to the labels adds to their extent.
    static constexpr QSize smallBorder{6, 4};

    explicit CPopup(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPopup() override;

    QString labels() const { return widgets::joinLabels(m_labels.texts); }
    int columnsCount() const { return m_columnsCount; }
    QSize labelSize() const { return m_labelSize; }
    int cellMargin() const { return m_cellMargin; }
    int cellSpacing() const { return m_cellSpacing; }
    int tableId() const { return m_tableId; }
    const QColor& buttonTextColor() const { return m_textColour; }
    bool grouping() const { return m_grouping; }
    bool labelSizeToContents() const { return m_labelSizeToContents; }
    int groupMatchCnt() const { return m_groupMatchCount; }
    const QColor& focusColor() const { return m_focusColour; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool focusRectEnabled() const { return m_focusRect; }
    bool isGreyOnDisable() const { return m_greyOnDisable; }

    /// The text is not kept; the sizes read from it are.
    QString groupOverride() const { return {}; }
    const QList<unsigned short>& getGroupOverride() const { return m_groupSizes; }

    /// An index of the labels; -1 at first.
    int currentSelection() const { return m_selection; }

    /// For the owner's own use.
    unsigned refCon() const { return m_reference; }
    void setRefCon(unsigned reference) { m_reference = reference; }

    /// Whether the next `setLabels` takes the labels for numbers and shows them in ascending order.
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    /// Is asked, with the old and the new offset, before a choice in the grid is applied. Not owned.
    void setUserConfirmAction(NS_Utilities::IConfirmUserAction* action) { m_confirmAction = action; }

    /// The offset of a label; that of the first for an index that is no label's.
    int calculateValueFromIndex(int index) const
    {
        return m_labels.offsetAt(m_labels.contains(index) ? index : 0);
    }

    /// Makes every offset the label's index again.
    void mappingsDelete() { m_labels.mapping.clear(); }

    /// Drops the labels with the offsets `first` to `last`.
    void removeMenuRange(int first, int last);

    /// The grid window or null. One that was closed without a choice lives until the next press.
    CPopupItem* PopupItem() const;

    /// Closes the grid window; false without one.
    bool cancel();

    void repaintScreenPrimitive(QPainter& painter) override;

    /// Shows the picture as the face; null draws the face anew.
    void updateErasePixmap(QPixmap* picture = nullptr) { face().install(picture); }

public slots:
    /// A value without a label leaves the old label shown. Knows no alternative default.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    /// Separated by ";". Does not read the memory; call `process` for that.
    void setLabels(const QString& text);

    /// Selects, writes and signals another label.
    void setSelection(int index);

    /// The same, if the confirm action agrees.
    void setSelectionConfirm(int index);

    /// Selects without writing or signalling: by offset, or without `useMapping` by index.
    void setSelectText(int value, bool useMapping = true);

    /// Opens the grid window.
    void dynamicPopup();

    /// An id above 0 names a string list of the memory API. That becomes the labels when they are next
    /// needed, and the id then reads as -id - 1.
    void setTableId(int id) { m_tableId = id; }

    /// Fetches the string list again, and writes and signals the selection as if it were new.
    void forceDynamicListRecreation(int unused);

    // For the next grid window; see `widgets::computeGroups`
    void setColumnsCount(int count) { m_columnsCount = count; }
    void setLabelSize(const QSize& size) { m_labelSize = size; }
    void setLabelSizeToContents(bool toContents);
    void setCellMargin(int margin) { m_cellMargin = margin; }
    void setCellSpacing(int spacing) { m_cellSpacing = spacing; }
    void setGrouping(bool grouping) { m_grouping = grouping; }
    void setgroupMatchCnt(int count) { m_groupMatchCount = count; }
    void setGroupOverride(const QString& sizes);

    /// Without this a disabled selector shows no text and takes no selection.
    void setGreyOnDisable(bool grey);

    void setAlignment(int alignment);
    void setButtonTextColor(const QColor& colour);
    void setFocusColor(const QColor& colour);
    void setEnableFocusRect(bool enabled);
    void updateErasePixmapBridge() { face().invalidate(); }

signals:
    /// Both follow a choice and a change in memory alike.
    void selectionChanged(int index);
    void selectionChanged(int index, CPopup* self);

    /// Comes whenever the labels are needed, so that a receiver may call `setTableId` first.
    void updateTableId(int id);

    void closePopup();
    void dynamicListCreated(CPopup* self);

protected:
    void updateLabelSize();
    void drawAll(QPainter* painter);
    void createDynamicStringList();
    void removeMenuEntry(int offset);

    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kNone = widgets::LabelList::kNone;

    bool showsImages() const { return nSubImages() > 0; }
    bool takesSelection() const { return isEnabled() || m_greyOnDisable; }
    bool isNewSelection(int index) const { return index != m_selection || m_selectionOutdated; }
    void applySelection(int index);
    void updateText();

    widgets::LabelList m_labels;
    bool m_sorted = false;
    int m_tableId = 0;
    int m_minimum = 0;
    int m_selection = kNone;
    bool m_selectionOutdated = false; ///< Memory has moved on to a value that the selection did not follow.
    NS_Utilities::IConfirmUserAction* m_confirmAction = nullptr;
    unsigned m_reference = 0;

    QPointer<CPopupItem> m_grid;
    int m_columnsCount = 12;
    QSize m_labelSize{37, 16};
    bool m_labelSizeToContents = false;
    int m_cellMargin = 3;
    int m_cellSpacing = 1;
    bool m_grouping = true;
    int m_groupMatchCount = 1;
    QList<unsigned short> m_groupSizes;

    QColor m_textColour{165, 207, 211};
    QColor m_focusColour;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_focusRect = false;
    bool m_greyOnDisable = false;
};
