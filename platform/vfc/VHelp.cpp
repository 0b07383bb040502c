/*
 * Turns a book and a topic into a local file URL under the help folder and hands it to the current
 * VHelpViewer. Showing and searching both take their page from VHelpTopicUrl, so its path checks
 * apply to each. A request without a page or a viewer is logged and answers 0.
 */
#include "VHelp.h"
#include "VHelpPath.h"
#include "VHelpViewer.h"

#include <QDebug>
#include <QDir>

namespace {

constexpr const char *kContents = "index.htm";

// A book or topic name may not climb out of the help folder.
bool isPlainPath(const QString &path)
{
    // Empty parts are skipped: "a//b" passes, while "", "/" and "a/../b" do not.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

QString normalised(QString path)
{
    // Backslashes are turned first so that leading ones are stripped by the loop as well.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

} // namespace

QUrl VHelpTopicUrl(const QString &book, const QString &topic)
{
    const QString folder = VHelpGetPath();
    const QString b = normalised(book), t = normalised(topic);
    // The book must be a single folder name; the topic may lie in subfolders of it.
    if (folder.isEmpty() || !isPlainPath(b) || b.contains(QLatin1Char('/')) || !isPlainPath(t))
        return {};
    return QUrl::fromLocalFile(QDir(folder).filePath(b + QLatin1Char('/') + t));
}

long VHelpShow(const QString &book, const QString &topic)
{
    const QUrl page = VHelpTopicUrl(book, topic);
    VHelpViewer *viewer = VHelpViewer::Current();
    if (page.isEmpty() || !viewer) {
        qInfo().noquote() << QStringLiteral("help: %1 / %2 not shown (%3)")
                                 .arg(book, topic, page.isEmpty() ? QStringLiteral("no such page")
                                                                  : QStringLiteral("no help viewer"));
        return 0;
    }
    return viewer->ShowPage(page);
}

long VHelpFind(const QString &book, const QString &text)
{
    const QUrl contents = VHelpTopicUrl(book, QLatin1String(kContents));
    VHelpViewer *viewer = VHelpViewer::Current();
    if (contents.isEmpty() || !viewer || text.isEmpty()) {
        qInfo().noquote() << QStringLiteral("help: no search for \"%1\" in %2").arg(text, book);
        return 0;
    }
    return viewer->FindText(contents, text);
}

long VHelpContents(const QString &book)
{
    return VHelpShow(book, QLatin1String(kContents));
}
