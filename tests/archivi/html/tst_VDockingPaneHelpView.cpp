/*
 * Puts the help pane in a docking frame beside an archive view and uses it as a user would: a
 * link, back, forward, home, a typed search and a link into a help book. The steps form one chain
 * in one test, each starting from the page and history the one before left. Pages of the pane are
 * checked by file name, while searches and help books are caught by a recording viewer. Page loads
 * and scripts run asynchronously, so the helpers wait for them before the next step.
 */
#include "vtest.h"
#include "VTestWorkWait.h"
#include "FrameTestHost.h"
#include "HtmlTestDoubles.h"

#include "VDHtmlView.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneHelpFrame.h"
#include "VDockingPaneHelpView.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"
#include "VHelpPath.h"
#include "VHelpViewer.h"
#include "VRegistry.h"
#include "VResourceLanguage.h"
#include "VRuntimeClass.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QtTest>

namespace {

using P = VDockingPaneFramePaneInfo;

// One frame: the archive's view and, on the right, the help frame with the
// help pane.
P panes[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, P::CentralViewPaneID, &FrameTestDescriptionView::Class(), {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::HelpBegin, 301, nullptr, {0, 0, 300, 400}, 1, 0, 1, 0, 0, nullptr, nullptr},
    {P::Pane, P::CentralViewPaneID, &VDockingPaneHelpView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 0, nullptr, nullptr},
    {P::HelpEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};
// Built from the rows above, so it must stay below them. Their order counts: the pane between
// HelpBegin and HelpEnd is the help frame's, and End is the last row.
FrameTestTable frames(QStringLiteral("HelpTest"), panes);

// Only the file name is compared, so the test does not depend on where the pages are kept.
QString pageName(VDockingPaneHelpView *pane)
{
    return pane->View()->url().fileName();
}

bool waitForPage(VDockingPaneHelpView *pane, const QString &name)
{
    // Both conditions are needed: the view may still count as loaded for the old page, and the
    // address may change before the new page is complete.
    return QTest::qWaitFor([&] { return pane->View()->IsLoaded() && pageName(pane) == name; }, 30000);
}

// Finds the button by the text of its default action, which must match exactly. QFAIL records the
// failure and returns from this helper only.
void clickAction(VDockingPaneHelpView *pane, const QString &text)
{
    for (QToolButton *b : pane->findChildren<QToolButton *>()) {
        if (b->defaultAction() && b->defaultAction()->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
}

// A click where a user clicks: on the middle of the page's element id (the
// engine keeps in its history only what a user's gesture opened).
bool clickElement(VDockingPaneHelpView *pane, const QString &id)
{
    // The script's answer arrives later through a callback that fills these two locals, so the
    // function waits for done before it goes on.
    QString where;
    bool done = false;
    pane->View()->page()->runJavaScript(
        QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                       "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()").arg(id),
        [&](const QVariant &v) {
            where = v.toString();
            // Set after where, so that the wait cannot end before the position is there.
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return false;
    const QStringList xy = where.split(QLatin1Char(','));
    // An id that is not on the page makes the script fail. The answer is then an empty text, which
    // splits into one part, and the function gives false without clicking.
    if (xy.size() != 2)
        return false;
    QWidget *target = pane->View()->focusProxy() ? pane->View()->focusProxy() : pane->View();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    return true;
}

// True means the script has ended, not that it succeeded: its result is ignored.
bool runScript(VDockingPaneHelpView *pane, const QString &script)
{
    bool done = false;
    pane->View()->page()->runJavaScript(script, [&](const QVariant &) { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

} // namespace

class tst_VDockingPaneHelpView : public QObject {
    Q_OBJECT
private slots:
    void paneBesideTheArchive();
};

void tst_VDockingPaneHelpView::paneBesideTheArchive()
{
    // The general help page is the home.
    VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 1);
    QTemporaryDir help;
    VHelpSetPath(help.path());
    RecordingViewer viewer;
    // From here on searches and help books go to the local recording viewer; the previous one is
    // put back at the end.
    VHelpViewer *previous = VHelpViewer::Install(&viewer);
    VDockingPaneFrameManager archive;
    FrameTestHost host(archive, frames.table);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *pane = host.findChild<VDockingPaneHelpView *>();
    QVERIFY(pane);
    QVERIFY(qobject_cast<VDockingPaneHelpFrame *>(pane->parentWidget()) ||
            pane->parentWidget()->findChild<VDockingPaneHelpView *>());
    QVERIFY(waitForPage(pane, QStringLiteral("Help.htm")));
    // Mode 1 has no entry in the chooser: nothing is selected.
    QCOMPARE(pane->Chooser()->currentIndex(), -1);
    // The button texts are loaded from the string resources by number, since clickAction looks
    // buttons up by their text.
    const QString back = VResourceLanguage(QStringLiteral("Dedezov")).LoadString(15479);
    const QString forward = VResourceLanguage(QStringLiteral("Dedezov")).LoadString(15480);
    const QString home = VResourceLanguage(QStringLiteral("Dedezov")).LoadString(15478);
    // The home page is the first one opened, so there is nothing to go back to yet.
    QVERIFY(!pane->Model().IsBackEnabled());

    QVERIFY(clickElement(pane, QStringLiteral("argomenti")));
    QVERIFY(waitForPage(pane, QStringLiteral("Argomenti.htm")));
    // The history may be updated a little after the page has loaded, so the state of the button is
    // waited for before it is clicked.
    QTRY_VERIFY(pane->Model().IsBackEnabled());
    clickAction(pane, back);
    QVERIFY(waitForPage(pane, QStringLiteral("Help.htm")));
    QTRY_VERIFY(pane->Model().IsForwardEnabled());
    clickAction(pane, forward);
    QVERIFY(waitForPage(pane, QStringLiteral("Argomenti.htm")));
    clickAction(pane, home);
    QVERIFY(waitForPage(pane, QStringLiteral("Help.htm")));

    // A search typed into the page's form and sent with Enter (once the
    // page's script talks to the pane).
    QTRY_VERIFY_WITH_TIMEOUT(pane->View()->IsConnected(), VTestWorkWaitMs(30000));
    // The field gets the focus by script, but the text goes in as real key presses, so Enter sends
    // the form as it does for a user.
    QVERIFY(runScript(pane, QStringLiteral("document.getElementById('textfind').focus()")));
    // Keys, like clicks, must go to the view's focus proxy to reach the page.
    QWidget *keys = pane->View()->focusProxy() ? pane->View()->focusProxy() : pane->View();
    QTest::keyClicks(keys, QStringLiteral("intonaco"));
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.found, QStringList{QStringLiteral("intonaco")}, VTestWorkWaitMs(10000));

    // A link into a help book opens it in the viewer.
    QVERIFY(clickElement(pane, QStringLiteral("attivita")));
    // The count is exactly 1 because the pages visited before opened in the pane itself and never
    // reached the viewer.
    QTRY_COMPARE_WITH_TIMEOUT(viewer.shown.size(), 1, VTestWorkWaitMs(10000));
    VHelpViewer::Install(previous);
}

VTEST_CLASS(tst_VDockingPaneHelpView)
#include "tst_VDockingPaneHelpView.moc"
