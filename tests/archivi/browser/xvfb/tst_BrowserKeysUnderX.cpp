// The archive browser and its recycle bin on a real X server, driven with
// real keys (xdotool through the server's keyboard): Return and Escape in
// a row's name box end the box and nothing else; Return in the bin and in
// its question deletes nothing.
#include "XvfbTestMain.h"

#include "ArchiviFixture.h"

#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioCommands.h"
#include "COpenSaveArchivioDlg.h"
#include "VArchiviTable.h"
#include "VPromptMessageBox.h"
#include "VRecycledArcDialog.h"
#include "VTestWorkWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// ms: the longest a window may take to answer (see VTestWorkWait.h).
const int kWait = VTestWorkWaitMs(5000);

// xdotool with arguments: keys and text through the X server's keyboard,
// to the window that has the server's focus.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments) == 0;
}

bool xKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), key});
}

bool xType(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool xClick(QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

// The box in which a row's name is typed, while it is open.
QLineEdit *nameBox(QAbstractItemView *view)
{
    for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

QModelIndex rowNamed(QAbstractItemView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data().toString() == name)
            return view->model()->index(r, 0);
    return {};
}

// A job database with a price list and a recycled archive, the browser
// over it as "Scegli archivio..." opens it, shown and active.
struct Browser {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    ArchiviDb f{{QStringLiteral("prc")}};
    long elenco = 0;
    long recycled = 0;
    std::unique_ptr<COpenSaveArchivio> page;
    std::unique_ptr<COpenSaveArchivioDlg> dlg;

    Browser()
    {
        elenco = f.add(QStringLiteral("Elenco"), 0);
        recycled = f.add(QStringLiteral("Elenco vecchio"), 0);
        {
            VArchiviTable table(&f.db);
            table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
            table.MarkAsDelete(table.Get(recycled));
        }
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        page = std::make_unique<COpenSaveArchivio>(COpenSaveArchivio::ModeSelect, &f.db);
        page->Init();
        dlg = std::make_unique<COpenSaveArchivioDlg>(*page);
        dlg->SetViewStyle(0, false);
        dlg->move(0, 0);
        dlg->show();
    }
    bool Active(QWidget *window)
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, kWait);
    }
    QString NameOf(long id)
    {
        QString name;
        f.db.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        return name;
    }
    long InBin() { return f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Delete]<>0")); }
};

} // namespace

class tst_BrowserKeysUnderX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed for keys through the X server");
        COpenSaveArchivioDlg::Install();
    }

    // F2 on the price list, or a new folder: the box opens on the current
    // name, selected; a name typed and Return renames, Escape keeps the
    // old name; either way the browser stays open with nothing chosen.
    void nameBoxKeysKeepTheBrowser_data()
    {
        QTest::addColumn<bool>("newFolder");
        QTest::addColumn<QString>("key");
        QTest::newRow("rename, Return") << false << "Return";
        QTest::newRow("rename, Escape") << false << "Escape";
        QTest::newRow("new folder, Return") << true << "Return";
        QTest::newRow("new folder, Escape") << true << "Escape";
    }
    void nameBoxKeysKeepTheBrowser()
    {
        QFETCH(bool, newFolder);
        QFETCH(QString, key);
        Browser b;
        QVERIFY(b.Active(b.dlg.get()));
        QListView *list = b.dlg->List();
        list->setFocus();
        long id = b.elenco;
        if (newFolder) {
            b.dlg->OnCmdMsg(COpenSaveArchivioCommands::cmdNewFolder, nullptr);
            QCOMPARE(b.page->m_aSelected.size(), 1);
            id = b.page->m_aSelected.first();
        } else {
            list->setCurrentIndex(rowNamed(list, QStringLiteral("Elenco")));
            QVERIFY(xKey(QStringLiteral("F2")));
        }
        const QString before = b.NameOf(id);
        QVERIFY(!before.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(nameBox(list) && nameBox(list)->hasFocus(), kWait);
        QCOMPARE(nameBox(list)->text(), before);
        QCOMPARE(nameBox(list)->selectedText(), before);
        QVERIFY(xType(QStringLiteral("Listino")));
        QTRY_COMPARE_WITH_TIMEOUT(nameBox(list) ? nameBox(list)->text() : QString(), QStringLiteral("Listino"), kWait);
        QVERIFY(xKey(key));
        QTRY_VERIFY_WITH_TIMEOUT(!nameBox(list) || !b.dlg->isVisible(), kWait);
        const QString after = key == QLatin1String("Return") ? QStringLiteral("Listino") : before;
        QTRY_COMPARE_WITH_TIMEOUT(b.NameOf(id), after, kWait);
        QVERIFY(b.dlg->isVisible());
        QCOMPARE(b.dlg->result(), 0);
        QCOMPARE(b.page->m_lResultId, 0L);
        QTRY_VERIFY_WITH_TIMEOUT(rowNamed(list, after).isValid(), kWait);
    }

    // In the bin, Return where the window opens and Return on its
    // question, or "Svuota cestino" clicked and Return on the question:
    // the recycled archive is still there.
    void returnInTheBinDeletesNothing_data()
    {
        QTest::addColumn<bool>("emptyClicked");
        QTest::newRow("Return, Return") << false;
        QTest::newRow("Svuota cestino, Return") << true;
    }
    void returnInTheBinDeletesNothing()
    {
        QFETCH(bool, emptyClicked);
        VPromptMessageBox boxes;
        VPrompt *previous = VPrompt::Install(&boxes);
        const auto restore = qScopeGuard([previous] { VPrompt::Install(previous); });
        Browser b;
        QVERIFY(b.Active(b.dlg.get()));
        QCOMPARE(b.InBin(), 1L);
        QTest::mouseClick(b.dlg->findChild<QToolButton *>(QStringLiteral("recycle")), Qt::LeftButton);
        QVERIFY(b.dlg->Recycled() && b.dlg->Recycled()->Dialog());
        VRecycledArcDialog *bin = b.dlg->Recycled()->Dialog();
        QVERIFY(QTest::qWaitForWindowExposed(bin, kWait));
        QVERIFY(b.Active(bin));
        QCOMPARE(bin->List()->topLevelItemCount(), 1);
        // The question, once up and holding the keyboard, gets a Return.
        bool asked = false;
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, &answer, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box)
                return;
            answer.stop();
            asked = true;
            QVERIFY(xKey(QStringLiteral("Return")));
        });
        answer.start();
        if (emptyClicked)
            QVERIFY(xClick(bin->findChild<QPushButton *>(QStringLiteral("empty"))));
        else
            QVERIFY(xKey(QStringLiteral("Return")));
        // Done once the question was answered, or the bin closed unasked.
        QTRY_VERIFY_WITH_TIMEOUT((asked && !QApplication::activeModalWidget()) || !bin->isVisible(), kWait);
        QCOMPARE(asked, emptyClicked);
        QCOMPARE(b.InBin(), 1L);
        QCOMPARE(bin->List()->topLevelItemCount(), 1);
    }
};

int main(int argc, char **argv)
{
    return RunUnderXvfb<tst_BrowserKeysUnderX>(argc, argv, "tst_browser_keys_xvfb", "1366x768x24");
}

#include "tst_BrowserKeysUnderX.moc"
