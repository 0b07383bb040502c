/*
 * Drives the chapter dialog with mouse and key events over five lines whose leading tabs give the
 * tree level. The choice goes in and comes out as a position in that flat list, whatever the
 * level. VPromptScript collects the messages the dialog would show and supplies the answers, so it
 * has to exist before the step that raises one.
 */
#include "vtest.h"
#include "TablesGuiDriver.h"

#include "VCapitoliStandardSelDlg.h"
#include "VPromptScript.h"

#include <QTreeWidget>

using namespace tablesgui;

// Picking a standard chapter: the indented tree, "Trova" with Return in the
// search box, OK.
class tst_CapitoliStandardSelDlg : public QObject {
    Q_OBJECT

    const QStringList m_lines{QStringLiteral("1 - Opere edili"), QStringLiteral("\t1.1 - Scavi"),
                              QStringLiteral("\t\t1.1.1 - Scavi a sezione"), QStringLiteral("\t1.2 - Murature"),
                              QStringLiteral("2 - Impianti")};

private slots:
    void findsAndPicks()
    {
        VCapitoliStandardSelDlg dlg;
        dlg.SetLines(m_lines);
        // Positions count from 0 across all levels, so 3 is "1.2 - Murature".
        dlg.SetIndex(3);
        dlg.OnInitDialog();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.Tree()->topLevelItemCount(), 2);
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("1.2 - Murature"));

        VPromptScript prompt;
        QTest::mouseClick(dlg.SearchEdit(), Qt::LeftButton);
        // The first search ignores case and starts from the top, not from the current chapter: the
        // match at position 1 lies above the selected position 3.
        QTest::keyClicks(dlg.SearchEdit(), QStringLiteral("SCAVI"));
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        // Return in the search box must search, not press the default button and close the dialog.
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("1.1 - Scavi"));
        // Repeating the search goes on from the last match in line order, down into deeper levels.
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("1.1.1 - Scavi a sezione"));
        // Nothing further: said, and the next search starts from the top.
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Nessun ulteriore elemento trovato")});
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("1.1 - Scavi"));

        QTest::mouseClick(buttonText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // After the wrap the current chapter is "1.1 - Scavi", position 1 in the list.
        QCOMPARE(dlg.GetIndex(), 1);
    }

    // At the last line the search asks before it starts again.
    void asksAtTheEnd()
    {
        VCapitoliStandardSelDlg dlg;
        dlg.SetLines(m_lines);
        dlg.OnInitDialog();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        VPromptScript prompt;
        // Answering no must leave the selection where it is.
        prompt.Answer(VPrompt::IDNO);
        QTest::mouseClick(dlg.SearchEdit(), Qt::LeftButton);
        QTest::keyClicks(dlg.SearchEdit(), QStringLiteral("impianti"));
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("2 - Impianti"));
        // The match is the last line, so there is nothing left to search and a question comes
        // instead of the plain "no further element" message.
        QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().startsWith(QStringLiteral("E' stato raggiunto l'ultimo elemento")));
        QCOMPARE(dlg.Tree()->currentItem()->text(0), QStringLiteral("2 - Impianti"));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void levelJumpIsRefused()
    {
        VPromptScript prompt;
        VCapitoliStandardSelDlg dlg;
        // A first line already one level deep has no parent to hang from: one message appears and
        // the tree stays empty.
        dlg.SetLines({QStringLiteral("\t1.1 - Scavi")});
        dlg.OnInitDialog();
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(dlg.Tree()->topLevelItemCount(), 0);
    }
};
VTEST_CLASS(tst_CapitoliStandardSelDlg)
#include "tst_CapitoliStandardSelDlg.moc"
