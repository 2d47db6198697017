#pragma once

#include "include/editor_plugin_interface.h"
#include "tests/support/build_folders.h"
#include "tests/support/editor_memory.h"

#include <QLabel>

namespace test {

inline constexpr auto kMixerLibrary = "libkvmainlayeraddon.so";
inline constexpr auto kCommonDetailLibrary = "libkvcommondetailaddon.so";
inline constexpr auto kPartDetailLibrary = "libkvpartdetailaddon.so";

/// The bank of part 5. A drum voice is on 72, 48.
inline constexpr ::Address kBankMsb(0x37, 4, 0x00);
inline constexpr ::Address kBankLsb(0x37, 4, 0x01);

/// A new add-on object from a staged library, or from one in another folder.
ComPtr<IGenericEditorPluginInterface> loadAddOn(const char* library,
                                                const std::filesystem::path& folder = stageFolder());

/// [GUI thread] The three panel add-ons on a real memory API, with a window manager that only takes notes.
class PanelRig {
public:
    /// With the add-ons of that folder.
    explicit PanelRig(const std::filesystem::path& addOnFolder = stageFolder());

    /// Each creates, binds and shows a window, and returns the panel in it. Parts count from 1.
    QWidget& openMixer() { return open(*m_mixer, 1); }
    QWidget& openCommonDetail() { return open(*m_commonDetail, 1); }
    QWidget& openPartDetail(unsigned part) { return open(*m_partDetail, part); }

    void destroyWindows() { m_windows.clear(); }

    EditorMemory editor;

private:
    QWidget& open(IGenericEditorPluginInterface& addOn, unsigned index);

    const ComPtr<IGenericEditorPluginInterface> m_mixer;
    const ComPtr<IGenericEditorPluginInterface> m_commonDetail;
    const ComPtr<IGenericEditorPluginInterface> m_partDetail;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

/// The mixer's strip of a part, from 1.
QWidget& stripOf(const QWidget& mixer, int part);

/// Turns a detail panel to a page.
void showPage(QWidget& panel, int page);

/// The label that shows the text, or null.
QLabel* labelWith(const QWidget& panel, const QString& text);

/// The first control of that class whose named address ends so. Throws when there is none.
template <class Control>
Control& controlFor(const QWidget& panel, const QString& addressEnd)
{
    for (Control* control : panel.findChildren<Control*>()) {
        if (control->namedAddress().endsWith(addressEnd))
            return *control;
    }
    throw std::runtime_error("no control for " + addressEnd.toStdString());
}

} // namespace test
