/*
 * Checks that installing the loader maps no web engine, and that the first request for a page
 * loads the HTML library, whose viewer replaces the current one and shows the page in a window.
 */
#include "vtest.h"
#include "VTestWorkWait.h"

#include "VArchiviHtmlLoader.h"
#include "VDHtmlLanguageFolder.h"
#include "VHelpViewer.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {

// Linux lists a process's mapped files here as text, so a library counts as loaded when its name
// occurs anywhere in that list; a list that cannot be opened gives false.
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

QWidget *shownPage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QWidget *page = w->isVisible() ? w->findChild<QWidget *>(QStringLiteral("helpPage")) : nullptr)
            return page;
    }
    return nullptr;
}

} // namespace

class tst_VArchiviHtmlLoader : public QObject {
    Q_OBJECT
private slots:
    void firstHelpPageLoadsTheWindows();
};

void tst_VArchiviHtmlLoader::firstHelpPageLoadsTheWindows()
{
    VArchiviHtmlLoader::Install();
    QVERIFY(!VArchiviHtmlLoader::IsLoaded());
    QVERIFY(!mapped("libQt6WebEngineCore"));
    // Kept only to compare addresses after the load, when Current() has to return another viewer.
    VHelpViewer *standIn = VHelpViewer::Current();
    QVERIFY(standIn);

    QCOMPARE(standIn->ShowPage(VDHtmlLanguageFolder::PageUrl(QStringLiteral("Help.htm"))), 1);
    QVERIFY(VArchiviHtmlLoader::IsLoaded());
    QVERIFY(mapped("libDedezov_html_gui"));
    QVERIFY(mapped("libQt6WebEngineCore"));
    // The library's own viewer took over, and shows the page.
    QVERIFY(VHelpViewer::Current() != standIn);
    QTRY_VERIFY_WITH_TIMEOUT(shownPage(), VTestWorkWaitMs(10000));
    QTRY_COMPARE_WITH_TIMEOUT(shownPage()->property("url").toUrl().fileName(), QStringLiteral("Help.htm"), VTestWorkWaitMs(10000));
}

VTEST_CLASS(tst_VArchiviHtmlLoader)
#include "tst_VArchiviHtmlLoader.moc"
