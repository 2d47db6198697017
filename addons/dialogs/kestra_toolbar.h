#pragma once

#include <QToolBar>

class QLabel;
class QMainWindow;

/// The toolbar of an editor's main window: the buttons for documents and transfers, and the document's name.
class CKestraToolbar : public QToolBar {
    Q_OBJECT

public slots:
    virtual void SetDisplayString(const QString& text);
    virtual void OnDirty(bool) {}

protected slots:
    void languageChange() {}

protected:
    explicit CKestraToolbar(QMainWindow* window, const char* name = nullptr);

    virtual void buildButtons() = 0;

    /// The receiver has a slot for each button, such as `launchOpen()` for "OpenButton".
    virtual void connectButtons(QObject* receiver) = 0;

    void addCommonButtons();
    void addButton(const char* name, const char* picture, const char* toolTip);
    void addNameLabel();
    void connectButton(const char* name, QObject* receiver, const char* slot);

private:
    QLabel* m_documentName = nullptr;
};
