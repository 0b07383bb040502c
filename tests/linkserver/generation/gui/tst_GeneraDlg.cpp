#include "vtest.h"

#include "GeneraDlgFixture.h"

#include "CGeneraCapDlg.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraManDlg.h"
#include "CGenerateSicurezzaDlg.h"
#include "VArchiviGuiInstall.h"
#include "VElidedLabel.h"
#include "VPromptMessageBox.h"
#include "CGeneraCmpCnt.h"

#include <QLabel>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QTableView>
#include <QtTest>

using namespace fixture;
using namespace genfixture;

namespace {

// Whether an archive browser opened while `action` ran; it is closed with Escape.
bool browserOpened(const std::function<void()> &action)
{
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (auto *browser = qobject_cast<COpenSaveArchivioDlg *>(QApplication::activeModalWidget())) {
            seen = true;
            QTest::keyClick(browser->List(), Qt::Key_Escape);
        }
    });
    timer.start();
    action();
    return seen;
}

// The preview's chain of texts, from the root down.
QStringList previewChain(QTreeWidget *tree)
{
    QStringList chain;
    for (QTreeWidgetItem *item = tree->topLevelItem(0); item; item = item->childCount() ? item->child(0) : nullptr)
        chain << item->text(0);
    return chain;
}

QStringList levelTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
    return texts;
}

// Every row of the job's catalogue, a NULL told apart from a 0.
QStringList catalogue(DemoBanks &banks)
{
    QStringList rows;
    QSqlQuery q = banks.app->GetOwnDatabase().Query(QStringLiteral("SELECT * FROM [Dedezov] ORDER BY [Id]"));
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << q.record().fieldName(c) + u'=' + (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
        rows << row.join(u'|');
    }
    return rows;
}

void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// The generation dialogs on the screen, driven with keys and clicks: where
// Enter goes and what the focus shows, a long archive path, and the safety
// dialog's grouping levels with their preview.
class tst_GeneraDlg : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;

    template <class D>
    std::unique_ptr<D> Open(const QString &path)
    {
        auto dialog = std::make_unique<D>(m_banks->app.get(), path);
        dialog->Carica();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return QTest::qWaitForWindowActive(dialog.get()) ? std::move(dialog) : nullptr;
    }
    QString CapList()
    {
        const QStringList codes = m_banks->demo().CodiciCapitolati(1);
        const QString path = m_banks->path(QStringLiteral("voci-dlg.txt"));
        return writeAll(path, itemList(1, {codes.at(1), codes.at(2)})) ? path : QString();
    }
    QString ManList()
    {
        const QStringList codes = m_banks->demo().CodiciManutenzione();
        const QString path = m_banks->path(QStringLiteral("unita-dlg.txt"));
        return writeAll(path, itemList(1, {codes.at(1), codes.at(2)})) ? path : QString();
    }
    QString SafetyFile()
    {
        return copyOf(*m_banks, DemoData::SicurezzaFile(m_banks->path({})), QStringLiteral("sicurezza-dlg.txt"));
    }

private slots:
    void initTestCase() { VArchiviGuiInstall(); }
    void init() { m_banks = std::make_unique<DemoBanks>(); }
    void cleanup() { m_banks.reset(); }

    // Enter on a focused button presses it: the choice opens the browser,
    // Cancel ends with 0, OK runs and ends with 1; in both item-list dialogs.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<QString>("name");
        for (bool maintenance : {false, true}) {
            const char *kind = maintenance ? "maintenance" : "specifications";
            for (const char *name : {"chooseArchive", "cancelButton", "okButton"})
                QTest::addRow("%s %s", kind, name) << maintenance << QString::fromLatin1(name);
        }
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, maintenance);
        QFETCH(QString, name);
        std::unique_ptr<CGeneraDlg> dialog;
        if (maintenance)
            dialog = Open<CGeneraManDlg>(ManList());
        else
            dialog = Open<CGeneraCapDlg>(CapList());
        QVERIFY(dialog);
        // Work begins on the archive's choice.
        QCOMPARE(QApplication::focusWidget(), button(dialog.get(), "chooseArchive"));
        const long archive = maintenance ? m_banks->demo().IdManutenzioneLavoro() : m_banks->demo().IdCapitolatiLavoro();
        if (name == QLatin1String("okButton"))
            QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
        QPushButton *target = dialog->findChild<QPushButton *>(name);
        target->setFocus(Qt::TabFocusReason);
        Prompt prompt;
        if (name == QLatin1String("chooseArchive")) {
            QVERIFY(browserOpened([target] { QTest::keyClick(target, Qt::Key_Return); }));
            QVERIFY(dialog->isVisible());
            return;
        }
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        const bool ok = name == QLatin1String("okButton");
        QCOMPARE(dialog->result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog->GetResult(), ok ? 1 : 0);
        // The run said what it made.
        QCOMPARE(prompt.texts.size(), ok ? 1 : 0);
    }

    // Enter on a control that is no button presses OK, and only once OK is
    // enabled: without an archive it does nothing.
    void enterElsewherePressesAnEnabledOk()
    {
        auto dialog = Open<CGenerateSicurezzaDlg>(SafetyFile());
        QVERIFY(dialog);
        auto *levels = dialog->findChild<QListWidget *>(QStringLiteral("list6024"));
        Prompt prompt;
        levels->setFocus(Qt::TabFocusReason);
        QTest::keyClick(levels, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QVERIFY(prompt.texts.isEmpty());
        QCOMPARE(chooseArchive(dialog.get(), m_banks->demo().IdSicurezzaLavoro()).size(), 1);
        levels->setFocus(Qt::TabFocusReason);
        QTest::keyClick(levels, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->GetResult(), 1);
        QVERIFY(scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasi WHERE IdArchivio=?"),
                       {qlonglong(m_banks->demo().IdSicurezzaLavoro())})
                > 0);
    }

    // Choosing an archive and cancelling writes nothing: the catalogue
    // is as it was, in every generation dialog.
    void choosingLeavesTheCatalogue_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"specifications", "maintenance", "safety", "measurements"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void choosingLeavesTheCatalogue()
    {
        QFETCH(QString, kind);
        const QStringList before = catalogue(*m_banks);
        QVERIFY(!before.isEmpty());
        Prompt prompt;
        {
            std::unique_ptr<CGeneraDlg> dialog;
            long archive = 0;
            if (kind == QLatin1String("specifications")) {
                dialog = Open<CGeneraCapDlg>(CapList());
                archive = m_banks->demo().IdCapitolatiLavoro();
            } else if (kind == QLatin1String("maintenance")) {
                dialog = Open<CGeneraManDlg>(ManList());
                archive = m_banks->demo().IdManutenzioneLavoro();
            } else if (kind == QLatin1String("safety")) {
                dialog = Open<CGenerateSicurezzaDlg>(SafetyFile());
                archive = m_banks->demo().IdSicurezzaLavoro();
            } else {
                dialog = Open<CGeneraCmpCntDlg>(
                    copyOf(*m_banks, DemoData::GeneraFile(m_banks->path({})), QStringLiteral("computo-dlg.txt")));
                archive = m_banks->demo().IdMisureLavoro();
            }
            QVERIFY(dialog);
            QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
            QVERIFY(button(dialog.get(), "okButton")->isEnabled());
            QTest::mouseClick(button(dialog.get(), "cancelButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
        QCOMPARE(catalogue(*m_banks), before);
    }

    // The mapping grid holds its row: one Tab leaves it for the next
    // control and Shift+Tab comes back; the arrows, with Ctrl too, move
    // inside it.
    void tabLeavesTheMappingGrid()
    {
        auto dialog = Open<CGeneraCmpCntDlg>(copyOf(*m_banks, DemoData::GeneraFile(m_banks->path({})), QStringLiteral("tab-dlg.txt")));
        QVERIFY(dialog);
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("grid6022"));
        QVERIFY(grid && grid->model()->rowCount() > 10);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().column(), 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 2);
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentIndex().row(), 2);
    }

    // An archive generated before: the warning about its mapping, a real
    // message box closed with Enter, gives the keyboard back to the dialog,
    // on OK, so that the next Enter runs the generation.
    void theWarningGivesTheKeyboardBack()
    {
        const long archive = m_banks->demo().IdMisureLavoro();
        {
            Prompt prompt;
            CGeneraCmpCnt first(m_banks->app.get(), copyOf(*m_banks, DemoData::GeneraFile(m_banks->path({})), QStringLiteral("first.txt")));
            first.Inizializza();
            QVERIFY(first.SelezionaArchivio(archive));
            first.OnOK();
        }
        auto dialog = Open<CGeneraCmpCntDlg>(copyOf(*m_banks, DemoData::GeneraFile(m_banks->path({})), QStringLiteral("again.txt")));
        QVERIFY(dialog);
        VPromptMessageBox boxes;
        VPrompt *previous = VPrompt::Install(&boxes);
        const auto restore = qScopeGuard([previous] { VPrompt::Install(previous); });
        QStringList warnings;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (!QTest::qWaitForWindowExposed(box))
                    return;
                warnings << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start();
        QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
        closer.stop();
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.at(0).startsWith(QStringLiteral("Attenzione a mantenere la corrispondenza")));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog.get()));
        QCOMPARE(QApplication::focusWidget(), button(dialog.get(), "okButton"));
        VPrompt::Install(previous);
        Prompt prompt;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
    }

    // The focused button is drawn with its mark from the start, not only
    // once the user has pressed Tab.
    void theFocusIsMarked()
    {
        auto dialog = Open<CGeneraCapDlg>(CapList());
        QVERIFY(dialog);
        QPushButton *choose = button(dialog.get(), "chooseArchive");
        QVERIFY(choose->hasFocus());
        const QImage focused = choose->grab().toImage();
        button(dialog.get(), "cancelButton")->setFocus();
        QVERIFY(!choose->hasFocus());
        QVERIFY(choose->grab().toImage() != focused);
    }

    // A job database that did not open: the choice is off and the dialog
    // says why in full, on as many lines as it takes, not only in a tip.
    void whyNoArchiveIsReadWhole()
    {
        m_banks->app->GetOwnDatabase().Close();
        auto dialog = Open<CGeneraCapDlg>(CapList());
        QVERIFY(dialog);
        QPushButton *choose = button(dialog.get(), "chooseArchive");
        QVERIFY(!choose->isEnabled());
        const QString why = choose->toolTip();
        QVERIFY2(why.contains(QStringLiteral("non si è aperto")), qPrintable(why));
        // Some label of the dialog shows the reason whole, on screen.
        bool whole = false;
        for (VElidedLabel *elided : dialog->findChildren<VElidedLabel *>())
            whole = whole || (elided->isVisible() && elided->ShownText() == why);
        for (QLabel *label : dialog->findChildren<QLabel *>())
            whole = whole
                 || (label->isVisible() && label->text() == why && label->wordWrap()
                     && label->height() >= label->heightForWidth(label->width()));
        QVERIFY2(whole, qPrintable(why));
        QCOMPARE(dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"))->text(), QStringLiteral("(nessun archivio scelto)"));
    }

    // A long archive path neither widens the dialog nor its minimum: it is
    // shown elided, whole in the tip.
    void aLongPathIsElided()
    {
        const long archive = m_banks->demo().IdCapitolatiLavoro();
        const QString name = QStringLiteral("Capitolato speciale d'appalto ").repeated(6) + QStringLiteral("fine");
        QCOMPARE(m_banks->app->GetOwnDatabase().Execute(QStringLiteral("UPDATE [Dedezov] SET [Name]=? WHERE [Id]=?"),
                                                         {name, qlonglong(archive)}),
                 1);
        auto dialog = Open<CGeneraCapDlg>(CapList());
        QVERIFY(dialog);
        const QSize size = dialog->size();
        const int minimum = dialog->minimumSizeHint().width();
        QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
        QVERIFY(button(dialog.get(), "okButton")->isEnabled());
        auto *path = dialog->findChild<VElidedLabel *>(QStringLiteral("archivePath"));
        // Its folders joined by "/", as the browser shows them.
        QCOMPARE(path->text(), QStringLiteral("Lavori/Ristrutturazione scuola di via Verdi/") + name);
        QCOMPARE(path->toolTip(), path->text());
        QTRY_VERIFY(path->ShownText().contains(QChar(0x2026)));
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->minimumSizeHint().width(), minimum);
    }

    // The grouping levels with clicks: a level moved to the top with the
    // up button and ticked with the space bar heads the preview; the down
    // button moves it back one place. After a run the order is the
    // archive's: a new dialog on it shows it, disabled, and says why.
    void levelsOrderAndPreview()
    {
        const long archive = m_banks->demo().IdSicurezzaLavoro();
        {
            auto dialog = Open<CGenerateSicurezzaDlg>(SafetyFile());
            QVERIFY(dialog);
            auto *levels = dialog->findChild<QListWidget *>(QStringLiteral("list6024"));
            auto *preview = dialog->findChild<QTreeWidget *>(QStringLiteral("tree6062"));
            QPushButton *up = button(dialog.get(), "button6025");
            QPushButton *down = button(dialog.get(), "button6027");
            QCOMPARE(levelTexts(levels), QStringList({"Fase Revit+", "Livello Revit+", "Categoria Revit+", "Famiglia Revit", "Tipo Revit"}));
            QCOMPARE(previewChain(preview), QStringList({"Esistente", "Livello 1", "Muri"}));
            QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
            QVERIFY(levels->isEnabled());

            clickRow(levels, 4);
            for (int i = 0; i < 4; ++i)
                QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(levels->currentRow(), 0);
            QTest::keyClick(levels, Qt::Key_Space);
            QCOMPARE(levelTexts(levels), QStringList({"Tipo Revit+", "Fase Revit+", "Livello Revit+", "Categoria Revit+", "Famiglia Revit"}));
            QCOMPARE(previewChain(preview), QStringList({"Generico - 30 cm", "Esistente", "Livello 1", "Muri"}));
            QTest::mouseClick(down, Qt::LeftButton);
            QCOMPARE(levels->currentRow(), 1);
            QCOMPARE(previewChain(preview), QStringList({"Esistente", "Generico - 30 cm", "Livello 1", "Muri"}));
            // Unticking a level takes it out of the preview.
            clickRow(levels, 3);
            QTest::keyClick(levels, Qt::Key_Space);
            QCOMPARE(previewChain(preview), QStringList({"Esistente", "Generico - 30 cm", "Livello 1"}));

            Prompt prompt;
            QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
            QCOMPARE(dialog->GetResult(), 1);
        }
        auto dialog = Open<CGenerateSicurezzaDlg>(SafetyFile());
        QVERIFY(dialog);
        Prompt prompt;
        QCOMPARE(chooseArchive(dialog.get(), archive).size(), 1);
        QCOMPARE(prompt.texts, QStringList(QStringLiteral(
                                   "Non è possibile modificare la struttura dei componenti definita alla PRIMA generazione dell'archivio")));
        auto *levels = dialog->findChild<QListWidget *>(QStringLiteral("list6024"));
        QCOMPARE(levelTexts(levels), QStringList({"Fase Revit+", "Tipo Revit+", "Livello Revit+", "Categoria Revit", "Famiglia Revit"}));
        QVERIFY(!levels->isEnabled());
        QVERIFY(!button(dialog.get(), "button6025")->isEnabled());
        QVERIFY(!button(dialog.get(), "button6027")->isEnabled());
        QCOMPARE(previewChain(dialog->findChild<QTreeWidget *>(QStringLiteral("tree6062"))),
                 QStringList({"Esistente", "Generico - 30 cm", "Livello 1"}));
    }
};
VTEST_CLASS(tst_GeneraDlg)
#include "tst_GeneraDlg.moc"
