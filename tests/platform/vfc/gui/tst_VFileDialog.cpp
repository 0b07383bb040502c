/*
 * Opens the program's open-file dialog on a temporary home folder and checks how a file of known
 * size and date is listed, first in Italian, then in English. initTestCase makes that folder and
 * points HOME at it, so the side bar has a home with a known name. openAndRead drives the dialog
 * from a callback while GetOpenFileName blocks, and hands back a Shown for the test to compare.
 * The language and HOME belong to the whole process, so cleanupTestCase puts both back.
 */
#include "vtest.h"
#include "GuiTestUtil.h"

#include "VFileDialog.h"
#include "VQtTexts.h"
#include "VResourceLanguage.h"

#include <QAbstractProxyModel>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The program's file dialogs speak the program's language, not the system's,
// and name their side bar's places instead of showing the account's folder.
class tst_VFileDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    QByteArray m_home;
    // Taken when the test object is built, before the test switches the language, so that
    // cleanupTestCase can restore it.
    VResourceLanguage::Language m_language = VResourceLanguage::GetLanguage();

    QString home() const { return m_root.filePath(QStringLiteral("mario.rossi")); }
    QString file() const { return home() + QStringLiteral("/computo.xml"); }

    // The defaults make a missing list fail: sideways stays true, and name stays 0, which is not
    // above room / 3 = 0.
    struct Shown {
        QString date, size, type;
        QStringList places;
        bool sideways = true;         // the detail list's horizontal scroll bar
        int room = 0, columns = 0;    // the list's width and its columns' together
        int name = 0, nameWanted = 0; // the name column, and what its longest name needs
    };
    // Opens a file dialog the way the program does and reads what it shows.
    Shown openAndRead()
    {
        Shown shown;
        bool failed = false;
        // Registered before GetOpenFileName is called, because that call does not return until the
        // dialog is closed.
        whenModalOpens(
            [&](QWidget *window) {
                auto *dialog = qobject_cast<QFileDialog *>(window);
                auto *view = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
                QAbstractItemModel *model = view ? view->model() : nullptr;
                auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
                auto *files = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : model);
                if (files) {
                    // The view may sit on a proxy, so the file's index is mapped to it before the
                    // sibling cells are read as the view shows them. QFileSystemModel gathers file
                    // details in the background, hence the wait for a date.
                    const QModelIndex row = proxy ? proxy->mapFromSource(files->index(file())) : files->index(file());
                    (void)QTest::qWaitFor([&] { return !row.siblingAtColumn(3).data().toString().isEmpty(); });
                    shown.size = row.siblingAtColumn(1).data().toString();
                    shown.date = row.siblingAtColumn(3).data().toString();
                    shown.type = row.siblingAtColumn(2).data().toString();
                    window->resize(760, 460); // the import and export dialog's size
                    (void)QTest::qWaitFor([&] { return !view->horizontalScrollBar()->isVisible(); }, 2000);
                    // Read whatever the outcome of the wait: a bar still there after two seconds
                    // is reported by the test's own check.
                    shown.sideways = view->horizontalScrollBar()->isVisible();
                    shown.room = view->viewport()->width();
                    shown.columns = view->header()->length();
                    shown.name = view->header()->sectionSize(0);
                    // QTreeView makes this function protected. Through the base class it is
                    // public, and the virtual call still reaches the tree's version.
                    shown.nameWanted = static_cast<QAbstractItemView *>(view)->sizeHintForColumn(0);
                }
                if (auto *sidebar = window->findChild<QListView *>(QStringLiteral("sidebar"))) {
                    for (int place = 0; place < sidebar->model()->rowCount(); ++place)
                        shown.places << sidebar->model()->index(place, 0).data().toString();
                }
                // Sent whether or not the list was found, or GetOpenFileName would go on blocking.
                // Escape makes it return an empty path; a path that is not empty becomes "(no
                // dialog)", which fails the date checks.
                QTest::keyClick(window, Qt::Key_Escape);
            },
            &failed);
        const QString chosen = VFileDialog::GetOpenFileName(nullptr, QStringLiteral("Apri"), home(), QString());
        if (failed || !chosen.isEmpty())
            shown.date = QStringLiteral("(no dialog)");
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(home() + QStringLiteral("/Documents")));
        QFile computo(file());
        QVERIFY(computo.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, hence the expected "1,50 KiB".
        computo.write(QByteArray(1536, 'x'));
        computo.close();
        // The time is set on a second, read-only opening: on the first one, written bytes flushed
        // at closing could move the modification time again.
        QVERIFY(computo.open(QIODevice::ReadOnly));
        QVERIFY(computo.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
        computo.close();
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home()));
    }
    void cleanupTestCase()
    {
        qputenv("HOME", m_home);
        VResourceLanguage::SetLanguage(m_language);
        VQtTexts::Install(m_language);
    }

    void italianDatesSizesAndPlaces()
    {
        VResourceLanguage::SetLanguage(VResourceLanguage::Italian);
        VQtTexts::Install(VResourceLanguage::Italian);
        const Shown shown = openAndRead();
        QCOMPARE(shown.date, QStringLiteral("05/03/26 14:07"));
        QCOMPARE(shown.size, QStringLiteral("1,50 KiB"));
        // The type in the program's language, not the system's description.
        QCOMPARE(shown.type, QStringLiteral("File XML"));
        QVERIFY2(shown.places.contains(QStringLiteral("Cartella personale")), qPrintable(shown.places.join('|')));
        QVERIFY2(shown.places.contains(QStringLiteral("Documenti")), qPrintable(shown.places.join('|')));
        QVERIFY2(!shown.places.contains(QStringLiteral("mario.rossi")), qPrintable(shown.places.join('|')));

        // The same file in English: the dates follow the language switch.
        // The names take the room the other columns leave: no sideways scroll bar.
        QVERIFY2(!shown.sideways, qPrintable(QStringLiteral("%1 in %2").arg(shown.columns).arg(shown.room)));
        // Equality also rules out an unused gap beside the last column, which the scroll bar check
        // would let pass.
        QCOMPARE(shown.columns, shown.room);
        QVERIFY2(shown.name >= shown.nameWanted, qPrintable(QStringLiteral("%1 < %2").arg(shown.name).arg(shown.nameWanted)));
        // In a list 600 pixels wide, for example, the name column must be wider than 200.
        QVERIFY(shown.name > shown.room / 3);

        VResourceLanguage::SetLanguage(VResourceLanguage::English);
        VQtTexts::Install(VResourceLanguage::English);
        const Shown english = openAndRead();
        // Accepts the 24-hour and the 12-hour form of the same time.
        QVERIFY2(english.date.contains(QStringLiteral("14:07")) || english.date.contains(QStringLiteral("2:07")),
                 qPrintable(english.date));
        QVERIFY(english.date != shown.date);
        QCOMPARE(english.type, QStringLiteral("XML file"));
        QVERIFY2(english.places.contains(QStringLiteral("Home folder")), qPrintable(english.places.join('|')));
    }
};
VTEST_CLASS(tst_VFileDialog)
#include "tst_VFileDialog.moc"
