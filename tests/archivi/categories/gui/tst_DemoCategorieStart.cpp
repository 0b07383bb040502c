#include "vtest.h"

#include "DemoCategorieHost.h"
#include "DemoCategorieStart.h"
#include "DemoData.h"
#include "DemoFramesHost.h"
#include "VArchivi.h"
#include "VArchiviImportExportDlg.h"
#include "VArchiviOptionSheet.h"
#include "VArchiviResource.h"
#include "VArchiviTrovaDlg.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VGridView.h"
#include "WhenModal.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The text of the next message box, answered with the button of `answer`
// ("IDYES", "IDNO", "IDOK", ...).
void answerBox(QString &text, const QString &answer)
{
    whenModal<QMessageBox>([&text, answer](QMessageBox *box) {
        text = box->text();
        if (auto *button = box->findChild<QAbstractButton *>(answer))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    });
}

} // namespace

// lumo_categorie_demo as a person opens it: its questions and messages on
// the screen, and a menu entry for each of the library's windows that the
// suite's modules open.
class tst_DemoCategorieStart : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DemoCategorieStart> m_start;

    DemoCategorieHost *host() const { return m_start->Host(); }
    VCategorieStandardView &view() { return *VCategorieStandardView::GetView(host()->GetArchive(), 0); }
    VGridView *grid()
    {
        auto *window = dynamic_cast<VCategorieStandardViewWnd *>(host()->GetArchive()->GetView(
            VCategorieStandardFrames::GetFrameInfo(0), VCategorieStandardFrames::GetViewClass(0)));
        return window ? window->GetGridView() : nullptr;
    }
    int rowOf(const QString &code)
    {
        const int col = view().ColFind(VCategorieStandardView::ColCodice);
        for (int row = 1; row <= view().RowGetCount(); ++row)
            if (view().CellGetText(row, col) == code)
                return row;
        return 0;
    }
    // Clicks the menu bar's menu, then each entry of path in the menus it
    // opens; the last entry runs its command (the click returns once a
    // modal window it opens has closed).
    bool clickMenu(const QStringList &path)
    {
        QMenuBar *bar = host()->menuBar();
        QMenu *menu = bar->findChild<QMenu *>(path.first());
        if (!menu)
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        for (const QString &name : path.mid(1)) {
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
                return false;
            QMenu *sub = menu->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
            QAction *action = sub ? sub->menuAction() : menu->findChild<QAction *>(name);
            if (!action || !action->isEnabled())
                return false;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            if (!sub)
                return true;
            menu = sub;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        DemoData(m_dir.path()).Create();
    }
    void init()
    {
        m_start = std::make_unique<DemoCategorieStart>(QStringList{m_dir.path()});
        QString error;
        QVERIFY2(m_start->Open(error), qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(host()));
        view().RowExpandAll(1);
    }
    void cleanup() { m_start.reset(); }

    // Delete on a category asks on the screen; "No" keeps it.
    void deleteAsksOnScreen()
    {
        const int row = rowOf(QStringLiteral("03"));
        QVERIFY(row);
        QVERIFY(view().MoveFocus(row, view().ColFind(VCategorieStandardView::ColCodice)));
        grid()->setFocus();
        QString asked;
        answerBox(asked, QStringLiteral("IDNO"));
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(asked, QStringLiteral("Eliminare le righe selezionate?"));
        QVERIFY(rowOf(QStringLiteral("03")));
    }

    // "Strumenti > Trova archivio...": the finder lists the job's archives
    // ("*" and Enter); the one picked with a double click opens, and the
    // demo names it.
    void findsArchiveFromMenu()
    {
        QString told;
        bool listed = false;
        whenModal<VArchiviTrovaDlg>([&](VArchiviTrovaDlg *dialog) {
            QTest::keyClicks(dialog->NameEdit(), QStringLiteral("*"));
            QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
            QTreeWidget *list = dialog->List();
            QTreeWidgetItem *hit = nullptr;
            for (int i = 0; i < list->topLevelItemCount() && !hit; ++i)
                if (list->topLevelItem(i)->text(0).startsWith(QLatin1String("Elenco prezzi del lavoro")))
                    hit = list->topLevelItem(i);
            listed = hit != nullptr;
            if (!hit) {
                dialog->reject();
                return;
            }
            answerBox(told, QStringLiteral("IDOK"));
            list->scrollToItem(hit);
            QCoreApplication::processEvents();
            const QPoint at = list->visualItemRect(hit).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        QVERIFY(clickMenu({QStringLiteral("menu-tools"), QStringLiteral("trova")}));
        QVERIFY(listed);
        QTRY_VERIFY2(told.startsWith(QLatin1String("Archivio trovato: ")), qPrintable(told));
        QVERIFY2(told.contains(QLatin1String("Elenco prezzi del lavoro")), qPrintable(told));
    }

    // "Strumenti > Capitoli standard > Esporta..." writes the chapters into
    // the file named in the library's dialog, "Importa..." reads it back;
    // each says it is done.
    void chaptersFileFromMenu()
    {
        const QString file = m_dir.filePath(QStringLiteral("capitoli.cst"));
        QFile::remove(file);
        QString told;
        const auto name = [&](const QString &typed) {
            whenModal<VArchiviImportExportDlg>([&, typed](VArchiviImportExportDlg *dialog) {
                dialog->setDirectory(m_dir.path());
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->setFocus();
                QTest::keyClicks(edit, typed);
                answerBox(told, QStringLiteral("IDOK"));
                QTest::keyClick(edit, Qt::Key_Return);
            });
        };
        name(QStringLiteral("capitoli.cst"));
        QVERIFY(clickMenu({QStringLiteral("menu-tools"), QStringLiteral("menu-capitoli"), QStringLiteral("capitoli-esporta")}));
        QTRY_COMPARE(told, QStringLiteral("Capitoli standard esportati."));
        QVERIFY(QFile::exists(file));
        told.clear();
        name(QStringLiteral("capitoli.cst"));
        QVERIFY(clickMenu({QStringLiteral("menu-tools"), QStringLiteral("menu-capitoli"), QStringLiteral("capitoli-importa")}));
        QTRY_COMPARE(told, QStringLiteral("Capitoli standard importati."));
    }

    // On the demo's own file database the rights entries say that rights
    // apply only on a server database, and open no file dialog.
    void rightsOnlyOnServer_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("export") << QStringLiteral("diritti-esporta");
        QTest::newRow("import") << QStringLiteral("diritti-importa");
    }
    void rightsOnlyOnServer()
    {
        QFETCH(QString, entry);
        QString told;
        answerBox(told, QStringLiteral("IDOK"));
        QVERIFY(clickMenu({QStringLiteral("menu-tools"), entry}));
        QTRY_COMPARE(told, VArchiviLoadString(15692));
    }

    // "Strumenti > Opzioni..." opens the library's four pages.
    void optionsFromMenu()
    {
        QStringList pages;
        whenModal<VArchiviOptionSheet>([&](VArchiviOptionSheet *sheet) {
            for (int i = 0; i < sheet->Tabs()->count(); ++i)
                pages << sheet->Tabs()->tabText(i);
            sheet->reject();
        });
        QVERIFY(clickMenu({QStringLiteral("menu-tools"), QStringLiteral("options")}));
        QCOMPARE(pages.size(), 4);
    }

    // "Finestra > Archivio dimostrativo con la guida..." opens an archive's
    // frames; the second choice brings the same window back.
    void framesDemoFromMenu()
    {
        QVERIFY(clickMenu({QStringLiteral("menu-window"), QStringLiteral("frames-demo")}));
        const auto shown = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *frames = qobject_cast<DemoFramesHost *>(w); frames && frames->isVisible())
                    return frames;
            return static_cast<DemoFramesHost *>(nullptr);
        };
        QTRY_VERIFY(shown());
        DemoFramesHost *frames = shown();
        QVERIFY(QTest::qWaitForWindowExposed(frames));
        frames->hide();
        QVERIFY(clickMenu({QStringLiteral("menu-window"), QStringLiteral("frames-demo")}));
        QTRY_VERIFY(frames->isVisible());
    }
};

VTEST_CLASS(tst_DemoCategorieStart)
#include "tst_DemoCategorieStart.moc"
