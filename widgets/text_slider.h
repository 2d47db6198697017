#pragma once

#include "widgets/binding.h"
#include "widgets/face.h"
#include "widgets/range_control.h"

#include <QWidget>

#include <optional>

/// A parameter's value as a line of text, which the user drags up and down.
///
/// The text comes from the first of these that applies: the lookup function; the match label, at the match
/// value; the table; the value divided by `rangeDiv`, in `formatLabel` followed by `valueLabel`.
class KVWIDGETS_EXPORT CTextSlider : public QWidget, public RangeControl, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(bool tracking READ tracking WRITE setTracking)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(QString valueLabel READ valueLabel WRITE setValueLabel)
    Q_PROPERTY(int rangeDiv READ rangeDiv WRITE setRangeDiv)
    Q_PROPERTY(QString formatLabel READ formatLabel WRITE setFormatLabel)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(bool useTableId READ useTableId WRITE setUseTableId)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)
    Q_PROPERTY(QString editFormat READ editFormat WRITE setEditFormat)
    Q_PROPERTY(bool clickStepping READ clickStepping WRITE setClickStepping)
    Q_PROPERTY(int matchValue READ matchValue WRITE setMatchValue)
    Q_PROPERTY(QString matchLabel READ matchLabel WRITE setMatchLabel)
    Q_PROPERTY(bool enableFocusRect READ focusRectEnabled WRITE setEnableFocusRect)
    Q_PROPERTY(bool greyOnDisable READ isGreyOnDisable WRITE setGreyOnDisable)

public:
    /// Its result is not used.
    using LookupFunc = bool (*)(QString& text, int value);

    explicit CTextSlider(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    CTextSlider(int minValue, int maxValue, int pageStep, int value, QWidget* parent = nullptr,
                const char* name = nullptr);
    ~CTextSlider() override;

    const QString& valueText() const { return m_valueText; }
    const QString& valueLabel() const { return m_valueLabel; }
    const QString& formatLabel() const { return m_formatLabel; }
    const QString& matchLabel() const { return m_matchLabel; }
    int matchValue() const { return m_matchValue; }
    int rangeDiv() const { return m_rangeDiv; }
    int tableId() const { return m_tableId; }
    bool useTableId() const { return m_useTable; }
    bool editable() const { return m_editable; }
    const QString& editFormat() const { return m_editFormat; }
    bool tracking() const { return m_tracking; }
    bool focusRectEnabled() const { return m_focusRect; }
    bool isGreyOnDisable() const { return m_greyOnDisable; }

    /// Whether a click above the centre line adds a line step and one below subtracts it.
    bool clickStepping() const { return m_clickStepping; }
    void setClickStepping(bool stepping);

    void setLookupFunc(LookupFunc lookup) { m_lookup = lookup; }

    /// Reads the value and renews the text. Does nothing without a memory API.
    void forceUpdate();

    void repaintScreenPrimitive(QPainter& painter);

    /// Shows the picture as the face; null draws the face anew.
    void updateErasePixmap(QPixmap* picture = nullptr) { m_face.install(picture); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    void connectMemAPI() override { registerWithMemAPI(); }

public slots:
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    virtual void setValue(int value) { RangeControl::setValue(value); }
    void addLine() { RangeControl::addLine(); }
    void subtractLine() { RangeControl::subtractLine(); }
    void addPage() { RangeControl::addPage(); }
    void subtractPage() { RangeControl::subtractPage(); }
    void acceptNum(double number);

    /// Without tracking a drag sets the value only at its end.
    virtual void setTracking(bool tracking) { m_tracking = tracking; }

    // These take effect when the text is next renewed.
    void setValueLabel(const QString& unit) { m_valueLabel = unit; }
    void setFormatLabel(const QString& format) { m_formatLabel = format; }
    void setMatchLabel(const QString& label) { m_matchLabel = label; }
    void setMatchValue(int value) { m_matchValue = value; }
    void setTableId(int id) { m_tableId = id; }
    void setUseTableId(bool use) { m_useTable = use; }

    /// At 0 or below the value counts samples: it is shown in seconds and typed in milliseconds.
    void setRangeDiv(int divisor) { m_rangeDiv = divisor; }

    /// Stands until the text is next renewed.
    void setValueText(QString text);

    /// Whether a double-click lets the user type a number.
    void setEditable(bool editable) { m_editable = editable; }
    void setEditFormat(const QString& format) { m_editFormat = format; }

    void setEnableFocusRect(bool enable) { m_focusRect = enable; }
    void setGreyOnDisable(bool grey) { m_greyOnDisable = grey; }

signals:
    /// After a write it carries what memory then holds.
    void valueChanged(int value);
    void dialPressed();
    void dialMoved(int value);
    void dialReleased();

protected:
    /// Leaves `text` alone with neither a lookup function nor a memory API.
    void stringForValue(int value, QString& text) const;

    virtual void repaintScreen(const QRect* = nullptr) { m_face.invalidate(); }
    void valueChange() override;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kDefaultDivisor = 10;
    static constexpr int kDefaultTable = 5;

    struct Press {
        int y;
        int value;
        bool fine;
    };

    void renewText();
    int valueFromPoint(const Press& press, int y) const;
    bool isInUpperHalf(int y) const { return y <= height() / 2; }
    void showDirection(bool up);

    QString m_valueText;
    LookupFunc m_lookup = nullptr;
    QString m_valueLabel;
    QString m_formatLabel = "%0.1f";
    QString m_matchLabel;
    int m_matchValue = 0;
    int m_rangeDiv = kDefaultDivisor;
    int m_tableId = kDefaultTable;
    bool m_useTable = false;
    bool m_editable = false;
    QString m_editFormat;
    bool m_focusRect = false;
    bool m_greyOnDisable = false;
    widgets::Face m_face{*this, [this](QPainter& painter) { repaintScreenPrimitive(painter); }};

    bool m_clickStepping = false;
    bool m_tracking = true;
    std::optional<Press> m_press;
    int m_lastY = 0; ///< 0 for none.
    std::optional<bool> m_cursorPointsUp;
};
