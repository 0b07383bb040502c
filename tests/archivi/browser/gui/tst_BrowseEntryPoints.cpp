#include "vtest.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"

#include "CArchivioNewSheetDlg.h"
#include "CNew.h"
#include "CNewPage.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "VArchiviBrowse.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviOpen.h"
#include "VArchiviCreate.h"
#include "VArchiviTrovaDlg.h"
#include "VArchiviTrovaList.h"

#include "VPromptScript.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <memory>

using namespace browserdriver;

namespace {

// A job office: price lists (0), specifications (4) and file references
// (13) supported; a folder "Scuola" with a specification and references.
struct Office {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    FakeArchiviKind riferimenti{13, QStringLiteral("rif")};
    ArchiviDb f{{QStringLiteral("prc"), QStringLiteral("cap"), QStringLiteral("rif")}};
    long scuola, elenco, capitolato, foto;
    Office()
    {
        scuola = f.add(QStringLiteral("Scuola"), 250, 0, true);
        elenco = f.add(QStringLiteral("Elenco"), 0);
        capitolato = f.add(QStringLiteral("Capitolato"), 4, scuola);
        foto = f.add(QStringLiteral("Foto"), 13, scuola);
        f.add(QStringLiteral("Foto(1)"), 0, scuola); // another kind: no clash
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        COpenSaveArchivio::s_nSortColumn = -1;
        CNew::SetCurrentArchiveType(255);
    }
    long idOf(const QString &name, long parent)
    {
        long id = 0;
        f.db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IdParent]=?"),
                    {name, qlonglong(parent)});
        return id;
    }
    QString modelOf(long id)
    {
        QString model;
        f.db.Lookup(model, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        return model;
    }
};

void doubleClickRow(QAbstractItemView *view, const QString &name)
{
    const QModelIndex index = rowNamed(view, name);
    QVERIFY2(index.isValid(), qPrintable(name));
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickHit(QTreeWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void typeName(COpenSaveArchivioDlg *browser, const QString &name)
{
    browser->NameEdit()->setFocus();
    browser->NameEdit()->selectAll();
    QTest::keyClicks(browser->NameEdit(), name);
    QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
}

QToolButton *upButton(QWidget *browser)
{
    return browser->findChild<QToolButton *>(QStringLiteral("up"));
}

// The new-archive sheet as the user goes through it: the model page
// offers the types; Next without a model (the question answered yes), the
// name on the save page, Finish.
void fillNewSheet(CArchivioNewSheetDlg *sheet, const QString &name, int *offeredType, bool *locked)
{
    *offeredType = sheet->ModelPage()->Page().m_nCurrentType;
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("next")), Qt::LeftButton);
    QCOMPARE(sheet->CurrentPage(), 1);
    *locked = !upButton(sheet->SavePage())->isEnabled() && !sheet->SavePage()->LookInCombo()->isEnabled();
    QTest::keyClicks(sheet->SavePage()->NameEdit(), name);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("finish")), Qt::LeftButton);
}

} // namespace

// The library's entry points that run the browser, the find dialog and
// the new-archive sheet, driven through their windows with clicks and
// keys: what each window offers, and the row or open archive it gives.
class tst_BrowseEntryPoints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { COpenSaveArchivioDlg::Install(); }
    void cleanup() { FakeArchivio::s_refuseOpenType = -1; }

    // VArchiviOpen: the user walks into the folder and double-clicks the
    // archive, which comes back open; Escape gives nothing.
    void openChosenArchive()
    {
        Office o;
        whenModal<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) {
            QVERIFY(browser->TypeCombo()->isEnabled());
            doubleClickRow(browser->List(), QStringLiteral("Scuola"));
            doubleClickRow(browser->List(), QStringLiteral("Capitolato"));
        });
        std::unique_ptr<VArchivi> archive(VArchiviOpen(&o.f.db));
        QVERIFY(archive);
        QCOMPARE(archive->GetId(), o.capitolato);
        QCOMPARE(archive->GetType(), 4);
        QCOMPARE(archive->GetPath(), QStringLiteral("Scuola\\Capitolato.cap"));
        archive->Close();
        whenModal<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) { QTest::keyClick(browser->NameEdit(), Qt::Key_Escape); });
        QVERIFY(!VArchiviOpen(&o.f.db));
    }

    // VArchiviTrova: a pattern and Cerca list the hits anywhere; a folder
    // is no archive to open; a double-click on the archive opens it.
    void findAndOpen()
    {
        Office o;
        VPromptScript prompt;
        bool shown = false;
        whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dlg) {
            shown = true;
            QCOMPARE(dlg->focusWidget(), static_cast<QWidget *>(dlg->NameEdit()));
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Sc*"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
            QTreeWidget *list = dlg->List();
            QCOMPARE(list->topLevelItemCount(), 1);
            doubleClickHit(list, 0);
            QVERIFY(dlg->isVisible()); // a folder: refused with a message
            QCOMPARE(prompt.Texts().size(), 1);
            dlg->NameEdit()->selectAll();
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Capitol?to"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
            QCOMPARE(list->topLevelItemCount(), 1);
            // The name as the user gave it (the type column tells the kind),
            // the folders as the system writes a path.
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Capitolato"));
            QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Scuola"));
            doubleClickHit(list, 0);
        });
        std::unique_ptr<VArchivi> archive(VArchiviTrova(&o.f.db));
        QVERIFY(shown);
        QVERIFY(archive);
        QCOMPARE(archive->GetId(), o.capitolato);
        QCOMPARE(archive->GetPath(), QStringLiteral("Scuola\\Capitolato.cap"));
        archive->Close();
    }

    // An archive already open in this program is not opened a second time,
    // whether the user picks it in the browser or in the find dialog.
    void alreadyOpenArchiveRefused_data()
    {
        QTest::addColumn<bool>("find");
        QTest::newRow("browser") << false;
        QTest::newRow("find dialog") << true;
    }
    void alreadyOpenArchiveRefused()
    {
        QFETCH(bool, find);
        Office o;
        std::unique_ptr<VArchivi> open(VArchiviOpen(&o.f.db, o.capitolato, 0));
        QVERIFY(open);
        VPromptScript prompt;
        bool shown = false;
        std::unique_ptr<VArchivi> again;
        if (find) {
            whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dlg) {
                shown = true;
                QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Capitolato"));
                QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
                QCOMPARE(dlg->List()->topLevelItemCount(), 1);
                doubleClickHit(dlg->List(), 0);
            });
            again.reset(VArchiviTrova(&o.f.db));
        } else {
            whenModal<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
                shown = true;
                doubleClickRow(browser->List(), QStringLiteral("Scuola"));
                doubleClickRow(browser->List(), QStringLiteral("Capitolato"));
            });
            again.reset(VArchiviOpen(&o.f.db));
        }
        QVERIFY(shown);
        QVERIFY(!again);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviResource().LoadString(15003)});
        open->Close();
    }

    // With no kind of archive in the program the interactive entry points
    // say so and show no window. (A program always has the library's own
    // job kind; the registry is emptied here by hand.)
    void noKindsSaidAndNoWindow()
    {
        std::vector<VArchiviCreate *> kinds;
        kinds.swap(VArchiviCreate::s_aArchiviCreate);
        auto restore = qScopeGuard([&kinds] { kinds.swap(VArchiviCreate::s_aArchiviCreate); });
        ArchiviDb f;
        bool shown = false;
        VPromptScript prompt;
        // A window that opened all the same is noted and closed.
        QTimer guard;
        guard.setInterval(20);
        QObject::connect(&guard, &QTimer::timeout, [&shown] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                shown = true;
                w->close();
            }
        });
        guard.start();
        QVERIFY(!VArchiviOpen(&f.db));
        QCOMPARE(VArchiviSelectAllType(&f.db), 0L);
        QVERIFY(!VArchiviNew(&f.db, 0, 0));
        QVERIFY(!VArchiviTrova(&f.db));
        const QString none = VArchiviResource().LoadString(15199);
        QCOMPARE(prompt.Texts(), (QStringList{none, none, none, VArchiviResource().LoadString(15200)}));
        QVERIFY(!none.isEmpty());
        QVERIFY(!shown);
    }

    // The type chosen in the find dialog keeps the hits to archives of that
    // kind, folders besides.
    void findByType()
    {
        Office o;
        bool shown = false;
        QStringList all, specifications;
        whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dlg) {
            shown = true;
            auto names = [dlg] {
                QStringList out;
                for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i)
                    out << dlg->List()->topLevelItem(i)->text(0);
                out.sort();
                return out;
            };
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("*"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
            all = names();
            // The kind picked with the keyboard, then Cerca again.
            QComboBox *type = dlg->TypeCombo();
            type->setFocus();
            const int wanted = type->findData(4);
            QVERIFY(wanted > 0);
            while (type->currentIndex() < wanted)
                QTest::keyClick(type, Qt::Key_Down);
            QCOMPARE(type->currentData().toInt(), 4);
            QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
            specifications = names();
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
        });
        std::unique_ptr<VArchivi> archive(VArchiviTrova(&o.f.db));
        QVERIFY(shown);
        QVERIFY(!archive);
        // The list names archives as people do, without the file's extension.
        QCOMPARE(all, (QStringList{"Capitolato", "Elenco", "Foto", "Foto(1)", "Scuola"}));
        QCOMPARE(specifications, (QStringList{"Capitolato", "Scuola"}));
    }

    // A hit's long name shows whole while the list has room for it.
    void findShowsNamesWhole()
    {
        Office o;
        const QString name = QStringLiteral("Elenco prezzi della ristrutturazione della scuola");
        o.f.add(name, 0, o.scuola);
        bool shown = false;
        whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dlg) {
            shown = true;
            dlg->resize(900, 400);
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Elenco prezzi*"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
            QTreeWidget *list = dlg->List();
            QCOMPARE(list->topLevelItemCount(), 1);
            QCOMPARE(list->topLevelItem(0)->text(0), name);
            QTRY_VERIFY(list->header()->sectionSize(0) >= static_cast<QAbstractItemView *>(list)->sizeHintForColumn(0));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
        });
        std::unique_ptr<VArchivi> archive(VArchiviTrova(&o.f.db));
        QVERIFY(shown);
        QVERIFY(!archive);
    }

    // Where the room is short, at the first size and narrower, the hits'
    // types and dates stay whole; a name or path cut loses its middle and
    // shows whole in its tip.
    void findKeepsShortColumnsWhole_data()
    {
        QTest::addColumn<int>("width"); // 0: the first size
        QTest::newRow("first size") << 0;
        QTest::newRow("600 px") << 600;
        QTest::newRow("480 px") << 480;
    }
    void findKeepsShortColumnsWhole()
    {
        QFETCH(int, width);
        Office o;
        const QString name = QStringLiteral("Elenco prezzi della ristrutturazione della scuola elementare di via Verdi");
        o.f.add(name, 0, o.scuola);
        bool shown = false;
        whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dlg) {
            shown = true;
            if (width)
                dlg->resize(width, 360);
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Elenco prezzi*"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
            QTreeWidget *list = dlg->List();
            QCOMPARE(list->topLevelItemCount(), 1);
            QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
            const QAbstractItemView *view = list;
            QHeaderView *header = list->header();
            for (int c : {2, 3})
                QTRY_VERIFY2(header->sectionSize(c) >= view->sizeHintForColumn(c),
                             qPrintable(QStringLiteral("column %1: %2 for %3").arg(c).arg(header->sectionSize(c)).arg(view->sizeHintForColumn(c))));
            // A name cut (the narrow ones cut it) has its tip. The name's
            // room is its cell's, after the tree's indentation.
            const QModelIndex first = list->model()->index(0, 0);
            if (list->visualRect(first).width() >= view->sizeHintForIndex(first).width()) {
                QVERIFY(width == 0);
                QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
                return;
            }
            const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
            const QPoint cell(header->sectionPosition(0) + header->sectionSize(0) / 2, at.y());
            QHelpEvent tip(QEvent::ToolTip, cell, list->viewport()->mapToGlobal(cell));
            QApplication::sendEvent(list->viewport(), &tip);
            QTRY_COMPARE(QToolTip::text(), name);
            QToolTip::hideText();
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Escape);
        });
        std::unique_ptr<VArchivi> archive(VArchiviTrova(&o.f.db));
        QVERIFY(shown);
    }

    // A file-reference archive made in the folder through the browser in
    // save mode: the name field holds the given name, or the first free
    // "name(n)" among the references of the folder; the user keeps it,
    // types another or cancels.
    void createFileReference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // empty: the name shown; "-": Escape
        QTest::addColumn<QString>("made");  // empty: nothing
        QTest::newRow("free name") << "Disegni" << "Disegni" << "" << "Disegni";
        QTest::newRow("name taken") << "Foto" << "Foto(1)" << "" << "Foto(1)";
        QTest::newRow("without name") << "" << "" << "Relazioni" << "Relazioni";
        QTest::newRow("cancelled") << "Foto" << "Foto(1)" << "-" << "";
    }
    void createFileReference()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, made);
        Office o;
        VPromptScript prompt;
        const long rows = o.f.count(QStringLiteral("[Dedezov]"));
        whenModal<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
            QCOMPARE(browser->NameEdit()->text(), shown);
            QVERIFY(!upButton(browser)->isEnabled());
            QVERIFY(!browser->TypeCombo()->isEnabled());
            QCOMPARE(browser->TypeCombo()->currentText(), QStringLiteral("Tipo 13"));
            if (typed == QLatin1String("-"))
                QTest::keyClick(browser->NameEdit(), Qt::Key_Escape);
            else if (typed.isEmpty())
                QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
            else
                typeName(browser, typed);
        });
        const long id = VArchiviCreateInWorkFileReference(&o.f.db, o.scuola, name);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        if (made.isEmpty()) {
            QCOMPARE(id, 0L);
            QCOMPARE(o.f.count(QStringLiteral("[Dedezov]")), rows);
            return;
        }
        QCOMPARE(o.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=? AND [Name]=? AND [Type]=13 AND [IdParent]=?"),
                           {qlonglong(id), made, qlonglong(o.scuola)}),
                 1L);
    }

    // An archive that cannot be opened leaves no row; a database without
    // file references shows no window at all.
    void fileReferenceFailures()
    {
        Office o;
        VPromptScript prompt;
        const long rows = o.f.count(QStringLiteral("[Dedezov]"));
        FakeArchivio::s_refuseOpenType = 13;
        whenModal<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) { QTest::keyClick(browser->NameEdit(), Qt::Key_Return); });
        QCOMPARE(VArchiviCreateInWorkFileReference(&o.f.db, o.scuola, QStringLiteral("Disegni")), 0L);
        QCOMPARE(o.f.count(QStringLiteral("[Dedezov]")), rows);
        FakeArchivio::s_refuseOpenType = -1;
        o.f.db.SetProperty(QStringLiteral("archive-rif"), QString());
        QCOMPARE(VArchiviCreateInWorkFileReference(&o.f.db, o.scuola, QStringLiteral("Disegni")), 0L);
        QCOMPARE(o.f.count(QStringLiteral("[Dedezov]")), rows);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Select-or-create inside a job with a preset model: a new name makes
    // the archive from the model at once, without the model window; an
    // existing archive is chosen as it is.
    void selectCreateInWorkWithModel()
    {
        Office o;
        QTemporaryDir dir;
        const QString model = fakeModelFile(dir, QStringLiteral("base.cap"));
        VPromptScript prompt;
        bool asked = false;
        COpenSaveArchivio::SetModelChooser([&asked](COpenSaveArchivio &, unsigned char *, QString *) {
            asked = true;
            return false;
        });
        bool locked = false;
        whenModal<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
            locked = !upButton(browser)->isEnabled() && !browser->LookInCombo()->isEnabled();
            typeName(browser, QStringLiteral("Capitolato nuovo"));
        });
        const long id = VArchiviSelectCreateInWork(&o.f.db, o.scuola, 4, model);
        COpenSaveArchivioDlg::Install();
        QVERIFY(!asked);
        QVERIFY(locked);
        QCOMPARE(id, o.idOf(QStringLiteral("Capitolato nuovo"), o.scuola));
        QVERIFY(o.modelOf(id).endsWith(QStringLiteral("\\base")));
        whenModal<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) { typeName(browser, QStringLiteral("Capitolato")); });
        QCOMPARE(VArchiviSelectCreateInWork(&o.f.db, o.scuola, 4, model), o.capitolato);
        // A kind the database does not support: no window.
        QCOMPARE(VArchiviSelectCreateInWork(&o.f.db, o.scuola, 7, model), 0L);
    }

    // Without a name the archive is named in a window: the new-archive
    // sheet when no model is given (its model page offering the one type,
    // its save page kept in the folder), the browser in save mode with a
    // model; cancel makes nothing.
    void createInWorkAsksName_data()
    {
        QTest::addColumn<bool>("withModel");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("sheet") << false << false;
        QTest::newRow("sheet cancelled") << false << true;
        QTest::newRow("browser with model") << true << false;
        QTest::newRow("browser cancelled") << true << true;
    }
    void createInWorkAsksName()
    {
        QFETCH(bool, withModel);
        QFETCH(bool, cancel);
        Office o;
        QTemporaryDir dir;
        const QString model = withModel ? fakeModelFile(dir, QStringLiteral("base.cap")) : QString();
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES); // no model: create it empty
        const long rows = o.f.count(QStringLiteral("[Dedezov]"));
        int offered = -1;
        bool locked = false;
        if (withModel)
            whenModal<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
                locked = !upButton(browser)->isEnabled();
                if (cancel)
                    QTest::keyClick(browser->NameEdit(), Qt::Key_Escape);
                else
                    typeName(browser, QStringLiteral("Rilievo"));
            });
        else
            whenModal<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) {
                if (cancel)
                    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDCANCEL")), Qt::LeftButton);
                else
                    fillNewSheet(sheet, QStringLiteral("Rilievo"), &offered, &locked);
            });
        const long id = VArchiviCreateInWork(&o.f.db, o.scuola, 4, model, 0, QString());
        if (cancel) {
            QCOMPARE(id, 0L);
            QCOMPARE(o.f.count(QStringLiteral("[Dedezov]")), rows);
            return;
        }
        QVERIFY(locked);
        if (!withModel)
            QCOMPARE(offered, 4);
        QCOMPARE(id, o.idOf(QStringLiteral("Rilievo"), o.scuola));
        QCOMPARE(o.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=? AND [Type]=4"), {qlonglong(id)}), 1L);
        QCOMPARE(o.modelOf(id).endsWith(QStringLiteral("\\base")), withModel);
    }

    // VArchiviCreateNew and VArchiviNew: the sheet over the allowed types,
    // anywhere in the catalogue; VArchiviNew gives the new archive open.
    void newArchiveThroughSheet()
    {
        Office o;
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        int offered = -1;
        bool locked = true;
        whenModal<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) { fillNewSheet(sheet, QStringLiteral("Prezzi 2025"), &offered, &locked); });
        const long id = VArchiviCreateNew(&o.f.db, {0});
        QCOMPARE(offered, 0);
        QVERIFY(!locked);
        QCOMPARE(id, o.idOf(QStringLiteral("Prezzi 2025"), 0));

        prompt.Answer(VPrompt::IDYES);
        CNew::SetCurrentArchiveType(4);
        whenModal<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) { fillNewSheet(sheet, QStringLiteral("Capitolato B"), &offered, &locked); });
        std::unique_ptr<VArchivi> archive(VArchiviNew(&o.f.db, o.scuola, 0));
        QCOMPARE(offered, 4);
        QVERIFY(locked);
        QVERIFY(archive);
        QCOMPARE(archive->GetId(), o.idOf(QStringLiteral("Capitolato B"), o.scuola));
        QCOMPARE(archive->GetType(), 4);
        QCOMPARE(archive->GetPath(), QStringLiteral("Scuola\\Capitolato B.cap"));
        archive->Close();

        whenModal<CArchivioNewSheetDlg>([](CArchivioNewSheetDlg *sheet) {
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDCANCEL")), Qt::LeftButton);
        });
        QCOMPARE(VArchiviCreateNew(&o.f.db, {0}), 0L);
    }

    // A new archive that cannot be opened to be set up leaves no row behind:
    // the caller is told that nothing was made.
    void newArchiveThatFailsLeavesNoRow()
    {
        Office o;
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        const long rows = o.f.count(QStringLiteral("[Dedezov]"));
        FakeArchivio::s_refuseOpenType = 0;
        int offered = -1;
        bool locked = true;
        bool shown = false;
        whenModal<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) {
            shown = true;
            fillNewSheet(sheet, QStringLiteral("Prezzi 2026"), &offered, &locked);
        });
        QCOMPARE(VArchiviCreateNew(&o.f.db, {0}), 0L);
        QVERIFY(shown);
        QCOMPARE(o.idOf(QStringLiteral("Prezzi 2026"), 0), 0L);
        QCOMPARE(o.f.count(QStringLiteral("[Dedezov]")), rows);
    }
};

VTEST_CLASS(tst_BrowseEntryPoints)
#include "tst_BrowseEntryPoints.moc"
