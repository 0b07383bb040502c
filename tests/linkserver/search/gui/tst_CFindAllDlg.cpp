#include "vtest.h"
#include "GuiTestUtil.h"
#include "VTestWorkWait.h"

#include "FindFixture.h"

#include "CFindAllDlg.h"
#include "CFindPPArts.h"

#include "CFindAll.h"

#include "VNumberEdit.h"
#include "VPromptScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QTreeView>
#include <QtTest>

using namespace findfixture;

namespace {

// Chooses the description mode and types text into its edit, as a user.
void typeDescription(CFindPPArts *page, const QString &text)
{
    QComboBox *mode = page->GetModeCombo();
    mode->setFocus();
    while (mode->currentIndex() < 2)
        QTest::keyClick(mode, Qt::Key_Down);
    QLineEdit *edit = page->GetTextEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

CFindPPArts *artsPage(CFindAllDlg &dialog)
{
    return qobject_cast<CFindPPArts *>(dialog.GetPageWidget(0));
}

bool searching(CFindPP *page)
{
    return page->GetPage()->GetState() != CFindPage::stateIdle;
}

} // namespace

// The find-all dialog driven with keys and clicks: its pages, its keys,
// a search from typing to the double-click on a row, and closing it while
// its searches run.
class tst_CFindAllDlg : public QObject {
    Q_OBJECT

    std::unique_ptr<Banks> m_small;
    std::unique_ptr<Banks> m_large;

    std::unique_ptr<CFindAllDlg> shown(const Banks &banks)
    {
        auto dialog = std::make_unique<CFindAllDlg>(banks.banks());
        dialog->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        dialog->show();
        return dialog;
    }

private slots:
    void initTestCase()
    {
        m_small = std::make_unique<Banks>();
        DemoData::Options options;
        options.articoli = 6000;
        options.elementi = 10;
        m_large = std::make_unique<Banks>(options);
    }
    void cleanup() { QVERIFY(allWorkersGone()); }

    // The price-list page comes at once; the others when first chosen;
    // choosing the shown family again changes nothing.
    void pagesMadeOnFirstChoice()
    {
        auto dialog = shown(*m_small);
        QComboBox *family = dialog->GetFamilyCombo();
        QCOMPARE(family->count(), 4);
        QCOMPARE(family->itemText(3), QStringLiteral("Unità tecnologiche in manutenzione"));
        QVERIFY(artsPage(*dialog));
        QCOMPARE(dialog->GetCurrentPageWidget(), dialog->GetPageWidget(0));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(dialog->GetPageWidget(i), nullptr);
        QSignalSpy created(&dialog->GetLogic(), &CFindAll::PageCreated);
        family->setFocus();
        QTest::keyClick(family, Qt::Key_Down);
        QTest::keyClick(family, Qt::Key_Down);
        QCOMPARE(created.size(), 2);
        QVERIFY(dialog->GetPageWidget(2));
        QCOMPARE(dialog->GetCurrentPageWidget(), dialog->GetPageWidget(2));
        QCOMPARE(dialog->GetPageWidget(3), nullptr);
        QTest::keyClick(family, Qt::Key_Up);
        QTest::keyClick(family, Qt::Key_Down);
        QCOMPARE(created.size(), 2);
        QCOMPARE(dialog->GetCurrentPageWidget(), dialog->GetPageWidget(2));
    }

    // The dialog opens ready to type: keys land in the edit of the shown
    // mode, not on the family's list; after a mode change the page names
    // that mode's edit.
    void typingStartsInTheSearchField()
    {
        auto dialog = shown(*m_small);
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        CFindPPArts *page = artsPage(*dialog);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("125"));
        QCOMPARE(page->GetNumberEdit()->text(), QStringLiteral("125"));
        QCOMPARE(dialog->GetFamilyCombo()->currentIndex(), 0);
        QTest::keyClick(page->GetModeCombo(), Qt::Key_Down);
        QCOMPARE(page->GetSearchField(), page->GetCodeEdit());
    }

    // Enter never closes the dialog, nor does Esc inside a page; Esc on
    // the dialog's own controls closes it and it goes.
    void keys()
    {
        QPointer<CFindAllDlg> dialog = new CFindAllDlg(m_small->banks());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QSignalSpy closed(dialog.data(), &CFindAllDlg::Closed);
        QLineEdit *edit = artsPage(*dialog)->GetCodeEdit();
        QTest::keyClick(dialog->GetFamilyCombo(), Qt::Key_Return);
        QTest::keyClick(artsPage(*dialog)->GetNumberEdit(), Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(artsPage(*dialog)->GetModeCombo(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(closed.size(), 0);
        QTest::keyClick(dialog->GetFamilyCombo(), Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
        QVERIFY(waitFor([&] { return dialog.isNull(); }));
    }

    // Typing enables "Trova"; the search shows "Stop" and the progress,
    // lists its rows, and a double-click hands the row's record on.
    void searchAndChoose()
    {
        auto dialog = shown(*m_small);
        CFindPPArts *page = artsPage(*dialog);
        QVERIFY(!page->GetTrovaButton()->isEnabled());
        typeDescription(page, QStringLiteral("scavo"));
        QVERIFY(page->GetTrovaButton()->isEnabled());
        QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
        if (searching(page)) {
            QCOMPARE(page->GetTrovaButton()->text(), QStringLiteral("Stop"));
            QVERIFY(page->GetProgress()->isVisible());
        }
        QVERIFY(waitFor([&] { return !searching(page); }));
        QCOMPARE(page->GetTrovaButton()->text(), QStringLiteral("Trova"));
        QVERIFY(!page->GetProgress()->isVisible());
        QTreeView *list = page->GetList();
        QCOMPARE(list->model()->rowCount(), 8);
        QCOMPARE(list->model()->columnCount(), 7);
        QCOMPARE(list->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Trovati"));
        QCOMPARE(list->model()->index(5, 2).data().toString(), QStringLiteral("A.01.002"));

        QSignalSpy chosen(dialog.get(), &CFindAllDlg::Chosen);
        const QRect cell = list->visualRect(list->model()->index(5, 1));
        // A view takes a double-click on the row its press chose.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(0).value<CFindFamily>(), CFindFamily::Arts);
        QCOMPARE(chosen.first().at(1).value<CFindRecord>().idArticolo, qint32(m_small->demo().Articoli(1).at(1)));
        // Off the rows: nothing.
        const QPoint empty(5, list->viewport()->height() - 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(chosen.size(), 1);
    }

    // The rows can be told apart: archive, code, price table and count
    // show whole on a wide dialog, the description takes the rest and never
    // less than two fifths; a cut text loses only its end. The widths
    // follow the texts and the final width, not the width the list had when
    // its last rows came.
    void columnsFitTheirTexts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widened"); // the width after the search, 0: none
        QTest::addColumn<bool>("whole");
        QTest::newRow("wide") << 1300 << 0 << true;
        QTest::newRow("narrow") << 900 << 0 << false;
        QTest::newRow("narrow, then widened") << 700 << 1300 << true;
    }
    void columnsFitTheirTexts()
    {
        QFETCH(int, width);
        QFETCH(int, widened);
        QFETCH(bool, whole);
        auto dialog = shown(*m_small);
        dialog->resize(width, 460);
        CFindPPArts *page = artsPage(*dialog);
        typeDescription(page, QStringLiteral("scavo"));
        QTest::keyClick(page->GetTextEdit(), Qt::Key_Return);
        QTreeView *list = page->GetList();
        const QAbstractItemView *view = list;
        QVERIFY(waitFor([&] { return !searching(page) && list->model()->rowCount() == 8; }));
        QCOMPARE(list->textElideMode(), Qt::ElideRight);
        QHeaderView *header = list->header();
        const int text = page->GetPage()->GetTextColumn();
        QCOMPARE(list->model()->headerData(text, Qt::Horizontal).toString(), QStringLiteral("Descrizione"));
        const auto needed = [&](int c) { return std::min(std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c)), 260); };
        // The columns are fitted on the turn of the event loop after the last
        // rows: widened, the dialog is so after that fit (on a loaded machine
        // perhaps before, which asks less). Each width is waited for as it
        // settles.
        const int settle = VTestWorkWaitMs(5000);
        if (widened) {
            QTest::qWait(100);
            dialog->resize(widened, 460);
        }
        for (int c = 0; c < header->count(); ++c)
            if (c != text && whole)
                QTRY_COMPARE_WITH_TIMEOUT(header->sectionSize(c), needed(c), settle);
        // "Trovati" holds a small number: it stays narrow.
        QTRY_VERIFY_WITH_TIMEOUT(header->sectionSize(6) < 100, settle);
        QTRY_VERIFY_WITH_TIMEOUT(header->sectionSize(text) >= list->viewport()->width() * 2 / 5 - 1, settle);
        const QModelIndex cell = list->model()->index(0, text);
        QCOMPARE(cell.data(Qt::ToolTipRole), cell.data());
    }

    // Enter in the text searches as the button does.
    void enterSearches()
    {
        auto dialog = shown(*m_small);
        CFindPPArts *page = artsPage(*dialog);
        typeDescription(page, QStringLiteral("scavo"));
        QTest::keyClick(page->GetTextEdit(), Qt::Key_Return);
        QVERIFY(waitFor([&] { return !searching(page) && page->GetList()->model()->rowCount() == 8; }));
        QVERIFY(dialog->isVisible());
    }

    // Stop asks first: No goes on, Yes shows "Trova" at once, disabled
    // until the stopped worker has ended.
    void stopAsksFirst()
    {
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDNO);
        prompt.Answer(VPrompt::IDYES);
        auto dialog = shown(*m_large);
        CFindPPArts *page = artsPage(*dialog);
        typeDescription(page, QStringLiteral("e"));
        QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
        QVERIFY(searching(page));
        QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Interrompere la ricerca?")});
        if (page->GetPage()->GetState() != CFindPage::stateSearching)
            QSKIP("the search ended before it could be stopped");
        QCOMPARE(page->GetTrovaButton()->text(), QStringLiteral("Stop"));
        QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
        QCOMPARE(prompt.Texts().size(), 2);
        QCOMPARE(page->GetTrovaButton()->text(), QStringLiteral("Trova"));
        QVERIFY(!page->GetProgress()->isVisible());
        if (searching(page))
            QVERIFY(!page->GetTrovaButton()->isEnabled());
        QVERIFY(waitFor([&] { return page->GetTrovaButton()->isEnabled(); }));
    }

    // A search goes on while another family is shown; its rows are there
    // when its page comes back.
    void hiddenPageKeepsSearching()
    {
        auto dialog = shown(*m_large);
        CFindPPArts *page = artsPage(*dialog);
        typeDescription(page, QStringLiteral("muratura"));
        QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
        dialog->GetFamilyCombo()->setFocus();
        QTest::keyClick(dialog->GetFamilyCombo(), Qt::Key_Down);
        QVERIFY(page->isHidden());
        QVERIFY(waitFor([&] { return !searching(page); }));
        QTest::keyClick(dialog->GetFamilyCombo(), Qt::Key_Up);
        QCOMPARE(dialog->GetCurrentPageWidget(), page);
        QVERIFY(page->GetList()->model()->rowCount() > 100);
    }

    // Closing the dialog while its search runs and searching again in a new
    // one at once, 100 times: no hang, no crash, no worker left over.
    void closeDuringSearchAndRestart()
    {
        VPromptScript prompt;
        for (int i = 0; i < 100; ++i) {
            QPointer<CFindAllDlg> dialog = new CFindAllDlg(m_large->banks());
            dialog->show();
            CFindPPArts *page = artsPage(*dialog);
            typeDescription(page, i % 2 ? QStringLiteral("e") : QStringLiteral("muratura"));
            QTest::mouseClick(page->GetTrovaButton(), Qt::LeftButton);
            QVERIFY(searching(page));
            if (i % 4 == 0)
                QTest::qWait(1); // now and then some rows come first
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
            QVERIFY(waitFor([&] { return dialog.isNull(); }));
        }
        QVERIFY(allWorkersGone(60000));
        QVERIFY(prompt.Texts().isEmpty());
    }
};

VTEST_CLASS(tst_CFindAllDlg)
#include "tst_CFindAllDlg.moc"
