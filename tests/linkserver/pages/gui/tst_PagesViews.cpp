// The windows of the article pages, driven with the mouse and the keys:
// an article and a specification item dragged from a database page onto
// the selected element's page, the commands' buttons, the context menu of
// an assigned item and the parameter menu of an expression cell.
#include "vtest.h"
#include "../PagesFixture.h"
#include "../../DragDropTest.h"
#include "GuiTestUtil.h"

#include "CArticoliBDPageView.h"
#include "CArticoliPageView.h"
#include "CArticoliSelsPageView.h"
#include "CAssignDataPages.h"
#include "CCapitolatiPageView.h"
#include "CPageControls.h"
#include "CSelectedArtsGridView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"

#include "VClipboard.h"
#include "VDataTransfer.h"
#include "VDataTransferHeadless.h"
#include "VGridModel.h"
#include "VPromptScript.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtEndian>
#include <QtTest>

namespace {

using pages::Fixture;

using dragdrop::DropOn;
using dragdrop::dragFrom;

// Looks at the top-level rows only and compares the whole text of column 0, so the chapter holding
// the code has to be expanded beforehand, as ShowArticle does. The first match wins, and a code
// not found gives an invalid index.
QModelIndex rowOfCode(VGridView *view, const QString &code)
{
    QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == code)
            return model->index(r, 0);
    return {};
}

// Depth first: an item is tested before its children, and its whole subtree before the next
// sibling, so the first of several equal texts in display order is returned. An invalid index
// means no match, which is also how the recursion knows to go on.
QModelIndex itemOfText(QTreeView *view, const QString &text, const QModelIndex &parent = {})
{
    QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
        const QModelIndex below = itemOfText(view, text, i);
        if (below.isValid())
            return below;
    }
    return {};
}

// Little-endian int32 and an 8-bit text with its one-byte length, as the
// clipboard records hold them.
QByteArray le32(qint32 v)
{
    // The four bytes must exist before qToLittleEndian writes into them. The order is fixed
    // whatever the host: 1 gives 01 00 00 00.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The argument must already be in the 8-bit encoding, since the length counts bytes: "A.02.005"
// becomes 08 and its eight characters. One byte holds the length, so a text may not exceed 255
// bytes.
QByteArray text8(const QByteArray &windows1252)
{
    return char(windows1252.size()) + windows1252;
}

// The price-list frame on the demo price list, shown, with the first
// element selected.
struct ArticoliFrame {
    // The element is selected and the archive opened before the frame is shown. UpdateSelection
    // comes last, with both views already there, to bring the element's page in line with the
    // selection made in the site.
    ArticoliFrame()
        : pages(&f.site)
        , elenco(f.banks.demo().IdElenco(1))
        , frame(&pages.GetArticoliBD(), &pages.GetArticoliSels())
    {
        f.site.SelectElement(0);
        pages.OpenArchivio(1, 0, elenco);
        frame.resize(1000, 700);
        frame.show();
        pages.UpdateSelection();
    }

    VGridView *Source() { return frame.GetBDView()->GetGridView(); }
    VGridView *Target() { return frame.GetSelsView()->GetGridView(); }
    // The row of an article in the database grid, every chapter expanded
    // and the row scrolled into view; invalid when missing.
    QModelIndex ShowArticle(const QString &code)
    {
        // Expanding comes before the search because rowOfCode sees only the rows the model
        // currently lists. Scrolling follows because the tests aim the mouse at the row's
        // visualRect, which has to lie inside the viewport.
        pages.GetArticoliBD().GetGrid().RowExpandAll(1);
        const QModelIndex index = rowOfCode(Source(), code);
        if (index.isValid())
            Source()->scrollTo(index);
        return index;
    }

    // The order of these members matters: pages points to the fixture's site, elenco is read from
    // its banks, and frame points to two of the pages. Built in this order, they are destroyed in
    // reverse, so the frame goes before what it shows.
    Fixture f;
    CAssignDataPages pages;
    const long elenco;
    CArticoliPageView frame;
};

} // namespace

// Every test builds its own Fixture, so assignments made in one don't reach the next. The system
// clipboard is the exception, being shared by the whole process.
class tst_PagesViews : public QObject {
    Q_OBJECT
private slots:
    void dragArticleOntoElement();
    void dragSpecificationOntoElement();
    void copyArticleThenPaste();
    void buttons();
    void contextMenuDeletes();
    void parameterMenu();
};

void tst_PagesViews::dragArticleOntoElement()
{
    ArticoliFrame w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    Fixture &f = w.f;
    const long elenco = w.elenco;
    VGridView *source = w.Source();
    VGridView *target = w.Target();
    const QModelIndex index = w.ShowArticle(QStringLiteral("A.02.005"));
    QVERIFY(source && target && index.isValid());
    // The drop is set up on the target before the drag starts, and its results are read once
    // dragFrom has returned.
    DropOn drop(target->viewport(), target->viewport()->rect().center());
    dragFrom(source->viewport(), source->visualRect(index).center());
    QVERIFY(drop.dropped);
    // A price-list row dragged with the left button offers both copy and move, unlike a
    // specification item, which offers copy alone.
    QCOMPARE(drop.offered, int(VClipboard::DROPEFFECT_COPY | VClipboard::DROPEFFECT_MOVE));
    // The row is the element's, and the grid shows it.
    const QList<CQrzElemInfo::CQrzArtInfo> &arts = f.site.elementi[0].artInfos;
    // The fixture gives its elements no articles, so the single row can only come from the drop.
    // The reference looks straight into the site's element, not into what the grid displays.
    QCOMPARE(arts.size(), 1);
    QCOMPARE(arts.at(0).codice, QStringLiteral("A.02.005"));
    QCOMPARE(arts.at(0).idArchivio, qint32(elenco));
    QCOMPARE(target->model()->rowCount(), 1);
    QCOMPARE(target->model()->index(0, 0).data().toString(), QStringLiteral("A.02.005"));
    // What OK writes for the element: the article of bank 1, price table 0.
    QVERIFY(f.site.elementi[0].GetArtInfosString().contains(
        QStringLiteral("1|%1|0|").arg(f.banks.demo().IdArticoloDieci())));
}

void tst_PagesViews::dragSpecificationOntoElement()
{
    Fixture f;
    f.site.SelectElement(0);
    CAssignDataPages pages(&f.site);
    pages.OpenArchivio(1, 4, f.banks.demo().IdCapitolati(1));
    CCapitolatiPageView frame(&pages.GetCapitolatiBD(), &pages.GetCapitolatiSels());
    frame.resize(800, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    pages.UpdateSelection();
    CPageTreeView *source = frame.GetBDView()->GetTree();
    CPageTreeView *target = frame.GetSelsView()->GetTree();
    // A tree gives no usable rectangle for an item under a collapsed parent, so everything is
    // expanded before the drag points are computed.
    source->expandAll();
    const QModelIndex laterizi = itemOfText(source, QStringLiteral("1.2 Laterizi"));
    QVERIFY(laterizi.isValid());
    {
        // The element has no specification items yet, so this point near the top left falls on an
        // empty tree and the drop adds an item. The block ends this DropOn before the next one is
        // set up.
        DropOn drop(target->viewport(), QPoint(20, 5));
        dragFrom(source->viewport(), source->visualRect(laterizi).center());
        QVERIFY(drop.dropped);
        QCOMPARE(drop.offered, int(VClipboard::DROPEFFECT_COPY));
    }
    QCOMPARE(f.site.elementi[0].capInfos.size(), 1);
    QCOMPARE(f.site.elementi[0].capInfos.at(0).itemText, QStringLiteral("1.2 Laterizi"));
    QCOMPARE(target->model()->rowCount(), 1);
    // Dragged with the right button, dropped on that item: a move, which
    // replaces it.
    const QModelIndex murature = itemOfText(source, QStringLiteral("2.1 Murature"));
    {
        DropOn drop(target->viewport(), target->visualRect(target->model()->index(0, 0)).center());
        dragFrom(source->viewport(), source->visualRect(murature).center(), Qt::RightButton);
        QCOMPARE(drop.offered, int(VClipboard::DROPEFFECT_MOVE));
    }
    // The count stays at 1 while the text goes from 1.2 to 2.1: the item dropped on was replaced,
    // not joined by a second one.
    QCOMPARE(f.site.elementi[0].capInfos.size(), 1);
    QCOMPARE(f.site.elementi[0].capInfos.at(0).itemText, QStringLiteral("2.1 Murature"));
    QVERIFY(f.site.elementi[0].GetCapInfosString().contains(f.banks.demo().CodiciCapitolati(1).at(4)));
}

void tst_PagesViews::copyArticleThenPaste()
{
    // Ctrl+C on a price-list row, Ctrl+V in the element's grid.
    ArticoliFrame w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    Fixture &f = w.f;
    const long elenco = w.elenco;
    VGridView *source = w.Source();
    VGridView *target = w.Target();
    const QModelIndex index = w.ShowArticle(QStringLiteral("A.02.005"));
    QVERIFY(source && target && index.isValid());
    // With the clipboard emptied first, the record found afterwards must come from Ctrl+C and not
    // from earlier use.
    QApplication::clipboard()->clear();
    QTest::mouseClick(source->viewport(), Qt::LeftButton, Qt::NoModifier, source->visualRect(index).center());
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // The record in byte order. After the leading count-like integer come the bank in one byte,
    // the archive, the article and the price table, then the length-prefixed texts, with the price
    // in eight raw bytes between the unit and its format.
    const QByteArray expected = le32(1) + char(1) + le32(qint32(elenco)) + le32(qint32(f.banks.demo().IdArticoloDieci()))
                                + le32(0) + text8("Prezzi 2024") + text8("A.02.005")
                                + text8("Opere edili\r\nCalcestruzzi, acciai e casseforme\r\nNolo di betoniera a "
                                        "bicchiere, per ora di effettivo impiego")
                                + text8("h") + QByteArray::fromHex("0000000000002440") + text8("\x80 #.##0,00") + le32(0);
    // Compared as spaced hex because the record holds zero bytes and binary numbers; a mismatch
    // then prints as readable bytes.
    QCOMPARE(mime->data(w.pages.GetArticoliBD().GetGrid().GetClipboardMime()).toHex(' '), expected.toHex(' '));
    // Pasted: the element's row is the copied article, and the grid shows it.
    QTest::mouseClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    const QList<CQrzElemInfo::CQrzArtInfo> &arts = f.site.elementi[0].artInfos;
    QCOMPARE(arts.size(), 1);
    QCOMPARE(int(arts.at(0).bancaDati), 1);
    QCOMPARE(arts.at(0).idArchivio, qint32(elenco));
    QCOMPARE(arts.at(0).idArticolo, qint32(f.banks.demo().IdArticoloDieci()));
    QCOMPARE(arts.at(0).prezzoTable, 0);
    QCOMPARE(arts.at(0).tipologiaName, QStringLiteral("Prezzi 2024"));
    QCOMPARE(arts.at(0).codice, QStringLiteral("A.02.005"));
    QCOMPARE(arts.at(0).unita, QStringLiteral("h"));
    QCOMPARE(arts.at(0).prezzo, 10.0);
    // The euro sign travels as the single byte 0x80 of Windows-1252 and must come back as the
    // Unicode character.
    QCOMPARE(arts.at(0).prezzoFormat, QStringLiteral("€ #.##0,00"));
    QCOMPARE(target->model()->rowCount(), 1);
    QCOMPARE(target->model()->index(0, 0).data().toString(), QStringLiteral("A.02.005"));
}

void tst_PagesViews::buttons()
{
    Fixture f;
    // Set before UpdateSelection, so that the check box starts ticked from the element's own
    // value.
    f.site.elementi[0].inheritArt = 1;
    f.site.SelectElement(0);
    CAssignDataPages pages(&f.site);
    CArticoliPageView frame(&pages.GetArticoliBD(), &pages.GetArticoliSels());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    pages.UpdateSelection();
    CPageControls *controls = frame.GetSelsView()->GetControls();
    QAbstractButton *usaTipo = controls->Get(CArticoliSelsPage::IdUsaTipo);
    QVERIFY(usaTipo->isEnabled());
    QVERIFY(usaTipo->isChecked());
    VPromptScript prompt;
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    prompt.Answer(VPrompt::IDNO);
    QTest::mouseClick(usaTipo, Qt::LeftButton);
    QCOMPARE(prompt.Texts().size(), 1);
    // "No": the check box comes back.
    QVERIFY(usaTipo->isChecked());
    QCOMPARE(f.site.elementi[0].inheritArt, 1);
    // The same click with "Yes" goes through: the box stays off and the element's inheritArt drops
    // from 1 to 0.
    prompt.Answer(VPrompt::IDYES);
    QTest::mouseClick(usaTipo, Qt::LeftButton);
    QVERIFY(!usaTipo->isChecked());
    QCOMPARE(f.site.elementi[0].inheritArt, 0);
    // A group selected: every command off.
    f.site.SelectGroup(2);
    pages.UpdateSelection();
    for (int id : {CArticoliSelsPage::IdShowInBD, CArticoliSelsPage::IdUsaTipo, CArticoliSelsPage::IdApplica,
                   CArticoliSelsPage::IdNascondiImporto, CArticoliSelsPage::IdAggiungi})
        QVERIFY(!controls->Get(id)->isEnabled());
}

void tst_PagesViews::contextMenuDeletes()
{
    Fixture f;
    // Two items, so that the test can tell deleting the clicked one from deleting the other or
    // both.
    for (const QString &t : {QStringLiteral("Uno"), QStringLiteral("Due")}) {
        CQrzElemInfo::CQrzManInfo m;
        m.bancaDati = 1;
        m.codeInternal = t;
        m.itemText = t;
        f.site.elementi[0].manInfos << m;
    }
    f.site.SelectElement(0);
    CAssignDataPages pages(&f.site);
    CTreeSelsPageView view(&pages.GetManutenzioneSels(), {}, 6043);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    pages.UpdateSelection();
    CPageTreeView *tree = view.GetTree();
    const QRect first = tree->visualRect(tree->model()->index(0, 0));
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDOK);
    bool failed = false;
    // Both the prompt's answer and the menu choice are prepared before the event is sent, since
    // the menu and the question open while it is being handled.
    whenPopupOpensChoose(1, &failed);
    // The event is built by hand and sent to the viewport, because visualRect gives viewport
    // coordinates; the global position is derived from the same point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, first.center(), tree->viewport()->mapToGlobal(first.center()));
    QApplication::sendEvent(tree->viewport(), &menu);
    QVERIFY(!failed);
    // The question names "Uno", which shows that the command works on the item under the mouse.
    QCOMPARE(prompt.Texts(), QStringList{"Eliminare l'elemento \"Uno\"?"});
    QCOMPARE(f.site.elementi[0].manInfos.size(), 1);
    QCOMPARE(tree->model()->rowCount(), 1);
    QCOMPARE(tree->model()->index(0, 0).data().toString(), QStringLiteral("Due"));
}

void tst_PagesViews::parameterMenu()
{
    Fixture f;
    CQrzElemInfo::CQrzArtInfo art = pages::articolo(1);
    art.qtaFormat = QStringLiteral("#.##0,00");
    f.site.elementi[0].artInfos = {art};
    f.site.SelectElement(0);
    CAssignDataPages pages(&f.site);
    CArticoliSelsPageView view(&pages.GetArticoliSels());
    view.resize(1200, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    pages.UpdateSelection();
    CSelectedArtsGridView *grid = view.GetGridView();
    CSelectedArtsGrid &engine = pages.GetArticoliSels().GetGrid();
    const QModelIndex cell = grid->model()->index(0, engine.ColFind(CSelectedArtsGrid::ColQuantita));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // A QPointer turns null if the editor is destroyed, so the second check on it below proves
    // that the editor outlived the menu.
    QPointer<QLineEdit> editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QAction *button = editor->findChild<QAction *>(QStringLiteral("paramButton"));
    QVERIFY(button);
    // The outer menu, then its submenu "Parametri": Peso is the third entry.
    bool failed = false;
    // Installed before the trigger, which opens the menu. Down reaches the first entry and Right
    // opens its submenu; the choice is set only then, so it applies to the submenu. Entries count
    // from 0: Area, Lunghezza, Peso, so 2 is Peso.
    whenModalOpens(
        [&failed](QWidget *outer) {
            QTest::keyClick(outer, Qt::Key_Down);
            QTest::keyClick(outer, Qt::Key_Right);
            whenPopupOpensChoose(2, &failed);
        },
        &failed);
    button->trigger();
    QVERIFY(!failed);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("\"Peso\""));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor's value is taken once the key is handled.
    QTRY_COMPARE(f.site.elementi[0].artInfos.at(0).formula, QStringLiteral("\"Peso\""));
    // The formula is the quoted parameter name, and the fixture gives each element a Peso of 80,
    // so the quantity comes out as 80.
    QCOMPARE(f.site.elementi[0].artInfos.at(0).quantita, 80.0);
}

VTEST_CLASS(tst_PagesViews)
#include "tst_PagesViews.moc"
