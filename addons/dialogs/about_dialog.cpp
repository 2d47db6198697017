/*
 * Builds the modal About box and fills in its text. The constructor makes the labels and the
 * button, nests them in one column of layouts, and ends with languageChange(), which holds the
 * wording so that it can be set again without rebuilding widgets. execute() settles the size and
 * then runs the dialog; the button closes it through accept().
 */
#include "addons/dialogs/about_dialog.h"

#include "addons/common/images.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* kVersion = "2.2.2";
constexpr const char* kCopyrightYears = "2024-2026";
constexpr QSize kFirstSize{379, 228};
constexpr QSize kButtonSize{60, 25};
constexpr int kLogoSpacing = 50;

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : ModalDialog(parent, "AboutDialog")
    , m_version(makeText("VersionTextLabel"))
    , m_copyright(makeText("CopyrightTextLabel"))
    , m_hostingNotice(makeText("HalyardTextLabel"))
    , m_studioNotice(makeText("DeckweaveTextLabel"))
    , m_ok(makeNamed<QPushButton>("OKButton", this))
{
    setWindowIcon(addOnPixmap("kestra_Marlo_Quillon_apri__win16-256_icon.png"));
    m_ok->setFixedSize(kButtonSize);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The inner layouts are made without a parent; addLayout() later gives each to the layout
    // around it, which then owns it.
    auto* const product = new QVBoxLayout;
    product->addWidget(m_version);
    product->addWidget(m_copyright);

    auto* const heading = new QHBoxLayout;
    heading->addWidget(makePicture("IconPixmapLabel", "kestra_Marlo_Quillon_apri__win32-256_icon.png"));
    // Stretch 1 gives the spare width to the text, which leaves the button at the outer edge.
    heading->addLayout(product, 1);
    heading->addWidget(m_ok);

    auto* const logos = new QHBoxLayout;
    // Equal stretches on both sides keep the pair of pictures centred as the width changes.
    logos->addStretch();
    logos->addWidget(makePicture("HalyardPixmapLabel", "kestra_Halyard.png"));
    logos->addSpacing(kLogoSpacing);
    logos->addWidget(makePicture("HalyardPixmapLabel_2", "kestra_Halyard2.png"));
    logos->addStretch();

    QVBoxLayout* const column = makeColumn("AboutDialogLayout");
    column->addLayout(heading);
    column->addWidget(makeLine("upperLine"));
    column->addLayout(logos);
    column->addWidget(m_hostingNotice);
    column->addWidget(makeLine("lowerLine"));
    column->addWidget(makePicture("DWLabel", "kestra_DWRecall.png"), 0, Qt::AlignHCenter);
    column->addWidget(m_studioNotice);
    // Last, because it writes to labels and a button that must exist by then.
    languageChange();
}

void AboutDialog::languageChange()
{
    setWindowTitle(tr("About"));
    m_ok->setText(tr("OK"));
    // The number stays outside tr(), so a new version needs no new translation.
    m_version->setText(tr("Marlo Quillon Ver: ") + kVersion);
    m_copyright->setText(tr("Copyright © ") + kCopyrightYears
                         + tr("\nThe Marlo Quillon authors. All rights reserved."));
    m_hostingNotice->setText(tr("Halyard and the Halyard pennant are marks of the Halyard Guild."));
    m_studioNotice->setText(tr("Deckweave and Deckweave Recall are marks of the Deckweave Circle."));
}

void AboutDialog::execute()
{
    resizeToAtLeast(kFirstSize);
    run();
}

QLabel* AboutDialog::makeText(const char* name)
{
    auto* const label = makeNamed<QLabel>(name, this);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* AboutDialog::makePicture(const char* name, const char* picture)
{
    auto* const label = makeNamed<QLabel>(name, this);
    label->setPixmap(addOnPixmap(picture));
    // Keeps layouts from stretching the label beyond its picture.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QFrame* AboutDialog::makeLine(const char* name)
{
    auto* const line = makeNamed<QFrame>(name, this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
