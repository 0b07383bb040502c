// The export and import wizards driven with clicks and keys: three archives
// of the demo job go out to files and come back into an empty database
// whole, a name clash gets a "Copia di" name, and a damaged file among the
// sources is reported by name and leaves nothing.
#include "vtest.h"

#include "../ArchiveFixture.h"
#include "DemoData.h"

#include "VArchiviCheckTreeWidget.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviExportWizardDlg.h"
#include "VArchiviImportSrcModel.h"
#include "VArchiviImportWizardDlg.h"
#include "VArchiviImportWizardDlgDest.h"
#include "VArchiviImportWizardDlgSrc.h"

#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Looks a row up in the catalogue table by name. With the default parent of -1 it searches at
// every level, with 0 only among rows whose IdParent is NULL, and with a real id only directly
// below that row. The answer starts at 0, which the tests read as "no such row", so idOf(target,
// "Rotto") must give 0 once the damaged file has been refused.
long idOf(VdbDatabase &db, const QString &name, long parent = -1)
{
    long id = 0;
    if (parent < 0)
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {name});
    else if (parent == 0)
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IdParent] IS NULL"), {name});
    else
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IdParent]=?"), {name, qlonglong(parent)});
    return id;
}

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    // MatchRecursive is needed because the archives sit below folders; without it only the top
    // level would be searched. If several lines carry the same text, the first one found is used.
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A click on the line, then Space on it: the box changes as a user changes it.
void toggle(QTreeWidget *tree, const QString &text)
{
    QTreeWidgetItem *item = findItem(tree, text);
    QVERIFY2(item, qPrintable(text));
    // Scrolling also opens collapsed parents. An item that isn't laid out has no usable rectangle,
    // and the click below would miss it.
    tree->scrollToItem(item);
    // The event goes to the viewport because visualItemRect answers in viewport coordinates. The
    // click makes the line current, which matters because Space acts on the current item.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QCOMPARE(tree->currentItem(), item);
    QTest::keyClick(tree, Qt::Key_Space);
}

// Callers pass findChild results straight in, so a missing button arrives here as null and is
// reported as a failure. A disabled button fails too, instead of swallowing the click and letting
// the test go on from the wrong page.
void click(QAbstractButton *button)
{
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Both tests share only the temporary folder, and each keeps its own demo copy there ("demo" and
// "demo-db"). This matters because the first test moves the specifications and adds articles in
// its copy, which the second must not see.
class tst_ExchangeWizards : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void exportThenImportIntoAnEmptyDatabase()
    {
        QVERIFY(m_dir.isValid());
        const QString demo = m_dir.filePath(QStringLiteral("demo"));
        DemoData data(demo);
        data.Create();
        VdbDatabase job;
        job.Open(DemoData::JobFile(demo));
        // The specifications go into a sub-folder of the job, with articles.
        const long lavoro = idOf(job, QStringLiteral("Ristrutturazione scuola di via Verdi"));
        // Folder rows are written with type 250 throughout these tests; the archives use 0 for
        // price lists, 4 for specifications and 5 for safety plans.
        const long documenti = addCatalogueRow(job, lavoro, 250, QStringLiteral("Documenti"));
        // Moving the specifications one level down gives the export two depths to reproduce: two
        // archives directly in the job's folder and one in Documenti below it. The ids are widened
        // to qlonglong because QVariant has no constructor for long.
        job.Execute(QStringLiteral("UPDATE [Dedezov] SET [IdParent]=? WHERE [Id]=?"), {qlonglong(documenti), qlonglong(data.IdCapitolatiLavoro())});
        // These three articles, CAP.1 to CAP.3, are counted again after the import, where exactly
        // 3 must be found.
        for (int i = 1; i <= 3; ++i)
            job.Execute(QStringLiteral("INSERT INTO [CapitolatiArticoli] ([IdArchivio],[InsOrder],[Codice],[Titolo]) VALUES (?,?,?,?)"),
                        {qlonglong(data.IdCapitolatiLavoro()), i, QStringLiteral("CAP.%1").arg(i), QStringLiteral("Articolo %1").arg(i)});
        const QString out = m_dir.filePath(QStringLiteral("uscita"));

        // Export: only the price list, the specifications and the safety plan.
        {
            // Declared before the wizard so that it outlives it and still holds the message that
            // Finish brings up.
            VPromptScript exported;
            VArchiviExportWizardDlg wizard(&job);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            auto *tree = wizard.findChild<VArchiviCheckTreeWidget *>(QStringLiteral("tree"));
            QVERIFY(tree);
            // toggle only flips a box, so all of them are cleared first. From that known state the
            // three toggles below leave exactly three archives chosen.
            click(wizard.currentPage()->findChild<QPushButton *>(QStringLiteral("deselectAll")));
            toggle(tree, QStringLiteral("Elenco prezzi del lavoro"));
            toggle(tree, QStringLiteral("Capitolato del lavoro"));
            toggle(tree, QStringLiteral("Piano di sicurezza del lavoro"));
            click(wizard.button(QWizard::NextButton));
            auto *folder = wizard.currentPage()->findChild<QLineEdit *>(QStringLiteral("folder"));
            QVERIFY(folder);
            folder->setFocus();
            // Ctrl+A selects whatever folder the field already proposes, so the typed path
            // replaces it instead of being added to it.
            QTest::keyClick(folder, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(folder, out);
            click(wizard.button(QWizard::NextButton));
            auto *list = wizard.currentPage()->findChild<QListWidget *>(QStringLiteral("list"));
            QVERIFY(list);
            // One line for each archive chosen; the folders above them get no line of their own.
            QCOMPARE(list->count(), 3);
            // The catalogue's levels as the system writes a path's; the
            // archive by its name, its picture telling the kind.
            QStringList lines;
            for (int row = 0; row < list->count(); ++row)
                lines << list->item(row)->text();
            QVERIFY2(lines.contains(QStringLiteral("Lavori/Ristrutturazione scuola di via Verdi/Elenco prezzi del lavoro")),
                     qPrintable(lines.join(QLatin1Char('|'))));
            // None of the expected names has a dot, so a dot in any line would mean that a file
            // extension had been added to it.
            QVERIFY2(!lines.join(QLatin1Char('|')).contains(QLatin1Char('.')), qPrintable(lines.join(QLatin1Char('|'))));
            click(wizard.button(QWizard::FinishButton));
            // It ends saying what it wrote, and where.
            QVERIFY(exported.Texts().contains(QStringLiteral("Esportazione terminata. File scritti in %1: 3.").arg(QDir::toNativeSeparators(out))));
        }
        const QString job0 = QStringLiteral("Lavori/Ristrutturazione scuola di via Verdi/");
        // The catalogue's folders become directories on disk. The price list must lie directly in
        // the job's directory and the specifications one level further down, in Documenti, each
        // with the extension of its kind.
        QVERIFY(QFile::exists(QDir(out).filePath(job0 + QStringLiteral("Elenco prezzi del lavoro.") + VArchiviCreate::Find(0)->GetExtensionIO())));
        QVERIFY(QFile::exists(QDir(out).filePath(job0 + QStringLiteral("Documenti/Capitolato del lavoro.") + VArchiviCreate::Find(4)->GetExtensionIO())));
        // A damaged file of a known kind beside them.
        const QString broken = QDir(out).filePath(QStringLiteral("Rotto.") + VArchiviCreate::Find(5)->GetExtensionIO());
        {
            // The length of 11 has to be given because the literal contains a zero byte after its
            // first eight characters, where a plain C string would end. In all 11 + 5 + 4 + 200 =
            // 220 bytes are written. The block closes the file, so they are on disk before the
            // wizard reads the folder.
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("~K~P~Z~T\0\x02\x05", 11) + QByteArray(5, '\0') + QByteArray(4, '\0') + QByteArray(200, '\x7f'));
        }

        // Import into an empty database where the job's price list is already there.
        VdbDatabase target;
        target.Create(m_dir.filePath(QStringLiteral("vuoto.db")));
        QVERIFY(VArchiviDatabaseCheck(&target));
        // The two folders and the price list made here are what the import runs into. The folders
        // must be used again, while the price list has the same name in the same place and so
        // raises the clash question.
        const long lavori = addCatalogueRow(target, 0, 250, QStringLiteral("Lavori"));
        const long scuola = addCatalogueRow(target, lavori, 250, QStringLiteral("Ristrutturazione scuola di via Verdi"));
        addCatalogueRow(target, scuola, 0, QStringLiteral("Elenco prezzi del lavoro"));
        // Set before the wizard is built, because its source page is expected to list the files of
        // this folder.
        VArchiviImportSrcModel::SetInstallFolder(out);
        VPromptScript prompt;
        {
            VArchiviImportWizardDlg wizard(&target);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            click(wizard.button(QWizard::NextButton)); // files in a folder
            auto *src = static_cast<VArchiviImportWizardDlgSrc *>(wizard.currentPage());
            // The damaged file is offered like the others, under its file name with the extension.
            // It is refused only when Finish reads it.
            QVERIFY(findItem(src->Tree(), QFileInfo(broken).fileName()));
            click(wizard.button(QWizard::NextButton));
            auto *dest = qobject_cast<VArchiviImportWizardDlgDest *>(wizard.currentPage());
            QVERIFY(dest);
            QVERIFY(dest->Tree()->currentItem());
            // indexOfTopLevelItem gives -1 for a nested item, so 0 proves that the page opens with
            // its first root selected and the import goes to the top of the database.
            QCOMPARE(dest->Tree()->indexOfTopLevelItem(dest->Tree()->currentItem()), 0);
            QVERIFY(dest->Recreate()->isEnabled());
            dest->Recreate()->setFocus();
            // With the source folders made again below the destination, the files come back under
            // Lavori and the school's folder instead of all landing at the root.
            QTest::keyClick(dest->Recreate(), Qt::Key_Space);
            QVERIFY(dest->Recreate()->isChecked());
            click(wizard.button(QWizard::NextButton));
            auto *list = wizard.currentPage()->findChild<QListWidget *>(QStringLiteral("list"));
            // Three exported files and the damaged one. The closing message below counts 3, since
            // only archives that really came in are counted there.
            QCOMPARE(list->count(), 4);
            // Unlike the export summary, the lines here show file names, extension included.
            QVERIFY(list->item(0)->text().endsWith(QStringLiteral("Elenco prezzi del lavoro.") + VArchiviCreate::Find(0)->GetExtensionIO()));
            // The clash question: import under another name.
            int asked = 0;
            // Finish does not return while the clash question is open, so the answer has to come
            // from a timer that fires inside the dialog's own event loop. Every 20 ms it looks at
            // the active modal window and leaves alone anything that isn't that question.
            QTimer answer;
            connect(&answer, &QTimer::timeout, this, [&asked] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog || dialog->objectName() != QStringLiteral("CConfSostArchivi"))
                    return;
                ++asked;
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("rename")), Qt::LeftButton);
            });
            answer.start(20);
            click(wizard.button(QWizard::FinishButton));
            answer.stop();
            // Exactly one question: the price list clashes, while the folders that already exist
            // are entered without asking.
            QCOMPARE(asked, 1);
            // It ends saying what came in.
            QVERIFY(std::any_of(prompt.Texts().begin(), prompt.Texts().end(), [](const QString &t) {
                // Only the start is compared because the message goes on after the line break with
                // further text.
                return t.startsWith(QStringLiteral("Importazione terminata. Archivi importati: 3.\n"));
            }));
        }
        // The damaged file is named, and nothing of it stayed.
        QVERIFY(std::any_of(prompt.Texts().begin(), prompt.Texts().end(), [](const QString &t) { return t.contains(QStringLiteral("Rotto")); }));
        QCOMPARE(idOf(target, QStringLiteral("Rotto")), 0L);
        // All phases in the target are counted, with no filter on the archive, against those of
        // the one safety plan in the source. The damaged file is of the same kind, so any phase it
        // left behind would make the total too high.
        long phases = 0;
        target.Lookup(phases, QStringLiteral("COUNT(*)"), QStringLiteral("[SicurezzaFasi]"));
        long sourcePhases = 0;
        job.Lookup(sourcePhases, QStringLiteral("COUNT(*)"), QStringLiteral("[SicurezzaFasi]"), QStringLiteral("[IdArchivio]=?"),
                   {qlonglong(data.IdSicurezzaLavoro())});
        QCOMPARE(phases, sourcePhases);

        // The same folders, archives and rows.
        QCOMPARE(idOf(target, QStringLiteral("Lavori"), 0), lavori);
        QCOMPARE(idOf(target, QStringLiteral("Ristrutturazione scuola di via Verdi"), lavori), scuola);
        const long docs = idOf(target, QStringLiteral("Documenti"), scuola);
        QVERIFY(docs);
        // The renamed copy is looked for beside the price list that was already there, in the same
        // folder.
        const long elenco = idOf(target, QStringLiteral("Copia di Elenco prezzi del lavoro"), scuola);
        const long capitolato = idOf(target, QStringLiteral("Capitolato del lavoro"), docs);
        const long sicurezza = idOf(target, QStringLiteral("Piano di sicurezza del lavoro"), scuola);
        QVERIFY(elenco && capitolato && sicurezza);
        // Rows are compared by content, since the archives have different ids in the two
        // databases. The specifications and the safety plan are compared the same way below.
        QCOMPARE(archiveContent(target, 0, elenco), archiveContent(job, 0, data.IdElenco(0)));
        QCOMPARE(archiveContent(target, 4, capitolato), archiveContent(job, 4, data.IdCapitolatiLavoro()));
        QCOMPARE(archiveContent(target, 4, capitolato).counts.value(QStringLiteral("CapitolatiArticoli")), 3);
        QCOMPARE(archiveContent(target, 5, sicurezza), archiveContent(job, 5, data.IdSicurezzaLavoro()));
        // Two empty archives would also compare equal, so this makes sure that the price list
        // really brought rows with it.
        QVERIFY(archiveContent(target, 0, elenco).counts.value(QStringLiteral("Elenco")) > 0);
        target.Close();
        job.Close();
    }

    // Archives of another database, chosen as a user chooses them: the kind
    // of source, the database file through the file dialog, one box in its
    // tree, a folder of the destination; the summary lists what was chosen
    // and Finish copies it whole below that folder.
    void importFromAnotherDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("source"); // 0 the job database, 1 the data bank
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("folder"); // below the destination; empty: none
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("type");
        // Ticking a whole folder gives one summary line with the folder's name, and the folder is
        // made again below the destination, so the archive is looked for in Arrivi/Prezzari.
        QTest::newRow("data banks") << "banche" << 1 << "Prezzari" << "Prezzari" << "Prezzari"
                                    << "Prezzario regionale opere edili 2024" << 0;
        // Ticking a single archive gives its full path in the summary, but the archive itself
        // lands directly in Arrivi; hence the empty folder column.
        QTest::newRow("all archives") << "tutti" << 0 << "Piano di sicurezza del lavoro"
                                      << "Lavori\\Ristrutturazione scuola di via Verdi\\Piano di sicurezza del lavoro" << ""
                                      << "Piano di sicurezza del lavoro" << 5;
    }
    void importFromAnotherDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(int, source);
        QFETCH(QString, box);
        QFETCH(QString, line);
        QFETCH(QString, folder);
        QFETCH(QString, archive);
        QFETCH(int, type);
        QVERIFY(m_dir.isValid());
        const QString demo = m_dir.filePath(QStringLiteral("demo-db"));
        // The demo is built for the first data row and used again by the second, which works
        // because the test only reads from it.
        if (!DemoData::Exists(demo))
            DemoData(demo).Create();
        // The program's own database, as an installation names it: the
        // destination page shows it for the user's data bank.
        DemoData::WriteJobSettings(demo);
        const QString sourceFile = source ? DemoData::BankFile(demo, 1) : DemoData::JobFile(demo);
        VdbDatabase target;
        // The kind names both the radio button to click and the target file, so the rows write to
        // banche.db and tutti.db and each starts from a new database.
        QFile::remove(m_dir.filePath(kind + QStringLiteral(".db")));
        target.Create(m_dir.filePath(kind + QStringLiteral(".db")));
        QVERIFY(VArchiviDatabaseCheck(&target));
        const long arrivi = addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        VPromptScript prompt;
        {
            VArchiviImportWizardDlg wizard(&target);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            auto *choice = wizard.currentPage()->findChild<QRadioButton *>(kind);
            QVERIFY(choice);
            // A radio button reacts only on its mark and label, and the middle of a wide one can
            // lie beyond both. Half the height from the left edge falls on the mark: for a button
            // 20 pixels high, the point (10, 10).
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(choice->height() / 2, choice->height() / 2));
            QVERIFY(choice->isChecked());
            click(wizard.button(QWizard::NextButton));

            // The database file, through the file dialog.
            QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("VArchiviImportWizardDlgSelOrigDB"));
            // Next stays closed until a database file has been given.
            QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
            QTimer typing;
            // The name typed, then Enter (again while the completion list
            // takes the first one).
            connect(&typing, &QTimer::timeout, this, [sourceFile] {
                // The browse click below blocks while the file dialog is open, so the typing is
                // done by the timer from inside the dialog's loop. The field is found by the
                // object name it has in Qt's own file dialog; until it exists and is visible, each
                // tick does nothing.
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
                if (!name || !name->isVisible())
                    return;
                // Later ticks find the name already complete and only send Enter again, so the
                // text is not typed twice.
                if (name->text() != sourceFile) {
                    name->setFocus();
                    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(name, sourceFile);
                }
                // An open completion list takes the keyboard, so Enter goes to it first. The next
                // tick, 20 ms later, then reaches the field and closes the dialog.
                QWidget *popup = QApplication::activePopupWidget();
                QTest::keyClick(popup ? popup : name, Qt::Key_Return);
            });
            typing.start(20);
            click(wizard.currentPage()->findChild<QPushButton *>(QStringLiteral("browse")));
            typing.stop();
            QCOMPARE(wizard.currentPage()->findChild<QLineEdit *>(QStringLiteral("path"))->text(), sourceFile);
            click(wizard.button(QWizard::NextButton));

            // One box in the source's tree.
            auto *tree = wizard.currentPage()->findChild<QTreeWidget *>(QStringLiteral("tree"));
            QVERIFY(tree);
            QCOMPARE(tree->topLevelItemCount(), 1);
            click(wizard.currentPage()->findChild<QPushButton *>(QStringLiteral("deselectAll")));
            // After everything has been cleared this is the only box ticked, so whatever is copied
            // later comes from it alone.
            toggle(tree, box);
            QCOMPARE(findItem(tree, box)->checkState(0), Qt::Checked);
            click(wizard.button(QWizard::NextButton));

            // The destination folder.
            auto *dest = qobject_cast<VArchiviImportWizardDlgDest *>(wizard.currentPage());
            QVERIFY(dest);
            QTreeWidgetItem *into = findItem(dest->Tree(), QStringLiteral("Arrivi"));
            QVERIFY(into);
            dest->Tree()->scrollToItem(into);
            QTest::mouseClick(dest->Tree()->viewport(), Qt::LeftButton, {}, dest->Tree()->visualItemRect(into).center());
            // The import goes below the current item, so the click must have moved the selection
            // to Arrivi before Next is pressed.
            QCOMPARE(dest->Tree()->currentItem(), into);
            click(wizard.button(QWizard::NextButton));

            // The summary: what was chosen, and where it goes.
            QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("VArchiviImportWizardDlgRiep"));
            auto *list = wizard.currentPage()->findChild<QListWidget *>(QStringLiteral("list"));
            QVERIFY(list);
            QCOMPARE(list->count(), 1);
            // The expected path is written with backslashes and shown with slashes:
            // "Lavori\Ristrutturazione..." must read "Lavori/Ristrutturazione...". The replacement
            // works on a copy and leaves line as it was.
            QCOMPARE(list->item(0)->text(), QString(line).replace(QLatin1Char('\\'), QLatin1Char('/')));
            QVERIFY(wizard.currentPage()->findChild<QLabel *>(QStringLiteral("dest"))->text().endsWith(QStringLiteral("/Arrivi")));
            QVERIFY(wizard.button(QWizard::BackButton)->isEnabled());
            click(wizard.button(QWizard::FinishButton));
            QVERIFY(!wizard.isVisible());
        }
        // Only the wizard's closing word on what came in.
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().first().startsWith(QStringLiteral("Importazione terminata. Archivi importati: 1.")), qPrintable(prompt.Texts().first()));
        // For the data bank row this is the Prezzari folder newly made below Arrivi; for the other
        // row it is Arrivi itself.
        const long parent = folder.isEmpty() ? arrivi : idOf(target, folder, arrivi);
        QVERIFY(parent);
        const long copied = idOf(target, archive, parent);
        QVERIFY(copied);
        VdbDatabase from;
        from.Open(sourceFile);
        // No parent is given, so the original is found by name at whatever depth it has in the
        // source.
        const long original = idOf(from, archive);
        QVERIFY(original);
        QCOMPARE(archiveContent(target, type, copied), archiveContent(from, type, original));
        from.Close();
        target.Close();
    }
};

VTEST_CLASS(tst_ExchangeWizards)
#include "tst_ExchangeWizards.moc"
