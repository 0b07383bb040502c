#include "vtest.h"
#include "VTestWorkWait.h"
#include "HtmlTestDoubles.h"

#include "DemoFrameTable.h"
#include "DemoFramesHost.h"
#include "VDHtmlView.h"
#include "VDockPane.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneHelpView.h"
#include "VRegistry.h"

#include <QDockWidget>
#include <QtTest>

namespace {

// A user's click on the middle of the page's element id.
bool clickElement(VDHtmlView *view, const QString &id)
{
    const QString at = evaluate(view->page(), QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                             ".getBoundingClientRect();return Math.round(r.left+"
                                                             "r.width/2)+','+Math.round(r.top+r.height/2);})()")
                                                  .arg(id));
    const QStringList xy = at.split(QLatin1Char(','));
    if (xy.size() != 2)
        return false;
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    return true;
}

} // namespace

// The help pane beside the demo's specifications: the links of its page
// run a command of the program ("appcmd") and one of the frame that holds
// the pane ("sezcmd").
class tst_DemoHelpCommands : public QObject {
    Q_OBJECT
private slots:
    void linksRunCommands();
};

void tst_DemoHelpCommands::linksRunCommands()
{
    // The activity page is the home.
    VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("HelpShow"), 0);
    DemoFramesHost host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.GetArchive()->SelectFrame(2);
    auto *frame = dynamic_cast<VDockingPaneFrame *>(host.GetArchive()->GetFrame(2));
    QVERIFY(frame);
    VDockingPaneHelpView *pane = nullptr;
    QTRY_VERIFY((pane = frame->findChild<VDockingPaneHelpView *>()) && pane->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(pane->View()->IsConnected() &&
                                 pane->View()->url().fileName() == QLatin1String("ComandiDemo.htm"),
                             30000);

    // The program's command: the section list comes back.
    host.GetSectionPane()->hide();
    QVERIFY(clickElement(pane->View(), QStringLiteral("sezioni")));
    QTRY_VERIFY_WITH_TIMEOUT(host.GetSectionPane()->isVisible(), VTestWorkWaitMs(10000));

    // The frame's command: its pane of items closes, and opens again.
    auto *voci = frame->findChild<VDockPane *>(QStringLiteral("pane201"));
    QVERIFY(voci);
    const bool open = !voci->IsClosed();
    QVERIFY(clickElement(pane->View(), QStringLiteral("voci")));
    QTRY_COMPARE_WITH_TIMEOUT(!voci->IsClosed(), !open, VTestWorkWaitMs(10000));
    QVERIFY(clickElement(pane->View(), QStringLiteral("voci")));
    QTRY_COMPARE_WITH_TIMEOUT(!voci->IsClosed(), open, VTestWorkWaitMs(10000));
    // Nothing loaded in place of the page.
    QCOMPARE(pane->View()->url().fileName(), QStringLiteral("ComandiDemo.htm"));
}

VTEST_CLASS(tst_DemoHelpCommands)
#include "tst_DemoHelpCommands.moc"
