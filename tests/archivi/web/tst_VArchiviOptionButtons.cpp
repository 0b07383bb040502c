/*
 * Clicks through two settings pages as a user would and checks what ends up in the settings. Each
 * test first writes the stored value, because the page is built from it, then opens the page,
 * presses the button, answers the window behind it and presses OK. The folders page gets a
 * scripted chooser that answers at once through a shared record; the connection window is a real
 * modal one, answered by a timer started before the click.
 */
#include "vtest.h"

#include "COptionDirectory.h"
#include "VArchiviBancheDati.h"
#include "VArchiviOptionSheet.h"
#include "VConfigRegistry.h"
#include "VPromptScript.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbOptionDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// What the folder or file chooser was asked, and what it answers.
struct Chooser {
    QString title, start;
    bool folder = false;
    // Counted so that one click can be shown to ask exactly once.
    int calls = 0;
    QString answer; // empty: cancelled
};
// Shared between the test and the scripted chooser, which gets no other context. browse() resets
// it for each row, so calls starts from 0.
Chooser g_chooser;

// Takes the place of the real chooser: it notes the question and returns the prepared answer
// without opening a window, so the click on the button doesn't block.
QString scriptedChooser(QWidget *, const QString &title, const QString &start, bool folder)
{
    g_chooser.title = title;
    g_chooser.start = start;
    g_chooser.folder = folder;
    ++g_chooser.calls;
    return g_chooser.answer;
}

QPushButton *sheetOk(VArchiviOptionSheet &sheet)
{
    return sheet.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Stops the whole run when the widget is missing: callers use the pointer unchecked, and QVERIFY
// can't be used in a function that returns a value.
template <typename T>
T *named(QWidget &parent, const QString &name)
{
    T *w = parent.findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

} // namespace

// The buttons of the settings pages that open another window: "Sfoglia..."
// of the folders page, which asks for a folder or a database file starting
// from what the field holds, and the connection button of the reference
// databases page, which opens the database layer's window.
class tst_VArchiviOptionButtons : public QObject {
    Q_OBJECT
private slots:
    void browse_data()
    {
        // field names the line edit and, with "Browse" added, its button: "models" goes with
        // "modelsBrowse". key is the settings entry behind them.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("answer");
        QTest::newRow("models folder") << "models" << "Models" << true << "/dati/modelli";
        QTest::newRow("system models folder") << "systemModels" << "SystemModels" << true << "/dati/sistema";
        QTest::newRow("examples database") << "esempi" << "DatabaseEsempi" << false << "/dati/esempi.db";
        QTest::newRow("cancelled") << "esempi2" << "DatabaseEsempi2" << false << "";
    }
    void browse()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(bool, folder);
        QFETCH(QString, answer);
        // Written before the page is built, so that the field opens with it and the chooser has
        // something to start from.
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), key, QStringLiteral("/prima"));
        g_chooser = Chooser{};
        g_chooser.answer = answer;
        const COptionDirectory::Chooser previous = COptionDirectory::SetChooser(scriptedChooser);
        VArchiviOptionSheet sheet;
        VArchiviOptionDirectory(&sheet);
        sheet.show();
        QLineEdit *edit = named<QLineEdit>(sheet, field);
        QCOMPARE(edit->text(), QStringLiteral("/prima"));
        QTest::mouseClick(named<QPushButton>(sheet, field + QStringLiteral("Browse")), Qt::LeftButton);
        // Put back right after the click and before the checks, since a failed QCOMPARE leaves the
        // function at once.
        COptionDirectory::SetChooser(previous);
        QCOMPARE(g_chooser.calls, 1);
        QCOMPARE(g_chooser.start, QStringLiteral("/prima"));
        QCOMPARE(g_chooser.folder, folder);
        QVERIFY(!g_chooser.title.isEmpty());
        // A cancelled chooser must leave the field alone: the "cancelled" row answers "" and keeps
        // "/prima", while the models row ends with "/dati/modelli".
        const QString kept = answer.isEmpty() ? QStringLiteral("/prima") : answer;
        QCOMPARE(edit->text(), kept);
        QTest::mouseClick(sheetOk(sheet), Qt::LeftButton);
        // Read back from the settings and not from the field, to show that OK stored the value.
        QCOMPARE(VConfigRegistry().GetProfileString(QStringLiteral("Program"), key), kept);
    }

    // The user gives the second reference database a connection of its
    // own: the entry, the button, a file typed in the database layer's
    // window; the page shows it and OK keeps it.
    void bankConnectionChosen()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("utente.db"));
        {
            // The database is created and closed in a block of its own, so the file exists and is
            // released before the window is given its name.
            VdbDatabase made;
            made.Create(QStringLiteral("Provider=SQLite;Data Source=") + file);
            made.Close();
        }
        VdbOptionDlg::Install();
        // An empty entry starts the page without a connection of its own for this database, which
        // is why the button is disabled at first.
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati2"), QString());
        VArchiviOptionSheet sheet;
        VArchiviOptionBancheDati(&sheet);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto *combo = named<QComboBox>(sheet, QStringLiteral("combo1"));
        // The widgets count from 0 and the settings from 1: combo1, button1 and text1 belong to
        // BancaDati2, as does the index 1 in the last check.
        auto *button = named<QPushButton>(sheet, QStringLiteral("button1"));
        QVERIFY(!button->isEnabled());
        combo->setFocus();
        // The key moves the list to entry 1, the one that enables the button.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(button->isEnabled());
        bool asked = false;
        // A child of the sheet, so it goes with it if a check fails before the window opens.
        auto *timer = new QTimer(&sheet);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, [&] {
            auto *dlg = qobject_cast<VdbOptionDlg *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // Stopped first, because the typing and the click below may run events and fire it
            // again.
            timer->stop();
            asked = true;
            auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("file"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, file);
            QTest::mouseClick(dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        // Must run before the click on the button, which returns only after the modal window has
        // closed.
        timer->start();
        VPromptScript prompt;
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(asked);
        // A message here would mean that the connection was not taken quietly; its text is shown
        // in the failure.
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        // Only the file name is looked for, so the page is free to word the rest of the label.
        QVERIFY(named<QLabel>(sheet, QStringLiteral("text1"))->text().contains(QStringLiteral("utente.db")));
        QTest::mouseClick(sheetOk(sheet), Qt::LeftButton);
        QCOMPARE(VdbConnectionString(VArchiviGetBancaDatiConnection(1)).GetDataSource(), file);
    }
};

VTEST_CLASS(tst_VArchiviOptionButtons)
#include "tst_VArchiviOptionButtons.moc"
