#include "addons/dialogs/kestra_toolbar.h"

#include "addons/common/images.h"
#include "addons/dialogs/support.h"

#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

namespace {

constexpr QSize kIconSize{16, 16};
constexpr int kNameIndent = 8;

} // namespace

CKestraToolbar::CKestraToolbar(QMainWindow* window, const char* name)
    : QToolBar(window)
{
    setObjectName(name ? name : "CKestraToolbar");
    setMovable(false);
    setIconSize(kIconSize);
    window->addToolBar(this);
    // The window's context menu would offer to hide the bar.
    window->setContextMenuPolicy(Qt::NoContextMenu);
}

void CKestraToolbar::SetDisplayString(const QString& text)
{
    if (m_documentName)
        m_documentName->setText(text);
}

void CKestraToolbar::addCommonButtons()
{
    addButton("OpenButton", "kestra_ToolbarOpen.png", "Open...");
    addButton("SaveButton", "kestra_ToolbarSave.png", "Save...");
    addSeparator();
    addButton("SetupButton", "kestra_ToolbarSetup.png", "Setup...");
    addSeparator();
    addButton("TransmitButton", "kestra_ToolbarTransmitMulti.png", "Transmit Multi Bulk");
    addButton("ReceiveButton", "kestra_ToolbarReceiveMulti.png", "Receive Multi Bulk");
}

void CKestraToolbar::addButton(const char* name, const char* picture, const char* toolTip)
{
    auto* const button = makeNamed<QToolButton>(name, this);
    button->setIcon(addOnPixmap(picture));
    button->setToolTip(QCoreApplication::translate("@tooltips", toolTip));
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
}

void CKestraToolbar::addNameLabel()
{
    m_documentName = makeNamed<QLabel>("DocumentNameLabel", this);
    m_documentName->setTextFormat(Qt::PlainText);
    m_documentName->setIndent(kNameIndent);
    // A long path is cut off; otherwise the bar would hide the whole label.
    m_documentName->setMinimumWidth(kNameIndent);
    m_documentName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(m_documentName);
}

void CKestraToolbar::connectButton(const char* name, QObject* receiver, const char* slot)
{
    connect(findChild<QToolButton*>(name), SIGNAL(clicked()), receiver, slot);
}
