/*
 * Counts widgets, and swaps a widget's children for a faded picture of the widget. Hiding grabs
 * the picture, shows it on a cover, which is one more child, and then hides the other children;
 * showing reverses this. The cover is found again by its object name and reused until it is
 * deleted.
 */
#include "utilities/widget_tree.h"

#include "utilities/images.h"

#include <QApplication>
#include <QWidget>

namespace NS_Utilities {
namespace {

constexpr QLatin1StringView kCoverName("1976_disabled_widget_name_1965");

// Menus and dialogs are children too, but no part of the widget's face.
void setContentsVisible(const QWidget& widget, bool visible)
{
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->objectName() != kCoverName)
            child->setVisible(visible);
    }
}

void showCover(QWidget& widget, QWidget* cover)
{
    // With the cover showing, the children are hidden already, and a new grab would fade the
    // picture a second time.
    if (cover && !cover->isHidden())
        return;

    QPixmap faded;
    // Has to come before the children are hidden below, or they would be missing from the picture.
    createDisabledImage(&widget, &faded);
    if (!cover) {
        cover = new QWidget(&widget);
        cover->setObjectName(kCoverName);
        // Without this, a plain child widget would not paint its background brush, which carries
        // the picture.
        cover->setAutoFillBackground(true);
    }
    QPalette palette = cover->palette();
    palette.setBrush(cover->backgroundRole(), faded);
    cover->setPalette(palette);
    cover->setGeometry(widget.rect());
    cover->show();
    setContentsVisible(widget, false);
}

} // namespace

int numberOfWidgets(QWidget* widget)
{
    return static_cast<int>(widget ? 1 + widget->findChildren<QWidget*>().size()
                                   : QApplication::allWidgets().size());
}

void createDisabledImage(QWidget* widget, QPixmap* result)
{
    if (widget && result)
        *result = QPixmap::fromImage(applyFade(widget->grab()));
}

void hideShowWidgets(bool hide, QWidget* widget, bool whole)
{
    auto* cover = widget->findChild<QWidget*>(kCoverName);
    if (whole) {
        delete cover;
        if (hide)
            widget->deleteLater();
        else
            widget->show();
    } else if (hide) {
        showCover(*widget, cover);
    } else {
        if (cover)
            cover->hide();
        setContentsVisible(*widget, true);
    }
}

} // namespace NS_Utilities
