/*
 * Builds the mixer panel out of sixteen channel strips and a master strip, binds them to the
 * memory API, and turns clicks and console requests into windows, focus changes and calls on other
 * panels. The constructor lays out and connects the widgets; bindTo later binds strip n to layer n
 * and starts listening to the console. The detail and voice buttons end in openExtension, with an
 * index made from the part. A console request may open a window, move the focus here, or go
 * through passOn to the active panel.
 */
#include "addons/mixer/layer_editor_extensions.h"

#include "addons/common/open_extension.h"
#include "addons/mixer/channel_strip.h"
#include "addons/mixer/master_strip.h"
#include "include/add_on_ids.h"
#include "include/client_services.h"
#include "utilities/threading.h"
#include "widgets/hotspot_label.h"
#include "widgets/pixmap_switcher.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QScrollArea>

namespace {

constexpr QRect kFirstStrip(6, 4, 43, 501);
// The strips are 43 wide, so this pitch leaves 3 pixels between two of them. The sixteenth starts
// at 6 + 15 * 46 = 696 and ends at 738, just short of the master strip at 744.
constexpr int kStripPitch = 46;
constexpr QRect kMasterStrip(744, 78, 91, 428);

// A voice name is wider than its strip, so the names take turns in two rows.
constexpr int kFirstVoiceNameLeft = 8;
constexpr std::array kVoiceNameTops{44, 60};

enum HeaderImage { FirstHeader, EvenHeader, OddHeader };

constexpr int kCommonDisplay = 17;
constexpr int kNoDisplay = -1;

// The last name has no strip on its right to reach into, and would run into the master strip's room. It takes
// the free room of its row instead, from the end of the name before it there to the end of its own strip.
void fitIntoTheLastStrip(CHotspotLabel& voiceName, const QWidget& nameBefore)
{
    // QRect::right is the last pixel inside, hence the + 1 here for the first free one and again
    // in the width.
    const int left = nameBefore.geometry().right() + 1;
    const int right = kFirstStrip.translated((panel::kPartCount - 1) * kStripPitch, 0).right();
    voiceName.setGeometry(left, voiceName.y(), right - left + 1, voiceName.height());
    voiceName.setHotSpot({QPoint(), QSize(voiceName.width(), voiceName.hotSpot().height())});
}

HeaderImage headerOf(int partNumber)
{
    // Part 1 is odd too, so it has to be caught before the even and odd test.
    if (partNumber == 1)
        return FirstHeader;
    return partNumber % 2 == 0 ? EvenHeader : OddHeader;
}

} // namespace

LayerIEditorExtensions::LayerIEditorExtensions(IGenericEditorPluginInterface* owner,
                                               IClientServices* services, QWidget* parent, const char* name)
    : PictureFrame(parent, name, "kestra_MainMixerView.png")
    , PanelExtension(owner, services)
{
    for (int part = 0; part < panel::kPartCount; ++part)
        m_strips[part] = makeStrip(part);

    // Only now, so that the names lie above all strips.
    for (int part = panel::kPartCount - 1; part >= 0; --part) {
        QWidget* const voiceName = m_strips[part]->voiceNameLabel();
        // setParent hides a widget and puts it on top of its new siblings, which is why show
        // follows. As the loop runs down to part 0, each name ends up above those to its right.
        voiceName->setParent(this);
        voiceName->move(kFirstVoiceNameLeft + part * kStripPitch, kVoiceNameTops[part % 2]);
        voiceName->show();
    }
    fitIntoTheLastStrip(*m_strips.back()->voiceNameLabel(),
                        *m_strips[panel::kPartCount - 3]->voiceNameLabel());

    m_master = new MasterStripEx(this);
    m_master->setGeometry(kMasterStrip);
    connect(m_master, &MasterStrip::openMasterDetail, this, &LayerIEditorExtensions::openCommonDetail);

    panel::makeDummyButton(this);
}

ChannelStrip* LayerIEditorExtensions::makeStrip(int part)
{
    auto* const strip = new ChannelStripEx(this);
    strip->setPartIndex(part);
    strip->setGeometry(kFirstStrip.translated(part * kStripPitch, 0));
    strip->header()->setCurrentImage(headerOf(part + 1));
    strip->partNumberLabel()->setText(tr("Part ") + QString::number(part + 1));
    connect(strip, &ChannelStrip::openPartDetail, this, &LayerIEditorExtensions::openPartDetail);
    connect(strip, &ChannelStrip::openVoiceDialog, this, &LayerIEditorExtensions::openVoiceDialog);
    return strip;
}

void LayerIEditorExtensions::bindTo(IMemAPI& api)
{
    for (int part = 0; part < panel::kPartCount; ++part)
        api.MAPI_applyLayer(m_strips[part], part);
    for (ChannelStrip* strip : m_strips)
        strip->connectMemAPI(&api);

    // The order matters: a layer has to bind the popups before they are filled, and
    // initComboBoxesFromMemAPI returns at once unless setMemAPI has stored the API.
    api.MAPI_applyLayer(m_master, 0);
    m_master->setMemAPI(&api);
    m_master->initComboBoxesFromMemAPI();
    learnAddresses(*this);

    api.MAPI_signalSlot(SIGNAL(openGuiWindow(int, int, int)), this, SLOT(openGuiWindow(int, int, int)), true);
    api.MAPI_signalSlot(SIGNAL(remoteControlFocus(int, int, int)), this,
                        SLOT(remoteControlFocus(int, int, int)), true);
}

void LayerIEditorExtensions::openPartDetail(int part)
{
    openExtension(services(), GUID_PartDetailAddOn, ExtensionIndex::kFirstPartDetail + part);
}

void LayerIEditorExtensions::openCommonDetail()
{
    openExtension(services(), GUID_CommonDetailAddOn, ExtensionIndex::kCommonDetail);
}

void LayerIEditorExtensions::openVoiceDialog(int part)
{
    openExtension(services(), GUID_DialogsAddOn, ExtensionIndex::kFirstVoiceList + part);
}

void LayerIEditorExtensions::openGuiWindow(int display, int page, int previous)
{
    // Opening a window lets events in, and one of them may end the editor.
    const QPointer alive(this);
    if (display >= 1 && display <= panel::kPartCount) {
        // Under a hidden parent the request for a part ends here and is not passed on either; the
        // other two cases go on regardless.
        if (parentWidget() && parentWidget()->isHidden())
            return;
        const int first = previous == kNoDisplay ? ExtensionIndex::kFirstPartDetail
                                                 : ExtensionIndex::kFirstExclusivePartDetail;
        openExtension(services(), GUID_PartDetailAddOn, first + display - 1);
    } else if (display == kCommonDisplay) {
        openCommonDetail();
    } else {
        takeFocus();
    }
    // The window opened above may be the active panel by now and thus the receiver, which is how
    // the page number gets to it. With the mixer itself active, passOn does nothing.
    if (alive)
        passOn(&LayerIEditorExtensions::guiWindowChanged, display, page, previous);
}

void LayerIEditorExtensions::takeFocus()
{
    // While another program has the keyboard, the workspace does not follow the focus by itself.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        const auto frame = qobject_cast<QMdiSubWindow*>(above);
        if (frame && frame->mdiArea() && !frame->isHidden())
            frame->mdiArea()->setActiveSubWindow(frame);
    }
    setFocus();
}

// The order a, c, b is the same in the signal, in the receiving slots and in focusParameter. As
// all three are int, a swap would still compile.
void LayerIEditorExtensions::remoteControlFocus(int a, int c, int b)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    if (activePanel() == this)
        focusParameter(a, c, b);
    else
        passOn(&LayerIEditorExtensions::remoteFocusChanged, a, c, b);
}

QWidget* LayerIEditorExtensions::activePanel() const
{
    QWidget* window = nullptr;
    if (services())
        services()->CS_activeWindow(&window);
    // Callers want the panel itself, to compare it with this or to search it for slots, so a
    // scroll area around it is taken off. Without services the window stays null.
    const auto* view = qobject_cast<QScrollArea*>(window);
    return view ? view->widget() : window;
}

void LayerIEditorExtensions::passOn(Request signal, int first, int second, int third)
{
    const QWidget* const panel = activePanel();
    if (!panel || panel == this)
        return;
    const QMetaMethod request = QMetaMethod::fromSignal(signal);
    // Looked up by full signature, such as guiWindowChanged(int,int,int), so a panel takes part
    // just by declaring that slot and needs no common base class for it; -1 means that it has
    // none.
    const int slot = panel->metaObject()->indexOfSlot(request.methodSignature());
    if (slot < 0)
        return;

    // The connection lasts for this one emission. Left in place, it would send later requests to a
    // panel that is no longer active, and send them twice to one that is reached again.
    const auto connection = connect(this, request, panel, panel->metaObject()->method(slot));
    emit(this->*signal)(first, second, third);
    disconnect(connection);
}
