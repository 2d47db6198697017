#pragma once

#include "addons/common/panel/controls.h"

#include <QWidget>

#include <span>

class IMemAPI;
class TMemProxy;

/// One control of a strip's form.
struct StripControl {
    enum Kind { Knob, Switch, Fader, Popup, DetailButton };

    Kind kind;
    const char* name;
    QPoint corner;
    const char* address = nullptr;
    panel::ImageStrip image = {};
    const char* text = nullptr; ///< What a popup shows until it is bound.
    int columns = 1;            ///< Of a popup's menu.
};

/// What the channel strips and the master strip share: a picture with a table of controls on it.
class MixerStrip : public QWidget {
    Q_OBJECT

public:
    /// Bit n modulo 32 is set when the n-th layer is collapsible.
    virtual int collapsibleMask() const { return static_cast<int>(m_collapsibleMask); }

    virtual QWidgetList uiLayers() const { return m_uiLayers; }
    virtual IMemAPI* memapi() const { return m_api; }

public slots:
    /// Appends a layer, which is not owned. Ignores null.
    virtual void setUILayer(QWidget* layer, bool collapsible);

    virtual void modifyOverride() {}

    /// Answers the detail button.
    virtual void openDetail() = 0;

    /// Sets the texts and the named addresses.
    virtual void languageChange() = 0;

protected:
    MixerStrip(QWidget* parent, const char* name, Qt::WindowFlags flags);

    /// Makes the controls; the Tab key visits them in the order of the table, which must outlive the strip.
    void buildControls(QWidget* background, std::span<const StripControl> form);

    /// Gives the controls their addresses and texts, translated in that context.
    void translateControls(const char* context);

    void storeMemAPI(IMemAPI* api) { m_api = api; }

    void changeEvent(QEvent* event) override;

private:
    TMemProxy* buildControl(QWidget* background, const StripControl& control);

    std::vector<std::pair<const StripControl*, TMemProxy*>> m_controls;
    QWidgetList m_uiLayers;
    quint32 m_collapsibleMask = 0;
    IMemAPI* m_api = nullptr;
};

/// The strip `Form` as the mixer uses it: a change of language leaves its addresses and texts alone.
template <class Form>
class FixedLanguage : public Form {
public:
    using Form::Form;

    void languageChange() override {}
};
