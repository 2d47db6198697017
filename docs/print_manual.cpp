// print-manual <manual.md> <Manual.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextTable>

#include <iostream>

namespace {

constexpr int kFontPoints = 10;
constexpr int kParagraphGap = 6;
constexpr int kHeadingGap = 16;
constexpr int kCellPadding = 3;

void typeset(QTextDocument& document)
{
    // A table's cells hold blocks too, so this loop also passes through the text inside tables.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        // Plain paragraphs have level 0 and the title level 1, so only headings from level 2 down
        // get the 16 above them.
        format.setTopMargin(format.headingLevel() > 1 ? kHeadingGap : 0);
        // Within a table the cell padding makes the space, and a paragraph gap would only stretch
        // the rows.
        format.setBottomMargin(cursor.currentTable() ? 0 : kParagraphGap);
        cursor.setBlockFormat(format);
    }
    // These are the frames directly below the root; a table nested in another would keep its
    // format.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setBorderCollapse(true);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(Qt::lightGray);
            format.setCellPadding(kCellPadding);
            format.setBottomMargin(kHeadingGap);
            table->setFormat(format);
        }
    }
}

bool print(const QString& markdown, const QString& pdf)
{
    QFile source(markdown);
    // Writes to a temporary file that replaces the target only on commit, so a failed run leaves
    // an earlier PDF as it was.
    QSaveFile target(pdf);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;

    QTextDocument document;
    document.setDefaultFont(QFont("Liberation Sans", kFontPoints));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    typeset(document);

    QPdfWriter writer(&target);
    writer.setTitle("Marlo Quillon");
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The document has no page size of its own, so QTextDocument adds margins when it prints; the
    // writer's would come on top of them.
    writer.setPageMargins({});
    document.print(&writer);
    return target.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is made, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would complain on a build machine that has no desktop.
    QLoggingCategory::setFilterRules("default.warning=false");
    const QGuiApplication application(argc, argv);

    // With a missing argument, value() yields an empty name instead of reading out of range;
    // opening then fails and the message below appears.
    if (print(QGuiApplication::arguments().value(1), QGuiApplication::arguments().value(2)))
        return EXIT_SUCCESS;
    std::cerr << "cannot print the manual\n";
    return EXIT_FAILURE;
}
