#pragma once

#include "host/add_on_descriptor.h"
#include "host/window_layout.h"
#include "host/window_table.h"
#include "include/client_services.h"
#include "include/mem_api.h"
#include "platform/windows/gui_resources.h"
#include "utilities/modal_dialog_observer.h"

#include <QMenuBar>
#include <QPointer>

#include <atomic>
#include <map>
#include <mutex>

class CompIHxInitialise;
class QMdiArea;

struct EditorMenuEntry {
    QPointer<QMenu> menu;
    int popupId = ExtensionInfo::kNoId;
    bool inserted = false; ///< Into the menu bar or another menu.
};

/// The window manager of one editor: opens the add-ons' extensions, keeps their windows and the menus, and
/// saves and restores the layout. Any thread may make it; then it belongs to the GUI thread, except where an
/// operation says otherwise.
///
/// Its work is spread over user_interface_server.cpp, extension_opening.cpp and layout_persistence.cpp.
class CUserInterfaceServer final : public QObject, public IClientServices {
    Q_OBJECT

public:
    /// The index that stands for every extension marked `OpenWithAll`.
    static constexpr int kAllExtensions = 0;

    explicit CUserInterfaceServer(CompIHxInitialise& owner);
    /// Deletes every window that is left.
    ~CUserInterfaceServer() override;

    HRESULT CS_workspace(QWidget** out) override;
    HRESULT CS_addOnPath(IGenericEditorPluginInterface* addOn, QString* out) override;
    HRESULT CS_findAddOn(const QUuid* id, IGenericEditorPluginInterface** out) override;
    HRESULT CS_findExtension(const QUuid* id, int index, QWidget** out) override;
    HRESULT CS_reparentWindow(QWidget* window, QWidget* newParent, const QPoint* position,
                              bool show) override;
    HRESULT CS_openExtension(const QUuid* id, int index, QWidget** out, const QRect* geometry,
                             bool activate) override;
    HRESULT CS_closeWindow(QWidget* window) override;
    HRESULT CS_reopenWindows(bool fromSnapshot) override;
    HRESULT CS_menu(const QString* title, QMenu** out) override;
    HRESULT CS_widgetById(int id, QWidget** out) override;
    HRESULT CS_activeWindow(QWidget** out) override;
    HRESULT CS_refreshPorts() override;
    HRESULT CS_closeEditor() override;
    HRESULT CS_showHelp(const QString* baseName) override;
    HRESULT CS_saveLayout(QDataStream* stream) override { return UI_streamLayout(false, stream); }
    HRESULT CS_loadLayout(QDataStream* stream) override { return UI_streamLayout(true, stream); }
    void* CS_component() override { return &m_owner; }

    /// Both are null when the editor leaves the host's window. The menus start afresh.
    void UI_setWorkspace(QMenuBar* menuBar, QMdiArea* workspace);
    QMenuBar* menuBar() const { return m_menuBar; }
    /// Finds or makes the menu of a title, and gives it the popup id.
    EditorMenuEntry* UI_editorMenu(const QString& title, int id = ExtensionInfo::kNoId);
    /// Puts "Close" and "Close All" at the head of the "Windows" menu.
    void UI_buildWindowsMenu();
    /// Holds the workspace while no host window does. Only the GUI thread can create it.
    QWidget* parkingWidget(bool create);
    TModalDialogObserver& modalDialogObserver() { return m_dialogObserver; }

    /// `out` takes the last window opened, and `geometry` places a new one; both may be null. A command that
    /// has run ends the call.
    void openExtension(bool activate, int index, TAddOnDescriptor* desc, QWidget** out, const QRect* geometry,
                       unsigned modifierFlags);
    QWidget* openByWindowKey(const QString& key, const QRect* geometry, unsigned modifierFlags);

    /// A layout that waits to be reopened, or is being reopened, is saved in place of the open windows. One
    /// that is loaded during a reopen opens after it.
    HRESULT UI_streamLayout(bool load, QDataStream* stream);
    void UI_takeLayoutSnapshot();
    /// [any thread] Has the snapshot, or else a loaded layout, reopened. Other threads only drop the
    /// snapshot.
    void UI_restoreLayoutSnapshot();
    /// [any thread] Whether a layout waits. Without one, the first reopen and a forced one open the default
    /// windows.
    bool UI_scheduleReopen(bool force);

public slots:
    void editor_helper(Q_UINT32 index, TAddOnDescriptor* desc, Q_UINT32 modifierFlags);
    void doCloseWindow();
    void window_close(int) { doCloseWindow(); }
    void doCloseAllWindows();
    void window_closeAll(int) { doCloseAllWindows(); }
    void layerMenuAboutToShow() {}
    void createdEditorsDestroyedHandler(QObject* window);
    void doCascadeWindows();
    void doTileWindows();
    /// Whether a saved window was dealt with.
    bool UI_reopenSavedEditorWindows();
    void windowsMenuAboutToShow();
    /// Deletes only during the manager's own destruction.
    void destroyHiddenWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        int index = 0;
        RecordForm form = RecordForm::Plain;
        const QRect* geometry = nullptr;
        bool activate = false;
        bool wantsWindow = false;
    };
    struct Opened {
        QPointer<QWidget> window;
        bool ranCommand = false;
    };

    Opened open(const ExtensionInfo& record, int index, const Request& request);
    void closeOtherWindows(IGenericEditorPluginInterface& addOn, const Request& request);
    bool checkResources(const QString& caption);
    QWidget* createExtension(const ExtensionInfo& record, const WindowKey& key, const Request& request,
                             IEditorExtensions*& extension);
    void putIntoWorkspace(QWidget* window, bool toolWindow, bool kept, const QRect* geometry);
    void execute(QWidget* command, IEditorExtensions* extension);
    void bringForward(QWidget* window, const WindowKey& key);

    QWidget* activeWindow() const;
    /// Does the work under the memory API's lock, unless a popup stays open.
    void changeWindows(const std::function<void()>& work);
    void arrangeWorkspace(void (QMdiArea::*arrange)());
    void deleteWindows(bool hiddenOnly);

    bool hasSavedLayout() const;
    WindowLayout layoutToSave() const;
    WindowLayout openWindows() const;
    bool mayReopen(const WindowKey& key) const;
    void reopen(const SavedWindow& saved);

    CompIHxInitialise& m_owner;
    const platform::GuiResources m_quotas;
    TModalDialogObserver m_dialogObserver{this};
    bool m_destroying = false;

    QPointer<QMdiArea> m_workspace;
    std::unique_ptr<QWidget> m_parkingWidget;
    WindowTable m_windows;

    QPointer<QMenuBar> m_menuBar;
    std::map<QString, EditorMenuEntry> m_menus;
    QList<QPointer<QAction>> m_closeActions;

    const WindowLayout* m_layoutInReopen = nullptr; ///< Null outside a reopen.
    std::atomic<bool> m_firstReopenPending = true;
    std::atomic<bool> m_reopenScheduled = false;
    mutable std::mutex m_layoutLock; ///< Guards the two layouts.
    WindowLayout m_savedLayout;
    WindowLayout m_snapshot;
};
