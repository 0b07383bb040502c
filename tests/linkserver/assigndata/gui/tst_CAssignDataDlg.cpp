#include "vtest.h"

#include "DialogFixture.h"
#include "VTestWorkWait.h"
#include "GuiTestUtil.h"

#include "CAssignDataFamilyPage.h"
#include "CAssignDataFile.h"
#include "CAssignDataPages.h"
#include "CAssignDataFindAllDlg.h"
#include "CArticoliPageView.h"
#include "CArticoliSelsPage.h"
#include "CArticoliSelsPageView.h"
#include "CSelectedArtsGridView.h"
#include "CFindAllDlg.h"
#include "CMarkupStatic.h"
#include "CLumoLog.h"
#include "CQrzElemInfoLoadExtraInfo.h"

#include "VFilterView.h"
#include "VFilterViewModel.h"

#include "VCmdRouter.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VDockingPaneManagerLayout.h"
#include "VPromptScript.h"
#include "VRegistry.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace assign;
using namespace dialogfixture;

// The dialog driven offscreen with keys and the mouse.
class tst_CAssignDataDlg : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    QString m_path;
    QPointer<CAssignDataDlg> m_dialog;

    CTreeCtrlElementi *elementTree() const { return m_dialog->GetShortcutPane()->GetElementTree(); }

    // The element nodes below parent.
    static int countElements(const QAbstractItemModel *model, const QModelIndex &parent = {})
    {
        int count = 0;
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            count += index.data().toString().startsWith(QLatin1String("ID: ")) ? 1 : countElements(model, index);
        }
        return count;
    }

    void trigger(int command)
    {
        for (QAction *action : m_dialog->findChild<QToolBar *>(QStringLiteral("toolBar"))->actions()) {
            if (VCmdRouter::CommandId(action) == command)
                action->trigger();
        }
    }

private slots:
    void initTestCase()
    {
        CAssignDataFindAllDlg::Install();
        CAssignDataFamilyPage::Install();
    }
    void init()
    {
        m_banks = std::make_unique<DemoBanks>();
        m_path = exchangeCopy(*m_banks);
        m_dialog = new CAssignDataDlg(m_banks->app.get(), m_path);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->Load();
    }
    void cleanup()
    {
        delete m_dialog.data();
        m_banks.reset();
    }

    // A label wider than its tree loses its middle (an element's keeps its
    // "ID: ..."); hovering a cut label, element,
    // archive or filter, shows it whole; an archive name shown whole has
    // no tip.
    void cutLabelsShowWhole_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("element") << "elementTree" << QStringLiteral("ID: 200000") << true;
        QTest::newRow("archive") << "archiveTree" << QStringLiteral("Capitolato speciale") << true;
        QTest::newRow("filter") << "elementFilters" << QStringLiteral("Fase di Demoli") << true;
        QTest::newRow("archive shown whole") << "archiveTree" << QStringLiteral("Banca dati Utente") << false;
    }
    void cutLabelsShowWhole()
    {
        QFETCH(QString, tree);
        QFETCH(QString, start);
        QFETCH(bool, narrow);
        QCOMPARE(elementTree()->textElideMode(), Qt::ElideMiddle);
        auto *view = m_dialog->findChild<QTreeView *>(tree);
        QVERIFY(view);
        view->expandAll();
        const QModelIndex index = findItem(view->model(), start);
        QVERIFY(index.isValid());
        const QString whole = index.data().toString();
        // The tree made narrower than the label, or wide enough.
        const int label = view->fontMetrics().horizontalAdvance(whole);
        view->setFixedWidth(narrow ? label / 2 + 40 : label + 200);
        QTRY_VERIFY(narrow == (view->viewport()->width() < label));
        view->scrollTo(index);
        const QPoint at = itemPoint(view, index);
        QTest::mouseMove(view->viewport(), at);
        QHelpEvent tip(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &tip);
        if (narrow)
            QTRY_COMPARE(QToolTip::text(), whole);
        else
            QCOMPARE(QToolTip::text(), QString());
        QToolTip::hideText();
    }

    // An element's label made to fit keeps its id whole, so the elements
    // of one type are told apart, and loses the middle of its name; other
    // labels lose their middle.
    void labelsKeepWhatTellsThemApart_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("room"); // the text whose width is given
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const QString element = QStringLiteral("ID: 200001 - Muro di base: Generico - 30 cm");
        QTest::newRow("whole") << element << element << element << QString();
        QTest::newRow("name's middle") << element << QStringLiteral("ID: 200001 - Muro di ba") << QStringLiteral("ID: 200001 - M")
                                      << QStringLiteral("m");
        QTest::newRow("id and a letter") << element << QStringLiteral("ID: 200001 - M") << QStringLiteral("ID: 200001") << QString();
        QTest::newRow("group") << QStringLiteral("Generico - 30 cm (3)") << QStringLiteral("Generico - 3")
                               << QStringLiteral("Gen") << QStringLiteral("(3)");
    }
    void labelsKeepWhatTellsThemApart()
    {
        QFETCH(QString, label);
        QFETCH(QString, room);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QFontMetrics metrics = elementTree()->fontMetrics();
        const int width = metrics.horizontalAdvance(room);
        const QString shown = CTreeCtrlElementi::ElideLabel(label, metrics, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
        QCOMPARE(shown == label, room == label);
    }

    // At the gallery's size and on a 1366 x 768 screen, with a price list
    // or a specification archive open: the element tree keeps the room its
    // elements' ids need (the three walls of one type are told apart); a
    // specification page takes what its trees and tabs need, less than the
    // price list's grids, and lends the rest to the panes beside it.
    void panesShareByNeed_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<long>("pane");
        const QSize small = CAssignDataDlg::FirstSize(QRect(0, 0, 1366, 768));
        for (const auto &[name, size] : {std::pair{"gallery", QSize(1360, 720)}, std::pair{"1366 x 768", small}}) {
            QTest::addRow("%s, price list", name) << size << long(CAssignDataDlg::PaneArticoli);
            QTest::addRow("%s, specifications", name) << size << long(CAssignDataDlg::PaneCapitolati);
        }
    }
    void panesShareByNeed()
    {
        QFETCH(QSize, size);
        QFETCH(long, pane);
        m_dialog->resize(size);
        CTreeCtrlElementi *elements = elementTree();
        const QModelIndex element = findItem(elements->model(), QStringLiteral("ID: 200002"));
        elements->scrollTo(element);
        clickItem(elements, element);
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        archives->expandAll();
        const long id = pane == CAssignDataDlg::PaneArticoli ? m_banks->demo().IdElenco(1) : m_banks->demo().IdCapitolati(1);
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, id));
        VDockPane *page = m_dialog->GetPaneHost()->FindPane(pane);
        QTRY_VERIFY(page->isVisible() && m_dialog->GetPaneHost()->FindPane(CAssignDataDlg::PaneFiltri)->isVisible());
        // The opening, its filters and the widths they set off have run:
        // the page's width settles last, later on a loaded machine.
        if (pane == CAssignDataDlg::PaneArticoli)
            QTRY_VERIFY2(page->width() >= CAssignDataDlg::kPageWidth, qPrintable(QString::number(page->width())));
        else
            QTRY_VERIFY2(page->width() < CAssignDataDlg::kPageWidth, qPrintable(QString::number(page->width())));
        // Each element of the type shows its id whole.
        const int room = elements->viewport()->width();
        for (QModelIndex row = element.siblingAtRow(0); row.isValid(); row = row.siblingAtRow(row.row() + 1)) {
            const QRect rect = elements->visualRect(row);
            const int text = qMin(rect.right(), room) - rect.left() - CTreeCtrlElementi::kMarksWidth - 16 - 8;
            const QString shown = CTreeCtrlElementi::ElideLabel(row.data().toString(), elements->fontMetrics(), text);
            QVERIFY2(shown.startsWith(row.data().toString().left(10)), qPrintable(shown));
        }
        if (pane == CAssignDataDlg::PaneArticoli)
            return;
        // The specification page: its trees' names and its tabs whole, in
        // less room than the price list's.
        for (QAbstractItemView *tree : page->findChildren<QTreeView *>()) {
            if (tree->isVisible() && tree->model()->rowCount() > 0)
                QVERIFY2(tree->sizeHintForColumn(0) <= tree->viewport()->width(),
                         qPrintable(QStringLiteral("%1 in %2").arg(tree->sizeHintForColumn(0)).arg(tree->viewport()->width())));
        }
        QTabBar *tabs = nullptr;
        for (QTabBar *bar : m_dialog->findChild<QMainWindow *>(QStringLiteral("workArea"))->findChildren<QTabBar *>())
            if (bar->isVisible() && bar->count() == 4)
                tabs = bar;
        QVERIFY(tabs);
        QVERIFY2(tabs->width() >= tabs->sizeHint().width(), qPrintable(QStringLiteral("%1 for %2").arg(tabs->width()).arg(tabs->sizeHint().width())));
    }

    // Against a 1366 x 768 screen, with or without a panel, whose window
    // manager adds a title bar: the first size, a size kept from a larger
    // screen and one left past the corner all come back whole on the screen
    // with their frame, as does the dialog at its smallest.
    void fitsTheScreenWithItsFrame_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("kept"); // null: the first size
        const QRect screen(0, 0, 1366, 768);
        const QRect panel(0, 28, 1366, 740);
        QTest::newRow("first size") << screen << QRect();
        QTest::newRow("first size, panel") << panel << QRect();
        QTest::newRow("kept from a large screen") << screen << QRect(0, 0, 1920, 1080);
        QTest::newRow("kept whole-screen, panel") << panel << QRect(0, 28, 1366, 740);
        QTest::newRow("kept past the corner") << screen << QRect(900, 500, 800, 600);
    }
    void fitsTheScreenWithItsFrame()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, kept);
        // A thick title bar and thin borders, as desktops draw them.
        const QMargins titleBar(4, 37, 4, 4);
        const QSize minimum = m_dialog->minimumSizeHint().expandedTo(m_dialog->minimumSize());
        QVERIFY2(minimum.width() + 8 <= 1366 && minimum.height() + 41 <= 740,
                 qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
        const QRect inner = kept.isNull() ? QRect(available.topLeft(), CAssignDataDlg::FirstSize(available)) : kept;
        const QRect fitted = CAssignDataDlg::FitFramed(inner, available, CAssignDataDlg::FrameRoom(QMargins()), minimum);
        QVERIFY2(available.contains(fitted.marginsAdded(titleBar)),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(fitted.x()).arg(fitted.y()).arg(fitted.width()).arg(fitted.height())));
        QVERIFY(fitted.width() >= minimum.width() && fitted.height() >= minimum.height());
        // A frame larger than usual is room kept too.
        const QMargins large(10, 60, 10, 10);
        QVERIFY(available.contains(CAssignDataDlg::FitFramed(inner, available, CAssignDataDlg::FrameRoom(large), minimum).marginsAdded(large)));
    }

    // At the gallery's size and at the first size on a 1366 x 768 screen,
    // with the archives opened out: while the empty page-filter pane is
    // folded away the archive names show whole as far as the pages can
    // give room; once a price list opens it shows its filters' names whole. Either way the element filters show
    // their labels whole with no sideways scroll bar, and the pages keep
    // the room their grids need.
    void sidePanesShowTheirNames_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("open");
        const QSize small = CAssignDataDlg::FirstSize(QRect(0, 0, 1366, 768));
        QTest::newRow("gallery") << QSize(1360, 720) << false;
        QTest::newRow("1366 x 768") << small << false;
        QTest::newRow("gallery, price list") << QSize(1360, 720) << true;
        QTest::newRow("1366 x 768, price list") << small << true;
    }
    void sidePanesShowTheirNames()
    {
        QFETCH(QSize, size);
        QFETCH(bool, open);
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        archives->expandAll();
        m_dialog->resize(size);
        VDockPane *filtersPane = m_dialog->GetPaneHost()->FindPane(CAssignDataDlg::PaneFiltri);
        QVERIFY(filtersPane);
        QTRY_VERIFY(filtersPane->isHidden());
        if (open) {
            clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdElenco(1)));
            QTRY_VERIFY(filtersPane->isVisible());
        }
        // Whatever the fold, the widths that the opening and the new size set
        // off settle, later on a loaded machine: each is waited for.
        const int settle = VTestWorkWaitMs(5000);
        const auto whole = [](QAbstractItemView *view) {
            return view->sizeHintForColumn(0) <= view->viewport()->width() && !view->horizontalScrollBar()->isVisible();
        };
        const auto widths = [](QAbstractItemView *view) {
            return QStringLiteral("%1 in %2").arg(view->sizeHintForColumn(0)).arg(view->viewport()->width());
        };
        auto *filters = m_dialog->findChild<QTreeView *>(QStringLiteral("elementFilters"));
        QVERIFY(filters);
        QTRY_VERIFY2_WITH_TIMEOUT(whole(filters), qPrintable(widths(filters)), settle);
        if (open) {
            const auto shownView = [filtersPane]() -> QTreeView * {
                QTreeView *shown = nullptr;
                for (QTreeView *view : filtersPane->findChildren<QTreeView *>())
                    if (view->isVisible())
                        shown = view;
                return shown;
            };
            QTRY_VERIFY_WITH_TIMEOUT(shownView(), settle);
            QTRY_VERIFY2_WITH_TIMEOUT(whole(shownView()), qPrintable(widths(shownView())), settle);
        }
        VDockPane *page = m_dialog->GetPaneHost()->FindPane(CAssignDataDlg::PaneArticoli);
        QTRY_VERIFY2_WITH_TIMEOUT(page->width() >= CAssignDataDlg::kPageWidth, qPrintable(QString::number(page->width())), settle);
        // The archive names are cut only where the pages have no more to
        // give (a few pixels go to the panes' separators).
        if (!open)
            QTRY_VERIFY2_WITH_TIMEOUT(whole(archives) || page->width() <= CAssignDataDlg::kPageWidth + 8,
                                      qPrintable(widths(archives) + QStringLiteral(", pages %1").arg(page->width())), settle);
    }

    void opensOnTheDemo()
    {
        CTreeCtrlElementi *tree = elementTree();
        QVERIFY(tree->isVisible());
        QCOMPARE(m_dialog->GetModel().GetContent().elementi.size(), 12);
        QVERIFY(tree->model()->rowCount() > 0);
        QVERIFY(tree->currentIndex().isValid());
        QCOMPARE(m_dialog->GetGroupingCombo()->currentIndex(), 0);
        QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled());
        QVERIFY(m_dialog->GetShortcutPane()->GetArchiveTree()->model()->rowCount() == 3);
        QVERIFY2(m_dialog->GetDetailView()->GetMarkupText().contains(QStringLiteral("Dettagli Elemento:")),
                 qPrintable(m_dialog->GetDetailView()->GetMarkupText()));
    }

    // Clicking an element shows its details; choosing a grouping rebuilds
    // the tree by it.
    void pickAndGroup()
    {
        CTreeCtrlElementi *tree = elementTree();
        const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200004"));
        QVERIFY(element.isValid());
        clickItem(tree, element);
        QCOMPARE(tree->currentIndex(), element);
        const QString details = m_dialog->GetDetailView()->GetMarkupText();
        QVERIFY2(details.contains(QStringLiteral("<Bold>Elemento:</Bold>")) && details.contains(QStringLiteral("Parametri e Valori:")),
                 qPrintable(details));
        QComboBox *combo = m_dialog->GetGroupingCombo();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down); // "Fasi"
        QTest::keyClick(combo, Qt::Key_Down); // "Livelli"
        QCOMPARE(combo->currentIndex(), 2);
        QStringList top;
        for (int r = 0; r < tree->model()->rowCount(); ++r)
            top << tree->model()->index(r, 0).data().toString();
        QCOMPARE(top, (QStringList{QStringLiteral("Livello 0 (4)"), QStringLiteral("Livello 1 (4)"), QStringLiteral("Copertura (4)")}));
    }

    // A level checked in the filter pane leaves in the tree only the
    // elements on that level.
    void levelFilterClicked()
    {
        const CAssignDataContent &content = m_dialog->GetModel().GetContent();
        const QString level = content.elementi.first().levelId;
        const auto onLevel = std::count_if(content.elementi.cbegin(), content.elementi.cend(),
                                           [&](const CQrzElemInfo &e) { return e.levelId == level; });
        QVERIFY(onLevel > 0 && onLevel < content.elementi.size());
        auto *view = m_dialog->findChild<VFilterView *>(QStringLiteral("elementFilters"));
        QVERIFY(view && view->isVisible());
        CFilterRevitElements &filtri = m_dialog->GetModel().GetFiltri();
        const VFilterNode node = filtri.GetNode(CFilterRevitElements::Livello, level);
        QVERIFY(node);
        view->GetModel()->Expand(filtri.GetSection(CFilterRevitElements::Livello).GetRootItem(), true, false);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->LayoutOf(node).button.center());
        QCOMPARE(view->GetModel()->GetCheck(node), 1);
        QCOMPARE(countElements(elementTree()->model()), int(onLevel));
        // Unchecked, every element is back.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->LayoutOf(node).button.center());
        QCOMPARE(countElements(elementTree()->model()), int(content.elementi.size()));
    }

    // Find with the focus on no tree opens the find-all dialog; one at a
    // time; closed with Esc, the next command makes a new one.
    void findAllOpensAgain()
    {
        m_dialog->GetGroupingCombo()->setFocus();
        trigger(CAssignDataDlg::CmdFindInTree);
        QPointer<CFindAllDlg> first = m_dialog->findChild<CFindAllDlg *>(QStringLiteral("findAllDialog"));
        QVERIFY(first && first->isVisible());
        trigger(CAssignDataDlg::CmdFindAll);
        QCOMPARE(m_dialog->findChildren<CFindAllDlg *>().size(), 1);
        QTest::keyClick(first, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!first, VTestWorkWaitMs(5000));
        trigger(CAssignDataDlg::CmdFindAll);
        CFindAllDlg *second = m_dialog->findChild<CFindAllDlg *>(QStringLiteral("findAllDialog"));
        QVERIFY(second && second->isVisible());
    }

    // Escape deletes the exchange file, closes and keeps no layout.
    void escapeCancels()
    {
        VDockingPaneManagerLayout::Remove(CAssignDataDlg::LayoutName());
        elementTree()->setFocus();
        QTest::keyClick(elementTree(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
        QVERIFY(!QFile::exists(m_path));
        QByteArray state;
        QVERIFY(!VDockingPaneManagerLayout::Load(CAssignDataDlg::LayoutName(), CAssignDataDlg::kLayoutVersion, state));
        QVERIFY(!VRegistry().HasEntry(CAssignDataDlg::ShortcutBarStateName(), QStringLiteral("ExpandedLines")));
    }

    // A key or a click that reaches the dialog while it loads (its window
    // may paint meanwhile) acts only once the content is there: the file
    // is read whole first, then the dialog cancels and deletes it.
    void inputDuringTheLoadWaits_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("escape") << false;
        QTest::newRow("cancel clicked") << true;
    }
    void inputDuringTheLoadWaits()
    {
        QFETCH(bool, click);
        delete m_dialog.data();
        m_path = exchangeCopy(*m_banks);
        m_dialog = new CAssignDataDlg(m_banks->app.get(), m_path);
        m_dialog->show();
        if (click) {
            auto *cancel = m_dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
            const QPointF at = cancel->rect().center();
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton, {}));
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::NoButton, {}));
        } else {
            QCoreApplication::postEvent(m_dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        m_dialog->Load();
        QVERIFY(m_dialog && m_dialog->isVisible());
        QVERIFY(QFile::exists(m_path));
        QCOMPARE(m_dialog->GetModel().GetContent().elementi.size(), 12);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
        QVERIFY(!QFile::exists(m_path));
    }

    // Escape after an assignment asks first, No by default: No keeps the
    // dialog, the work and the file; Yes deletes the file and closes.
    void escapeWithAssignmentsAsks()
    {
        const QModelIndex element = findItem(elementTree()->model(), QStringLiteral("ID: 200000"));
        clickItem(elementTree(), element);
        CQrzElemInfo record;
        int kind = 0;
        int index = 0;
        int cat = 0;
        QVERIFY(m_dialog->GetSelectedElemInfo(record, kind, index, cat));
        record.capInfos = {cap(QStringLiteral("{0A}"))};
        m_dialog->SetSelectedElemInfo(record);
        const QByteArray before = readAll(m_path);
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDNO);
        QTest::keyClick(elementTree(), Qt::Key_Escape);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts()[0].contains(QStringLiteral("Chiudere senza salvare?")), qPrintable(prompt.Texts()[0]));
        QCOMPARE(prompt.Types()[0] & VPrompt::MB_TYPEMASK, unsigned(VPrompt::MB_YESNO));
        QCOMPARE(VPrompt::DefaultAnswer(prompt.Types()[0]), int(VPrompt::IDNO));
        QCoreApplication::processEvents();
        QVERIFY(m_dialog && m_dialog->isVisible());
        QCOMPARE(readAll(m_path), before);
        QCOMPARE(m_dialog->GetModel().GetContent().elementi[index].capInfos.size(), 1);
        // The close box asks the same.
        prompt.Answer(VPrompt::IDNO);
        m_dialog->close();
        QCOMPARE(prompt.Texts().size(), 2);
        QVERIFY(m_dialog && m_dialog->isVisible());
        prompt.Answer(VPrompt::IDYES);
        QTest::keyClick(elementTree(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
        QVERIFY(!QFile::exists(m_path));
    }

    // Work begins in the element tree: the first arrow key moves there and
    // leaves the grouping alone.
    void firstArrowMovesInTheElementTree()
    {
        CTreeCtrlElementi *tree = elementTree();
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(tree));
        const QModelIndex before = tree->currentIndex();
        QVERIFY(before.isValid());
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Down);
        QVERIFY(tree->currentIndex().isValid());
        QVERIFY(tree->currentIndex() != before);
        QCOMPARE(m_dialog->GetGroupingCombo()->currentIndex(), 0);
    }

    // Enter does nothing, wherever the focus is.
    void enterDoesNothing()
    {
        const QByteArray before = readAll(m_path);
        for (QWidget *target : {static_cast<QWidget *>(elementTree()), m_dialog->findChild<QWidget *>(QStringLiteral("okButton")),
                                static_cast<QWidget *>(m_dialog.data())}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
        }
        QCoreApplication::processEvents();
        QVERIFY(m_dialog && m_dialog->isVisible());
        QCOMPARE(readAll(m_path), before);
    }

    // OK writes the result and the layout, then closes.
    void okWrites()
    {
        QTemporaryDir logDir;
        const QString logPath = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(logPath);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
        const QList<QByteArray> out = lines(readAll(m_path));
        QCOMPARE(out.size(), 12 * 13 + 1);
        QCOMPARE(out.last(), QByteArray("0"));
        QByteArray state;
        QVERIFY(VDockingPaneManagerLayout::Load(CAssignDataDlg::LayoutName(), CAssignDataDlg::kLayoutVersion, state));
        // One line in the log says so.
        CLumoLog::Uninstall();
        const QList<QByteArray> logged = lines(readAll(logPath));
        QCOMPARE(std::count_if(logged.cbegin(), logged.cend(), [](const QByteArray &l) { return l.contains("OK: the assignments of 12 elements written"); }), 1);
    }

    // A result file that cannot be written: the dialog says why and stays
    // with the user's work; once the cause is gone OK writes.
    void okThatCannotWriteKeepsTheWork()
    {
        CQrzElemInfo record;
        int kind = 0;
        int index = 0;
        int cat = 0;
        const QModelIndex element = findItem(elementTree()->model(), QStringLiteral("ID: 200000"));
        clickItem(elementTree(), element);
        QVERIFY(m_dialog->GetSelectedElemInfo(record, kind, index, cat));
        record.capInfos = {cap(QStringLiteral("{0A}"))};
        m_dialog->SetSelectedElemInfo(record);
        const QString aside = m_path + QStringLiteral(".altrove");
        QVERIFY(QFile::rename(m_path, aside));
        QVERIFY(QFile::link(aside, m_path));
        VPromptScript prompt;
        QTemporaryDir logDir;
        const QString logPath = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(logPath);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        CLumoLog::Uninstall();
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts()[0].contains(QStringLiteral("symbolic link")), qPrintable(prompt.Texts()[0]));
        // The refusal is in the log with its reason.
        QList<QByteArray> refused = lines(readAll(logPath));
        refused.removeIf([](const QByteArray &l) { return !l.contains("OK refused"); });
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].contains("symbolic link"), refused[0].constData());
        QVERIFY(m_dialog && m_dialog->isVisible());
        QCOMPARE(m_dialog->GetModel().GetContent().elementi[index].capInfos.size(), 1);
        QVERIFY(QFile::remove(m_path));
        QVERIFY(QFile::rename(aside, m_path));
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs(5000));
        QVERIFY(readAll(m_path).contains("[1!C!1!\xA7" "1|{0A}"));
    }

    // Expand all opens the groups down to the types; their elements stay
    // folded. Collapse all folds everything.
    void expandAndCollapse()
    {
        CTreeCtrlElementi *tree = elementTree();
        tree->setFocus();
        trigger(CAssignDataDlg::CmdExpandAll);
        QAbstractItemModel *model = tree->model();
        const QModelIndex category = model->index(0, 0);
        const QModelIndex family = model->index(0, 0, category);
        const QModelIndex type = model->index(0, 0, family);
        QVERIFY(tree->isExpanded(category) && tree->isExpanded(family));
        QVERIFY(!tree->isExpanded(type));
        trigger(CAssignDataDlg::CmdCollapseAll);
        QVERIFY(!tree->isExpanded(category));
        tree->setCurrentIndex(family);
        trigger(CAssignDataDlg::CmdExpand);
        QVERIFY(tree->isExpanded(family) && tree->isExpanded(type));
        trigger(CAssignDataDlg::CmdCollapse);
        QVERIFY(!tree->isExpanded(family) && !tree->isExpanded(type));
    }

    // Find in tree on the element tree: Enter finds the next match, which
    // becomes the selection; Escape closes.
    void findInTree()
    {
        CTreeCtrlElementi *tree = elementTree();
        tree->setFocus();
        tree->setCurrentIndex(tree->model()->index(0, 0));
        bool failed = false;
        QString label;
        whenModalOpens(
            [&label](QWidget *dialog) {
                label = dialog->findChild<QLabel *>(QStringLiteral("label"))->text();
                auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("findText"));
                text->clear();
                QTest::keyClicks(text, QStringLiteral("200007"));
                QTest::keyClick(text, Qt::Key_Return);
                QTest::keyClick(text, Qt::Key_Escape);
            },
            &failed);
        trigger(CAssignDataDlg::CmdFindInTree);
        QVERIFY(!failed);
        QCOMPARE(label, QStringLiteral("Trova il testo seguente in \"Elementi di Revit\""));
        QVERIFY(tree->currentIndex().data().toString().startsWith(QStringLiteral("ID: 200007")));
    }

    // The context menu of an element node isolates it in the model; a type
    // node gets no menu.
    void elementMenu()
    {
        CTreeCtrlElementi *tree = elementTree();
        const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200001"));
        tree->scrollTo(element);
        bool failed = false;
        QStringList entries;
        whenModalOpens(
            [&entries](QWidget *popup) {
                for (QAction *a : static_cast<QMenu *>(popup)->actions())
                    entries << a->text();
                QTest::keyClick(popup, Qt::Key_Escape);
            },
            &failed);
        const QPoint at = itemPoint(tree, element);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &menu);
        QVERIFY(!failed);
        QCOMPARE(tree->currentIndex(), element);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0], QStringLiteral("Isola elemento"));
        const QModelIndex type = element.parent();
        const QPoint atType = itemPoint(tree, type);
        QContextMenuEvent none(QContextMenuEvent::Mouse, atType, tree->viewport()->mapToGlobal(atType));
        QCoreApplication::sendEvent(tree->viewport(), &none);
        QCOMPARE(tree->currentIndex(), type);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Picking an archive shows its details; a bank's root shows nothing new.
    // The article pages in the dialog's panes: a price list picked in the
    // archive tree opens in the price-list page, a picked element's rows
    // show in the assigned-items grid, and an assigned article is found in
    // its price list.
    void pagesFollowTheDialog()
    {
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        const long elenco = m_banks->demo().IdElenco(1);
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, elenco));
        CAssignDataPage *page = m_dialog->GetPage(CAssignDataDlg::PaneArticoli);
        QVERIFY(page);
        quint8 bank = 0;
        long id = 0;
        QVERIFY(page->GetOpenArchivio(bank, id));
        QCOMPARE(bank, quint8(1));
        QCOMPARE(id, elenco);

        // The first element with an article of that price list.
        const QList<CQrzElemInfo> &elementi = m_dialog->GetModel().GetContent().elementi;
        const auto assigned = std::find_if(elementi.cbegin(), elementi.cend(), [&](const CQrzElemInfo &e) {
            return std::any_of(e.artInfos.cbegin(), e.artInfos.cend(),
                               [&](const CQrzElemInfo::CQrzArtInfo &a) { return a.bancaDati == 1 && a.idArchivio == elenco; });
        });
        QVERIFY(assigned != elementi.cend());
        clickItem(elementTree(), findItem(elementTree()->model(), QStringLiteral("ID: ") + assigned->elemNumber));
        CQrzElemInfo record;
        int kind = 0;
        int index = -1;
        int cat = 0;
        QVERIFY(m_dialog->GetSelectedElemInfo(record, kind, index, cat));
        QCOMPARE(record.elemKey, assigned->elemKey);
        auto *frame = qobject_cast<CArticoliPageView *>(page->GetFrame());
        QVERIFY(frame);
        QCOMPARE(frame->GetSelsView()->GetGridView()->model()->rowCount(), int(record.artInfos.size()));

        const auto inDemo = std::find_if(record.artInfos.cbegin(), record.artInfos.cend(),
                                         [&](const CQrzElemInfo::CQrzArtInfo &a) { return a.bancaDati == 1 && a.idArchivio == elenco; });
        QVERIFY(inDemo != record.artInfos.cend());
        QVERIFY(m_dialog->ShowArtInBD(*inDemo));
        page->CloseArchivio();
        QVERIFY(!page->GetOpenArchivio(bank, id));
    }

    // The price-list texts of an element are read when it is shown: the
    // element clicked first, the last one with articles of its own reached
    // later from the end of the tree with the keys, and one whose article
    // no bank holds each show in the assigned-articles grid what a reading
    // of every row gives.
    void shownElementsShowTheirArticles()
    {
        CAssignDataContent content;
        QVERIFY(CAssignDataFile::Load(m_path, content));
        // The first element, with nothing of its own, names a missing article.
        QVERIFY(content.elementi.at(0).artInfos.isEmpty());
        content.elementi[0].artInfos = {art(1, 999999, {}, QStringLiteral("2"))};
        DemoData::WriteAssignFile(m_path, content);
        delete m_dialog.data();
        m_dialog = new CAssignDataDlg(m_banks->app.get(), m_path);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->Load();
        CQrzElemInfoLoadExtraInfo(m_banks->app.get(), &content.elementi, &content.tipi, nullptr).Load(nullptr, nullptr, false);

        const CAssignDataModel &model = m_dialog->GetModel();
        CSelectedArtsGrid &grid = m_dialog->GetPages().GetArticoliSels().GetGrid();
        const auto shown = [&grid] {
            QStringList rows;
            for (int row = 1; row <= grid.RowGetCount(); ++row) {
                rows << grid.CellGetText(row, grid.ColFind(CSelectedArtsGrid::ColCodice)) + u'|'
                            + grid.CellGetText(row, grid.ColFind(CSelectedArtsGrid::ColUM));
            }
            return rows;
        };
        const auto read = [&content](int index) {
            QStringList rows;
            for (const CQrzElemInfo::CQrzArtInfo &a : content.elementi.at(index).artInfos)
                rows << a.codice.toString() + u'|' + a.unita.toString();
            return rows;
        };
        const auto current = [&model] { return model.GetTree().GetInfo(model.GetSelectedNode()).elemIndex; };
        CTreeCtrlElementi *tree = elementTree();

        QVERIFY(model.IsArtTextWaiting(1));
        clickItem(tree, findItem(tree->model(), QStringLiteral("ID: 200001")));
        QCOMPARE(current(), 1);
        QVERIFY(!read(1).isEmpty() && !read(1).first().startsWith(u'|'));
        QTRY_COMPARE(shown(), read(1));

        tree->expandAll();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_End);
        while (content.elementi.at(current()).artInfos.isEmpty())
            QTest::keyClick(tree, Qt::Key_Up);
        const int last = current();
        QVERIFY(last != 1 && last > 0);
        QTRY_COMPARE(shown(), read(last));
        QVERIFY(!shown().first().startsWith(u'|'));

        clickItem(tree, findItem(tree->model(), QStringLiteral("ID: 200000")));
        QCOMPARE(read(0), QStringList{QStringLiteral("|")});
        QTRY_COMPARE(shown(), read(0));
    }

    void archiveDetails()
    {
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        const QModelIndex list = m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdElenco(1));
        clickItem(archives, list);
        const QString details = m_dialog->GetDetailView()->GetMarkupText();
        QVERIFY2(details.contains(QStringLiteral("Dettagli Archivio:")) && details.contains(QStringLiteral("Prezzario regionale opere edili 2024")),
                 qPrintable(details));
        clickItem(archives, archives->model()->index(1, 0));
        QCOMPARE(m_dialog->GetDetailView()->GetMarkupText(), details);
    }
};
VTEST_CLASS(tst_CAssignDataDlg)
#include "tst_CAssignDataDlg.moc"
