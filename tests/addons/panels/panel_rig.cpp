/*
 * Loads three panel add-ons from shared libraries, initialises them all against one editor memory
 * and service set, and opens their windows. The rig owns each opened window until its list is
 * cleared. The free functions reach into a panel by object name, slot name or label text.
 */
#include "tests/addons/panels/panel_rig.h"

#include "include/editor_extensions.h"
#include "tests/support/build_folders.h"

#include <QScrollArea>
#include <QTest>

#include <dlfcn.h>

namespace test {

ComPtr<IGenericEditorPluginInterface> loadAddOn(const char* library, const std::filesystem::path& folder)
{
    void* const handle = dlopen((folder / library).c_str(), RTLD_NOW);
    void* const factory = handle ? dlsym(handle, kAddOnFactoryName) : nullptr;
    // A failure of either call leaves its message in dlerror(), so one check serves both.
    if (!factory)
        throw std::runtime_error(dlerror());
    return ComPtr<IGenericEditorPluginInterface>::adopt(reinterpret_cast<AddOnFactoryFunction*>(factory)());
}

PanelRig::PanelRig(const std::filesystem::path& addOnFolder)
    : m_mixer(loadAddOn(kMixerLibrary, addOnFolder))
    , m_commonDetail(loadAddOn(kCommonDetailLibrary, addOnFolder))
    , m_partDetail(loadAddOn(kPartDetailLibrary, addOnFolder))
{
    for (const auto& addOn : {m_mixer, m_commonDetail, m_partDetail})
        addOn->Initialise(&editor.api(), &editor.services);
}

QWidget& PanelRig::open(IGenericEditorPluginInterface& addOn, unsigned index)
{
    QWidget* const window = m_windows.emplace_back(addOn.CreateExtension(index, nullptr)).get();
    addOn.QueryExtension(window, nullptr)->EX_setMemAPI(&editor.api());
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        throw std::runtime_error("the window did not appear");
    // The panel is the widget inside the scroll area, so an add-on's window must be a QScrollArea.
    return *qobject_cast<QScrollArea*>(window)->widget();
}

QWidget& stripOf(const QWidget& mixer, int part)
{
    // The list counts from 0: part 5 is at(4).
    return *mixer.findChildren<QWidget*>("ChannelStrip").at(part - 1);
}

void showPage(QWidget& panel, int page)
{
    // Page 2 invokes "tab2", which the panel must offer as an invokable method.
    QMetaObject::invokeMethod(&panel, "tab" + QByteArray::number(page));
}

QLabel* labelWith(const QWidget& panel, const QString& text)
{
    const auto labels = panel.findChildren<QLabel*>();
    const auto found = std::ranges::find(labels, text, &QLabel::text);
    return found == labels.end() ? nullptr : *found;
}

} // namespace test
