// The generation and quick-set dialogs on a real X server with a small
// laptop's screen: each opens whole, with room for a window manager's
// title bar, and the quick-set dialog left at 1920 x 1080 comes back
// whole on this screen with its buttons in reach.
#include "XvfbTestMain.h"
#include "XWindowManager.h"

#include "GenerationFixture.h"
#include "GeneraDlgFixture.h"
#include "QuickSetFixture.h"

#include "CGeneraCapDlg.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraManDlg.h"
#include "CGenerateSicurezzaDlg.h"
#include "CImportExportQSDlg.h"
#include "VArchiviGuiInstall.h"
#include "VArchiviNames.h"
#include "VPromptMessageBox.h"
#include "VTestEnvironment.h"
#include "VTestWorkWait.h"
#include "VWindowPlacement.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace fixture;

namespace {

// ms: the longest any window may take to answer, the test function's own
// limit less a fifth (a loaded machine slows the X server as much as the
// program); a wait bound by it ends as soon as the window has answered.
const int kWait = VTestWorkWaitMs(5000);

// A usual window manager's frame: a title bar and thin borders.
const QMargins kFrame(4, 30, 4, 4);

// Empty when the window, framed so, lies whole on its screen.
QString offScreen(QWidget *window)
{
    const QRect framed = window->geometry() + kFrame;
    if (window->screen()->availableGeometry().contains(framed))
        return {};
    return QStringLiteral("%1,%2 %3 x %4").arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height());
}

// Empty when each button lies whole within its window and the screen.
QString buttonsOutOfReach(QWidget *window)
{
    QStringList out;
    const QRect screen = window->screen()->availableGeometry();
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (!b->isVisible() || b->window() != window)
            continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!window->rect().contains(QRect(b->mapTo(window, QPoint(0, 0)), b->size())) || !screen.contains(global))
            out << b->text();
    }
    return out.join(QStringLiteral(", "));
}

// Real clicks through the X server (xdotool), at a point of the screen.
bool xClick(const QPoint &global, int repeat = 1)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    return QProcess::execute(tool, {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")})
           == 0;
}

// The window the X server's WM_TRANSIENT_FOR of a window names (0: none):
// what a window manager reads to keep a window above another.
WId transientFor(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
    if (!xprop.waitForFinished(kWait))
        return 0;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("0x"));
    return at < 0 ? 0 : WId(out.mid(at + 2).trimmed().toULongLong(nullptr, 16));
}

} // namespace

class tst_GenerationUnderX : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;

    QWidget *Create(const QString &kind)
    {
        const QString folder = m_banks->path({});
        if (kind == QLatin1String("computo"))
            return new CGeneraCmpCntDlg(m_banks->app.get(), copyOf(*m_banks, DemoData::GeneraFile(folder), QStringLiteral("g.txt")));
        if (kind == QLatin1String("sicurezza"))
            return new CGenerateSicurezzaDlg(m_banks->app.get(), copyOf(*m_banks, DemoData::SicurezzaFile(folder), QStringLiteral("s.txt")));
        if (kind == QLatin1String("capitolati"))
            return new CGeneraCapDlg(m_banks->app.get(), QString());
        if (kind == QLatin1String("manutenzione"))
            return new CGeneraManDlg(m_banks->app.get(), QString());
        auto *dialog = new CImportExportQSDlg(m_banks->app.get(),
                                              copyOf(*m_banks, DemoData::QuickSetInputFile(folder), QStringLiteral("q.txt")), 1);
        dialog->Load();
        return dialog;
    }

private slots:
    void initTestCase() { m_banks = std::make_unique<DemoBanks>(); }
    void cleanupTestCase() { m_banks.reset(); }

    // Built at their own sizes, they open whole on this screen.
    void opensWhole_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"computo", "sicurezza", "capitolati", "manutenzione", "quickset"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void opensWhole()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> dialog(Create(kind));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get(), kWait));
        QTRY_COMPARE_WITH_TIMEOUT(offScreen(dialog.get()), QString(), kWait);
        QCOMPARE(buttonsOutOfReach(dialog.get()), QString());
    }

    // The archive chosen in the browser with a real double click, over the
    // dialog or beside it (where the release lands on no window of the
    // program): the very next click on the dialog counts.
    void theClickAfterTheBrowserCounts_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::newRow("over the dialog") << false;
        QTest::newRow("beside the dialog") << true;
    }
    void theClickAfterTheBrowserCounts()
    {
        QFETCH(bool, beside);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed for clicks through the X server");
        VArchiviGuiInstall();
        const QStringList codes = m_banks->demo().CodiciCapitolati(1);
        const QString list = m_banks->path(QStringLiteral("voci-x.txt"));
        QVERIFY(writeAll(list, genfixture::itemList(1, {codes.at(1)})));
        CGeneraCapDlg dialog(m_banks->app.get(), list);
        dialog.Carica();
        dialog.move(0, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWait));
        const long archive = m_banks->demo().IdCapitolatiLavoro();
        bool doubleClicked = false;
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        QTimer driver;
        driver.setInterval(20);
        QElapsedTimer spent;
        spent.start();
        QObject::connect(&driver, &QTimer::timeout, &driver, [&] {
            auto *browser = qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget());
            if (!browser || !QTest::qWaitForWindowExposed(browser, kWait))
                return;
            QListView *files = browser->List();
            if (genfixture::keyToRow(files, QStringLiteral("Lavori")))
                QTest::keyClick(files, Qt::Key_Return);
            if (genfixture::keyToRow(files, QStringLiteral("Ristrutturazione scuola di via Verdi"))) {
                const QPoint job = files->visualRect(files->currentIndex()).center();
                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, job);
                QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, job);
            }
            const QString name = VArchiviName(&m_banks->app->GetOwnDatabase(), archive, 0);
            QModelIndex pick;
            for (int r = 0; r < files->model()->rowCount() && !pick.isValid(); ++r)
                if (files->model()->index(r, 0).data().toString() == name)
                    pick = files->model()->index(r, 0);
            if (!pick.isValid()) {
                // A busy machine may still be filling the list: look again
                // on the next turn, and give up only after the wait.
                if (spent.elapsed() < kWait)
                    return;
                driver.stop();
                QTest::keyClick(files, Qt::Key_Escape);
                return;
            }
            driver.stop();
            files->scrollTo(pick);
            if (beside)
                browser->move(dialog.frameGeometry().right() + 20, 0);
            // The X server has the browser where it was moved and the list
            // scrolled before the pointer goes there: the click lands on the
            // row shown.
            QGuiApplication::sync();
            const QPoint at = files->viewport()->mapToGlobal(files->visualRect(pick).center());
            doubleClicked = xClick(at, 2);
        });
        driver.start();
        QVERIFY(genfixture::button(&dialog, "chooseArchive")->isEnabled());
        QTest::mouseClick(genfixture::button(&dialog, "chooseArchive"), Qt::LeftButton);
        QVERIFY(doubleClicked);
        QVERIFY(genfixture::button(&dialog, "okButton")->isEnabled());
        QPushButton *cancel = genfixture::button(&dialog, "cancelButton");
        QVERIFY(xClick(cancel->mapToGlobal(cancel->rect().center())));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kWait);
    }

    // A notice of the program's start (the keyring that did not answer) is
    // still up when the generation opens, and it is the active window (the
    // user clicked it, or a window manager left the keyboard with it) when
    // the archive browser opens: the browser is the dialog's, not the
    // notice's, and the notice belongs to the browser for the X server, so
    // a window manager keeps it above; it goes back to the dialog when the
    // browser closes. Under a window manager, which decides the order of
    // the windows, the notice is seen above the browser too.
    void noticeAboveTheArchiveBrowser_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("openbox") << true;
        QTest::newRow("no window manager") << false;
    }
    void noticeAboveTheArchiveBrowser()
    {
        QFETCH(bool, windowManager);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xdotool and xprop are needed to click and to read the X server's ties");
        std::unique_ptr<XWindowManager> manager;
        if (windowManager) {
            manager = std::make_unique<XWindowManager>(kWait);
            if (!manager->IsUp())
                QSKIP(qPrintable(manager->Why()));
        }
        VArchiviGuiInstall();
        VPromptMessageBox prompt;
        VPrompt *previous = VPrompt::Install(&prompt);
        const auto restore = qScopeGuard([previous] { VPrompt::Install(previous); });
        // A text of each row's own: a notice of an earlier row still going
        // would answer for it.
        const QString text = QStringLiteral("Nessun servizio del portachiavi del sistema ha risposto (%1).").arg(QTest::currentDataTag());
        prompt.Notify(text, VPrompt::MB_ICONEXCLAMATION);
        QPointer<QMessageBox> box;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible() && b->text() == text)
                box = b;
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box, kWait));

        const QStringList codes = m_banks->demo().CodiciCapitolati(1);
        const QString list = m_banks->path(QStringLiteral("voci-avviso.txt"));
        QVERIFY(writeAll(list, genfixture::itemList(1, {codes.at(1)})));
        CGeneraCapDlg dialog(m_banks->app.get(), list);
        dialog.Carica();
        dialog.move(0, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), dialog.winId(), kWait);

        WId tie = 0;
        WId browserWindow = 0;
        bool ownedByTheDialog = false;
        bool seenAbove = !windowManager;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, &driver, [&] {
            auto *browser = qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget());
            if (!browser || !QTest::qWaitForWindowExposed(browser, kWait))
                return;
            driver.stop();
            browserWindow = browser->winId();
            ownedByTheDialog = browser->parentWidget() == &dialog;
            QElapsedTimer waited;
            waited.start();
            while ((tie = transientFor(box)) != browserWindow && waited.elapsed() < kWait)
                QTest::qWait(50);
            // As the window manager keeps them, once it has placed both.
            waited.restart();
            while (!seenAbove && waited.elapsed() < kWait)
                if (!(seenAbove = XWindowManager::IsAbove(box, browser)))
                    QTest::qWait(50);
            QTest::keyClick(browser->List(), Qt::Key_Escape);
        });
        driver.start();
        QPushButton *choose = genfixture::button(&dialog, "chooseArchive");
        if (windowManager) {
            // The user clicks the dialog's button, as a person does: the
            // window manager gives the dialog the keyboard first.
            QVERIFY(xClick(choose->mapToGlobal(choose->rect().center())));
        } else {
            box->activateWindow();
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(box.data()), kWait);
            // The button pressed without moving the keyboard (a click through
            // the X server would give it to the dialog first).
            QTest::mouseClick(choose, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(browserWindow != 0 && !qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget()), kWait);
        QVERIFY(ownedByTheDialog);
        QCOMPARE(tie, browserWindow);
        if (windowManager)
            QVERIFY2(seenAbove, qPrintable(QStringLiteral("the notice stayed under the browser")));
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), dialog.winId(), kWait);
        QVERIFY(box);
        box->close();
        dialog.reject();
        QTRY_VERIFY_WITH_TIMEOUT(!box, kWait);
    }

    // Left at 1920 x 1080 (ended with Annulla), the quick-set dialog comes
    // back whole, its buttons in reach and the types' names readable.
    void quickSetFromALargerScreen()
    {
        {
            std::unique_ptr<QWidget> first(Create(QStringLiteral("quickset")));
            auto *dialog = static_cast<CImportExportQSDlg *>(first.get());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog, kWait));
            dialog->setGeometry(0, 0, 1920, 1080);
            QTRY_COMPARE_WITH_TIMEOUT(dialog->size(), QSize(1920, 1080), kWait);
            QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
        VWindowPlacement stored;
        QVERIFY(VWindowPlacement::Load(CImportExportQSDlg::PlacementName(), stored));
        QCOMPARE(stored.rect.size(), QSize(1920, 1080));
        std::unique_ptr<QWidget> again(Create(QStringLiteral("quickset")));
        auto *dialog = static_cast<CImportExportQSDlg *>(again.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(offScreen(dialog), QString(), kWait);
        QCOMPARE(buttonsOutOfReach(dialog), QString());
        // The name column is no narrower than at its first opening.
        QVERIFY(dialog->GetTypesView()->header()->sectionSize(CRevitTipiGrid::ColNome) >= 160);
        // Room for the types: more than ten rows.
        QTreeView *types = dialog->GetTypesView();
        const int row = types->visualRect(dialog->GetModel().GetGrid().IndexOfRow(0)).height();
        QTRY_VERIFY2_WITH_TIMEOUT(types->viewport()->height() > 10 * row,
                                  qPrintable(QStringLiteral("%1 for rows of %2 in %3 x %4")
                                                 .arg(types->viewport()->height())
                                                 .arg(row)
                                                 .arg(dialog->width())
                                                 .arg(dialog->height())),
                                  kWait);
    }
};

int main(int argc, char **argv)
{
    // A home of the test's own: the saved placements must not come from anywhere.
    VTestEnvironment home;
    return RunUnderXvfb<tst_GenerationUnderX>(argc, argv, "tst_generation_xvfb", "1366x768x24");
}

#include "tst_GenerationUnderX.moc"
