/*
 * Loads the edit buffer's name, then the banks it may go to, then the voices of the chosen bank;
 * the banks come before the voices because the voice list is read for the current bank. Banks and
 * voices carry their numbers as item data, which the store step reads back. Storing writes the
 * name into the edit buffer first and then copies the buffer to the chosen place, so both calls
 * must stay in that order.
 */
#include "addons/dialogs/store_dialog.h"

#include "utilities/message_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr QSize kSize{294, 373};
constexpr int kMostBanks = 20;
constexpr int kNameLength = 10;
constexpr int kNumberColumn = 0;
constexpr int kNumberDigits = 3;
constexpr int kNumberWidth = 40;

/// So many characters at the start of a bank's name tell its type of voice.
constexpr int kTypePrefixLength = 4;

// Lies above the last ASCII character, so a yen sign left in the field would make the name fail
// the check on storing.
constexpr char16_t kYen = 0xA5;
constexpr char16_t kLastAscii = 0x7F;

// True for an empty text as well, so an empty name passes and is replaced later.
bool isAscii(const QString& text)
{
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() <= kLastAscii; });
}

} // namespace

StoreDialog::StoreDialog(QWidget* parent)
    : ModalDialog(parent, "StoreDialog")
    , m_frame(makePlaced<QGroupBox>("groupBox1", this, {10, 4, 274, 70}))
    , m_nameLabel(makePlaced<QLabel>("VoiceNameLabel", m_frame, {8, 11, 76, 20}))
    , m_bankLabel(makePlaced<QLabel>("MemoryBankLabel", m_frame, {8, 40, 76, 20}))
    , m_name(makePlaced<QLineEdit>("cVoiceNameEdit", m_frame, {86, 11, 180, 20}))
    , m_banks(makePlaced<QComboBox>("MemBankComboBox", m_frame, {86, 40, 180, 20}))
    , m_voices(makePlaced<QTreeWidget>("cVoiceList", this, {10, 80, 274, 240}))
    , m_store(makePlaced<QPushButton>("StoreButton", this, {74, 330, 101, 31}))
    , m_cancel(makePlaced<QPushButton>("CancelButton", this, {183, 330, 101, 31}))
{
    setFixedSize(kSize);
    m_name->setMaxLength(kNameLength);
    // A combo box ignores items added beyond its maximum count, so listBanks can show 20 banks at
    // most.
    m_banks->setMaxCount(kMostBanks);
    m_banks->setMaxVisibleItems(kMostBanks);
    m_store->setDefault(true);
    m_cancel->setAutoDefault(false);
    setTabChain({m_banks, m_store, m_cancel});

    connect(m_cancel, &QPushButton::clicked, this, &StoreDialog::CancelButton_clicked);
    connect(m_store, &QPushButton::clicked, this, &StoreDialog::StoreButton_clicked);
    // `activated` reports the user's choices only. Filling the box from code does not trigger it,
    // so execute fills the voice list itself.
    connect(m_banks, &QComboBox::activated, this, &StoreDialog::MemBankComboBox_activated);
    connect(m_name, &QLineEdit::textChanged, this, &StoreDialog::checkInputVoiceName);
    languageChange();
    initVoiceList();
}

void StoreDialog::languageChange()
{
    setWindowTitle(tr("Store Voice"));
    m_nameLabel->setText(tr("Voice Name:"));
    m_bankLabel->setText(tr("Memory Bank:"));
    m_voices->setHeaderLabels({tr("No."), tr("Voice Name")});
    m_store->setText(tr("Store"));
    m_cancel->setText(tr("Cancel"));
}

void StoreDialog::initVoiceList()
{
    m_voices->setRootIsDecorated(false);
    m_voices->setAllColumnsShowFocus(true);
    m_voices->setColumnWidth(kNumberColumn, kNumberWidth);
    m_voices->header()->setSectionsClickable(false);
}

void StoreDialog::execute()
{
    IKestraVoiceData* const voices = voiceData();
    if (!voices) {
        finish();
        return;
    }
    voices->ObserveEditVoiceName();
    m_name->setText(voices->getEditVoiceName());
    // Read back from the field, not from the memory, because the field cuts the name to ten
    // characters and has its yen signs replaced.
    m_initialName = m_name->text();
    links().fromMemory(*memoryAPI(), SIGNAL(editVoiceNameChanged(QString, int)),
                       SLOT(OnEditVoiceNameChanged(QString, int)));

    listBanks(*voices);
    fillVoiceList();
    run();
}

// Walks the bank numbers from 0 until a name comes back empty. A bank is kept if it is editable
// and its name contains, anywhere, the first four characters of the source bank's name. If the
// source bank has no name, that test passes for every bank.
void StoreDialog::listBanks(IKestraVoiceData& voices)
{
    const QString source = voices.bankName(EditBufferVoice(voices).bank);
    for (short bank = 0; !voices.bankName(bank).isEmpty(); ++bank) {
        const QString name = voices.bankName(bank);
        if (voices.isBankEditable(bank) && name.contains(source.left(kTypePrefixLength))
            && !name.contains("Current"))
            m_banks->addItem(name, int{bank});
    }
    // findText gives -1 if the source's own bank was left out, for example because it is not
    // editable.
    selectRow(*m_banks, m_banks->findText(source));
}

// The number comes from the item because rows and banks can differ: with bank 0 left out and bank
// 1 listed, row 0 means bank 1. Without a current item this gives 0, which looks like a real bank,
// so callers must know that one is chosen.
short StoreDialog::chosenBank() const
{
    return static_cast<short>(m_banks->currentData().toInt());
}

void StoreDialog::fillVoiceList()
{
    m_voices->clear();
    IKestraVoiceData* const voices = voiceData();
    if (!voices || m_banks->currentIndex() < 0)
        return;

    const EditBufferVoice source(*voices);
    QString category;
    // The first empty name marks the end of the bank.
    for (short voice = 0;; ++voice) {
        const QString name = voices->voiceNameCategory(chosenBank(), voice, category);
        if (name.isEmpty())
            return;
        // Shown numbers start at 1 and are padded to three characters, so voice 0 appears as "
        // 1"; the item data keeps the 0.
        auto* const item =
            new QTreeWidgetItem(m_voices, {QString::number(voice + 1).rightJustified(kNumberDigits), name});
        item->setData(kNumberColumn, Qt::UserRole, int{voice});
        // Compares the voice number alone, so the same row is preselected in whichever bank is
        // chosen: source voice 4 selects the row shown as 5. Making it current also selects it,
        // which StoreButton_clicked relies on.
        if (voice == source.voice)
            m_voices->setCurrentItem(item);
    }
}

void StoreDialog::StoreButton_clicked()
{
    IKestraVoiceData* const voices = voiceData();
    const QTreeWidgetItem* const target = m_voices->selectedItems().value(0);
    if (!voices || !target)
        return;

    const QString name = m_name->text();
    if (!isAscii(name)) {
        // The dialog may be destroyed while the message is open, so the field is touched only if
        // it still exists.
        const QPointer alive(this);
        NS_Utilities::showMessage(QMessageBox::Warning, this, messageCaption(),
                                  sharedText("Use the ASCII characters only"));
        if (alive)
            m_name->setText(m_initialName);
        return;
    }

    const auto voice = static_cast<short>(target->data(kNumberColumn, Qt::UserRole).toInt());
    // The type is fetched only to be handed back unchanged with the new name.
    int type = IKestraVoiceData::kNormalVoice;
    QString typeText;
    voices->getEditVoiceType(type, typeText);
    // Holds for an empty name too (0 spaces, size 0), so both an empty and an all-blank name are
    // stored as "Untitled".
    voices->setEditVoiceName(name.count(' ') == name.size() ? QStringLiteral("Untitled") : name, type);
    if (voices->storeEditBuffer(chosenBank(), voice))
        accept();
}

void StoreDialog::OnEditVoiceNameChanged(const QString& name, int)
{
    m_name->setText(name);
}

void StoreDialog::checkInputVoiceName(const QString& text)
{
    if (!text.contains(kYen))
        return;
    // setText moves the cursor to the end, so its place is kept and restored; it stays valid
    // because one character replaces one. setText also calls this slot again, but that text has no
    // yen sign left and returns at once.
    const int cursor = m_name->cursorPosition();
    m_name->setText(QString(text).replace(kYen, u'\\'));
    m_name->setCursorPosition(cursor);
}
