// The assign-data dialog on a real X server with a small laptop's screen:
// it opens whole on the screen with room for a title bar, a smaller and a larger window keep every
// pane at or above its minimum width, a layout saved on a larger window
// opens whole on this screen, and the element ids stay whole whatever the
// user opens first.
#include "XvfbTestMain.h"

#include "DialogFixture.h"

#include "CAssignDataFamilyPage.h"
#include "CAssignDataFindAllDlg.h"
#include "CAssignDataPage.h"
#include "CAssignDataServer.h"
#include "CMarkupStatic.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VRegistry.h"
#include "VTestEnvironment.h"
#include "VTestWorkWait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>


using namespace dialogfixture;

namespace {

// ms: the longest any window may take to answer, the test function's own
// limit less a fifth (a loaded machine slows the X server as much as the
// program); a wait bound by it ends as soon as the window has answered.
const int kWait = VTestWorkWaitMs(5000);

const long kPanes[] = {CAssignDataDlg::PaneFiltriElementi, CAssignDataDlg::PaneShortcutBar, CAssignDataDlg::PaneFiltri,
                       CAssignDataDlg::PaneArticoli, CAssignDataDlg::PaneDettagli};

// The panes narrower than their minimum or wider than their maximum, by id.
QString panesOutOfBounds(CAssignDataDlg *dialog)
{
    QStringList wrong;
    for (long id : kPanes) {
        VDockPane *pane = dialog->GetPaneHost()->FindPane(id);
        if (!pane || !pane->isVisible())
            continue;
        const int maximum = CAssignDataDlg::MaximumPaneWidth(id);
        if (pane->width() < CAssignDataDlg::MinimumPaneWidth(id) || (maximum && pane->width() > maximum))
            wrong << QStringLiteral("%1: %2").arg(id).arg(pane->width());
        // A content wider than its pane is cut at the pane's edge.
        if (const QWidget *content = pane->GetContent(); content && content->minimumSizeHint().width() > pane->width())
            wrong << QStringLiteral("%1: content %2 in %3").arg(id).arg(content->minimumSizeHint().width()).arg(pane->width());
    }
    return wrong.join(QStringLiteral(", "));
}

// The elements below a type node whose row, as the tree draws it, does
// not show the element's id whole; with what it shows.
QString idsCut(const CTreeCtrlElementi *tree, const QModelIndex &type)
{
    QStringList cut;
    QStringList ids;
    for (int r = 0; r < tree->model()->rowCount(type); ++r) {
        const QModelIndex row = tree->model()->index(r, 0, type);
        const QString id = row.data().toString().section(QStringLiteral(" - "), 0, 0);
        const QString shown = tree->ShownLabel(row);
        if (!shown.startsWith(id + QLatin1Char(' ')) || ids.contains(id))
            cut << QStringLiteral("\"%1\"").arg(shown);
        ids << id;
    }
    return cut.join(QStringLiteral(", "));
}

// Runs what the window has posted to itself (new widths, filters shown),
// as it does before a person's next click or key.
void settle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

// Whole on the screen with the title bar and borders that a desktop's
// window manager adds around it (this server has none).
bool wholeOnScreen(QWidget *window)
{
    const QMargins titleBar(4, 37, 4, 4);
    return window->screen()->availableGeometry().contains(window->frameGeometry().marginsAdded(titleBar));
}

} // namespace

class tst_AssignDataUnderX : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;

    QPointer<CAssignDataDlg> open()
    {
        QPointer<CAssignDataDlg> dialog = new CAssignDataDlg(m_banks->app.get(), exchangeCopy(*m_banks));
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog, kWait))
            return nullptr;
        dialog->Load();
        return dialog;
    }

    // The price list of bank 1 clicked in "Dedezov", open in its page.
    void openPriceList(CAssignDataDlg *dialog)
    {
        QTreeView *archives = dialog->GetShortcutPane()->GetArchiveTree();
        clickItem(archives, dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdElenco(1)));
        CAssignDataPage *page = dialog->GetPage(CAssignDataDlg::PaneArticoli);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->GetFrame()->isVisible(), kWait);
        settle();
    }

    // "Finestre" typed in the element tree, and its rows opened out with
    // the keys down to the first window.
    void openWindows(CTreeCtrlElementi *tree)
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, itemPoint(tree, tree->model()->index(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(tree->hasFocus(), kWait);
        QTest::keyClicks(tree, QStringLiteral("Finestre"));
        QVERIFY2(tree->currentIndex().data().toString().startsWith(QStringLiteral("Finestre")),
                 qPrintable(tree->currentIndex().data().toString()));
        for (int level = 0; level < 3; ++level) {
            QTest::keyClick(tree, Qt::Key_Right);
            QTest::keyClick(tree, Qt::Key_Down);
        }
        QVERIFY2(tree->currentIndex().data().toString().startsWith(QStringLiteral("ID: ")),
                 qPrintable(tree->currentIndex().data().toString()));
        settle();
    }

private slots:
    void initTestCase()
    {
        CAssignDataFindAllDlg::Install();
        CAssignDataFamilyPage::Install();
        m_banks = std::make_unique<DemoBanks>();
    }
    void cleanupTestCase() { m_banks.reset(); }

    // Opened for the first time it fits the screen; made small and large
    // again, no pane goes below its minimum, and the filters and details
    // never take more than their maximum.
    void resizeKeepsThePanesWithinBounds()
    {
        QPointer<CAssignDataDlg> dialog = open();
        QVERIFY(dialog);
        QTRY_VERIFY2_WITH_TIMEOUT(wholeOnScreen(dialog),
                                  qPrintable(QStringLiteral("%1 x %2").arg(dialog->width()).arg(dialog->height())), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(panesOutOfBounds(dialog), QString(), kWait);
        const QSize first = dialog->size();
        dialog->resize(1000, 600);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->size(), QSize(1000, 600), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(panesOutOfBounds(dialog), QString(), kWait);
        dialog->resize(first);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->size(), first, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(panesOutOfBounds(dialog), QString(), kWait);
        // The pages, where the work is, are the widest.
        const int page = dialog->GetPaneHost()->FindPane(CAssignDataDlg::PaneArticoli)->width();
        for (long id : kPanes)
            QVERIFY2(id == CAssignDataDlg::PaneArticoli || dialog->GetPaneHost()->FindPane(id)->width() < page,
                     qPrintable(QStringLiteral("%1 against %2").arg(dialog->GetPaneHost()->FindPane(id)->width()).arg(page)));
        delete dialog.data();
    }

    // The README's work on a 1366 x 768 screen: the price list picked in
    // "Dedezov" and the windows opened out in the element tree with the
    // keys, in either order. Every window's row shows its id whole, and
    // the details of the element reached name it.
    void idsStayWholeWhateverOpensFirst_data()
    {
        QTest::addColumn<bool>("priceListFirst");
        QTest::newRow("price list first") << true;
        QTest::newRow("tree first") << false;
    }
    void idsStayWholeWhateverOpensFirst()
    {
        QFETCH(bool, priceListFirst);
        // Opened as the server opens it: shown, then loaded once the method
        // has answered.
        QPointer<CAssignDataDlg> dialog =
            qobject_cast<CAssignDataDlg *>(CAssignDataServer::Open(*m_banks->app, exchangeCopy(*m_banks)));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kWait));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->GetModel().GetElemModel()->rowCount() > 0, kWait);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog, kWait));
        QTRY_VERIFY_WITH_TIMEOUT(wholeOnScreen(dialog), kWait);
        CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
        for (int step = 0; step < 2; ++step) {
            if ((step == 0) == priceListFirst)
                openPriceList(dialog);
            else
                openWindows(tree);
            if (QTest::currentTestFailed())
                return;
        }
        const QModelIndex element = tree->currentIndex();
        QCOMPARE(tree->model()->rowCount(element.parent()), 3);
        QTRY_COMPARE_WITH_TIMEOUT(idsCut(tree, element.parent()), QString(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(panesOutOfBounds(dialog), QString(), kWait);
        // Back to the element with a click: the details name it by its id.
        clickItem(tree, element);
        const QString id = element.data().toString().section(QStringLiteral(" - "), 0, 0);
        QTRY_VERIFY2_WITH_TIMEOUT(dialog->GetDetailView()->toPlainText().contains(id),
                                  qPrintable(dialog->GetDetailView()->toPlainText()), kWait);
        delete dialog.data();
    }

    // A window left at 1920 x 1080 opens again whole on this screen, its
    // panes within their bounds.
    void largeLayoutOpensOnASmallScreen()
    {
        {
            QPointer<CAssignDataDlg> dialog = open();
            QVERIFY(dialog);
            dialog->setGeometry(0, 0, 1920, 1080);
            QTRY_COMPARE_WITH_TIMEOUT(dialog->size(), QSize(1920, 1080), kWait);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWait);
        }
        QPointer<CAssignDataDlg> dialog = open();
        QVERIFY(dialog);
        QTRY_VERIFY2_WITH_TIMEOUT(wholeOnScreen(dialog),
                                  qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                 .arg(dialog->frameGeometry().x())
                                                 .arg(dialog->frameGeometry().y())
                                                 .arg(dialog->frameGeometry().width())
                                                 .arg(dialog->frameGeometry().height())),
                                  kWait);
        QTRY_COMPARE_WITH_TIMEOUT(panesOutOfBounds(dialog), QString(), kWait);
        delete dialog.data();
    }
};

int main(int argc, char **argv)
{
    // A home of the test's own: the saved layout must not come from anywhere.
    VTestEnvironment home;
    return RunUnderXvfb<tst_AssignDataUnderX>(argc, argv, "tst_assigndata_xvfb", "1366x768x24");
}

#include "tst_AssignDataUnderX.moc"
