/*
 * Takes the highlighter window of archive 7 and list type 2 through one continuous session of
 * clicks and keys. The steps build on each other: the highlighter created first is the one that is
 * later given a bad colour, put to use and refused deletion. init() builds a library database in a
 * temporary folder for the test, and cleanup() frees it. Outcomes are read from the table, from
 * the recorded prompts and, for the colour swatch, from the pixels on screen.
 */
#include "vtest.h"
#include "TablesGuiDriver.h"

#include "VArchiviDatabases.h"
#include "VArchiviResource.h"
#include "VEvidenziatoriDlg.h"
#include "VEvidenziatoriGrid.h"
#include "VGridView.h"
#include "VPromptScript.h"
#include "VTestArchiviDatabase.h"
#include "VdbDatabase.h"

#include <QColorDialog>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace tablesgui;

// The highlighters of an archive's list in their window: a new one with
// the colour picked, the flags' defaults, a bad colour refused, and a
// highlighter in use kept.
class tst_EvidenziatoriDlg : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Valid only between init() and cleanup(), which frees the databases and then clears this
    // pointer.
    VdbDatabase *m_db = nullptr;

    // Gives one "name|colour|flags" text per highlighter in list order. The three flags run
    // together as visible, lock, print, so "101" is visible, unlocked and printed.
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT [Nome],[Color],[Visible],[Lock],[Print] FROM [Evidenziatori] "
                                                 "WHERE [IdArchivio]=7 AND [ListType]=2 ORDER BY [InsOrder]"));
        while (q.next())
            out << QStringLiteral("%1|%2|%3%4%5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                      q.value(3).toString(), q.value(4).toString());
        return out;
    }

private slots:
    void init()
    {
        VArchiviDatabaseInit();
        m_db = VTestArchiviDatabase::CreateInLibrary(m_dir, QStringLiteral("evid.db"));
        m_db->Execute(QStringLiteral("INSERT INTO [Dedezov] ([Id],[Name],[Type],[IsUnico],[Delete],[Lavoro]) "
                                     "VALUES (7,'Computo',1,0,0,0)"));
        // The table that can refer to a highlighter; it stays empty until the deletion step.
        m_db->Execute(QStringLiteral("CREATE TABLE Misure (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, IdEvidenziatore INTEGER)"));
    }
    void cleanup()
    {
        VArchiviDatabases::Instance().FreeAll();
        m_db = nullptr;
    }

    void addPickColourRefuseDelete()
    {
        VEvidenziatoriDlg dlg(m_db, 7, 2);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        VGridView *view = dlg.View();
        QCOMPARE(focused(), view);
        // No highlighter is stored yet, so row 1 is the line for a new one. Column 1 holds the
        // name and column 0 the colour.
        clickCell(view, 1, 1);
        typeInto(view, QStringLiteral("Da verificare"));
        pressReturn();
        // The answer is set up before the click because the colour picker is modal: the click that
        // opens it doesn't return until the picker is closed.
        onNextModal([](QWidget *modal) {
            auto *picker = qobject_cast<QColorDialog *>(modal);
            QVERIFY(picker);
            picker->setCurrentColor(QColor(0xFF, 0x80, 0x00));
            QTest::mouseClick(buttonText(picker, QStringLiteral("&OK")) ? buttonText(picker, QStringLiteral("&OK"))
                                                                          : buttonText(picker, QStringLiteral("OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("color")), Qt::LeftButton);
        // The grid needs the focus back from the picker, or the Return that stores the new row
        // would go elsewhere.
        dlg.activateWindow();
        QTRY_COMPARE(focused(), view);
        QTest::keyClick(view, Qt::Key_Return);
        // Red in the low byte, as the suite's files keep colours.
        QCOMPARE(stored(), QStringList{QStringLiteral("Da verificare|%1|101").arg(0x0080FF)});
        // The same colour in two byte orders: #FF8000 on screen is stored as 0x0080FF, which is
        // 33023 in the table.
        QCOMPARE(dlg.Grid().CellGetText(1, 0), QStringLiteral("#FF8000"));
        // The colour is shown as a swatch; the code stays in the text's own colour.
        const QModelIndex cell = view->model()->index(0, 0);
        QVERIFY(!cell.data(Qt::ForegroundRole).isValid());
        // The selection is cleared so that its highlight can't tint the cell. The pixel is then
        // taken 8 to the right of the cell's left edge at mid height, inside the swatch.
        view->selectionModel()->clear();
        const QRect rect = view->visualRect(cell);
        const QImage shown = view->viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(rect.left() + 8, rect.center().y()), QColor(0xFF, 0x80, 0x00));

        // A colour that is none: refused, the row keeps it in edit.
        {
            VPromptScript prompt;
            clickCell(view, 1, 0);
            typeInto(view, QStringLiteral("#12"));
            pressReturn();
            // One message appears and the editor stays open with the bad value, so Escape is
            // needed to give it up before going on.
            QCOMPARE(prompt.Texts().size(), 1);
            QTest::keyClick(focused(), Qt::Key_Escape);
        }
        QCOMPARE(stored().size(), 1);

        // In use by a measurement: the deletion is refused, saying so.
        m_db->Execute(QStringLiteral("INSERT INTO Misure (IdArchivio, IdEvidenziatore) SELECT 7, [Id] FROM [Evidenziatori]"));
        {
            VPromptScript prompt;
            // Yes answers the question whether to delete. The refusal follows as a second message,
            // hence two texts, of which the last is examined.
            prompt.Answer(VPrompt::IDYES);
            clickCell(view, 1, 1);
            QTest::keyClick(view, Qt::Key_Delete);
            QCOMPARE(prompt.Texts().size(), 2);
            QVERIFY(prompt.Texts().last().contains(VArchiviLoadString(15381).arg(QStringLiteral("Da verificare"))));
            QVERIFY(prompt.Texts().last().contains(VArchiviLoadString(15383)));
        }
        // The confirmed but refused deletion left the row in the table.
        QCOMPARE(stored().size(), 1);
        QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }
};
VTEST_CLASS(tst_EvidenziatoriDlg)
#include "tst_EvidenziatoriDlg.moc"
