/*
 * Drives wizard sheets without a browser: fake pages and hosts record what a sheet does, and
 * commands reach it as the navigations a click on a link would cause. The navigation, numbering
 * and list tests put small wizards into a bare sheet, while the component test runs the real
 * component sheet against a temporary archive database. A sheet needs its document and host first
 * and then the document-complete call, which brings up the first page; after that commands move
 * it. Results are read from the fakes, the wizards' variables or the database. The splitter test
 * stands apart and checks one static calculation.
 */
#include "vtest.h"
#include "WizardTestDoubles.h"

#include "VArchivi.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviComponents.h"
#include "VArchiviDatabases.h"
#include "VDHtmlForm.h"
#include "VDHtmlPage.h"
#include "VDockingPaneWizard.h"
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardHost.h"
#include "VDockingPaneWizardSheet.h"
#include "VDockingPaneWizardSplit.h"
#include "VException.h"
#include "VPromptScript.h"
#include "VTestArchiviDatabase.h"
#include "VdbDatabase.h"

#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A wizard of n pages that may refuse leaving, finishing or cancelling.
struct PagesWizard : VDockingPaneWizard {
    int pages;
    bool refuseLeave = false, refuseFinish = false, refuseCancel = false;
    int added = 0, removed = 0;
    explicit PagesWizard(int n) : pages(n) {}
    int GetTotalPages() override { return pages; }
    // Returning 0 vetoes the step: the sheet stays on its page, or stays open for finish and
    // cancel.
    int OnWizardKillActivePage(int) override { return refuseLeave ? 0 : 1; }
    int OnWizardFinish() override { return refuseFinish ? 0 : 1; }
    int OnWizardCancel() override { return refuseCancel ? 0 : 1; }
    void OnWizardAdd() override { ++added; }
    void OnWizardRemove() override { ++removed; }
};

// A sheet wired to its own fakes, so a test can read what was shown in page and whether it closed
// in host. The wiring is done in the constructor body, where both members already exist.
struct Sheet : VDockingPaneWizardSheet {
    FakePage page;
    FakeHost host;
    Sheet()
    {
        SetDocument(&page);
        SetHost(&host);
    }
    void Start() { OnDocumentComplete(QUrl(QStringLiteral("qrc:/lang/Italiano/Web/Wizard/Wizard.htm"))); }
    void Command(const QString &name)
    {
        // The sheet recognises its commands by the quarzel: scheme of the URL being navigated to;
        // the name after the colon picks the command.
        OnBeforeNavigate(QUrl(QStringLiteral("quarzel:") + name), QUrl(QStringLiteral("qrc:/x.htm")), {});
    }
};

// Elements are later addressed by position, so the order of these calls decides which index a
// select gets.
void addSelect(VDHtmlForm &form, const QString &id)
{
    VDHtmlForm::Element e;
    e.id = id;
    e.type = QStringLiteral("select-one");
    form.Append(e);
}

} // namespace

class tst_VDockingPaneWizardSheet : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void pageNumbering();
    void selectExchange_data();
    void selectExchange();
    void wizardList();
    void splitDragStaysInside_data();
    void splitDragStaysInside();
    void componentWizard_data();
    void componentWizard();
};

void tst_VDockingPaneWizardSheet::walk_data()
{
    QTest::addColumn<QList<int>>("wizardPages");
    QTest::addColumn<QString>("refusal"); // "leave", "finish", "cancel" or ""
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("closed");
    // Pages are numbered across both wizards: 1 and 2 belong to the first, 3 to 5 to the second.
    // The expected links follow from the position: NC on the first page, BN in between, BF on the
    // last, and FC where the sheet has a single page.
    const QList<int> twoThree{2, 3};
    QTest::newRow("start") << twoThree << "" << QStringList{} << 1 << "NC" << 0;
    QTest::newRow("next") << twoThree << "" << QStringList{"WizardNextPage"} << 2 << "BN" << 0;
    QTest::newRow("next into second wizard") << twoThree << "" << QStringList{"WizardNextPage", "WizardNextPage"} << 3
                                             << "BN" << 0;
    QTest::newRow("to the end") << twoThree << "" << QStringList(4, "WizardNextPage") << 5 << "BF" << 0;
    // From page 1 four steps reach page 5; the other two change nothing.
    QTest::newRow("past the end") << twoThree << "" << QStringList(6, "WizardNextPage") << 5 << "BF" << 0;
    QTest::newRow("back") << twoThree << "" << QStringList{"WizardNextPage", "WizardNextPage", "WizardBackPage"} << 2
                          << "BN" << 0;
    QTest::newRow("back on page 1") << twoThree << "" << QStringList{"WizardBackPage"} << 1 << "NC" << 0;
    // Finishing closes the host but leaves the current page and its links as they were.
    QTest::newRow("finish") << twoThree << "" << QStringList(4, "WizardNextPage") + QStringList{"WizardFinish"} << 5
                            << "BF" << 1;
    QTest::newRow("cancel") << twoThree << "" << QStringList{"WizardCancel"} << 1 << "NC" << 1;
    QTest::newRow("page refuses to be left") << twoThree << "leave" << QStringList{"WizardNextPage"} << 1 << "NC"
                                             << 0;
    QTest::newRow("finish refused") << QList<int>{1} << "finish" << QStringList{"WizardFinish"} << 1 << "FC" << 0;
    QTest::newRow("cancel refused") << twoThree << "cancel" << QStringList{"WizardCancel"} << 1 << "NC" << 0;
    QTest::newRow("single page") << QList<int>{1} << "" << QStringList{} << 1 << "FC" << 0;
    // With no wizards the current page is still 1 although the total is 0, and the sheet offers
    // the links of a single page.
    QTest::newRow("no wizards") << QList<int>{} << "" << QStringList{"WizardNextPage"} << 1 << "FC" << 0;
    QTest::newRow("no wizards, finish") << QList<int>{} << "" << QStringList{"WizardFinish"} << 1 << "FC" << 1;
}

void tst_VDockingPaneWizardSheet::walk()
{
    QFETCH(QList<int>, wizardPages);
    QFETCH(QString, refusal);
    QFETCH(QStringList, commands);
    // Declared before the sheet, so the wizards outlive it; the sheet is given raw pointers. Each
    // wizard has its own allocation, so its address survives the growth of the vector.
    std::vector<std::unique_ptr<PagesWizard>> wizards;
    Sheet sheet;
    for (int n : wizardPages) {
        wizards.push_back(std::make_unique<PagesWizard>(n));
        wizards.back()->refuseLeave = refusal == QLatin1String("leave");
        wizards.back()->refuseFinish = refusal == QLatin1String("finish");
        wizards.back()->refuseCancel = refusal == QLatin1String("cancel");
        sheet.AddWizard(wizards.back().get());
    }
    sheet.Start();
    for (const QString &c : std::as_const(commands))
        sheet.Command(c);
    // QTEST fetches the expected column by itself, which is why page, links and closed have no
    // QFETCH above.
    QTEST(sheet.GetCurrentPage(), "page");
    QTEST(sheet.page.Links(), "links");
    QTEST(sheet.host.closed, "closed");
    int total = 0;
    for (int n : wizardPages)
        total += n;
    // The template shows 0 pages until a count is set.
    QCOMPARE(sheet.page.texts.value(QStringLiteral("WizardPages"), QStringLiteral("0")), QString::number(total));
    // There is no default here, so the page number must have been written even when no wizard was
    // added.
    QCOMPARE(sheet.page.texts.value(QStringLiteral("WizardPage")), QString::number(sheet.GetCurrentPage()));
}

void tst_VDockingPaneWizardSheet::selectExchange_data()
{
    QTest::addColumn<long>("kindBefore");
    QTest::addColumn<QString>("kindShown");
    QTest::addColumn<QString>("chosen"); // the option's value the user leaves chosen
    QTest::addColumn<long>("kindAfter");
    QTest::newRow("a number") << 2L << "2" << "3" << 3L;
    // The value goes out without separators, 1234 as "1234", but dots between thousands are
    // accepted on the way back.
    QTest::newRow("thousands") << 1234L << "1234" << "1.234.567" << 1234567L;
    QTest::newRow("negative") << -5L << "-5" << "-12" << -12L;
    // The old 7 is overwritten with 0, not kept; an empty choice does the same.
    QTest::newRow("not a number") << 7L << "7" << "tutti" << 0L;
    QTest::newRow("no option chosen") << 7L << "7" << "" << 0L;
}

// The select elements of a wizard page, as the sheet exchanges them: the
// variables choose the options when the page comes, and take the chosen
// options when the page is left; a value that is no number gives 0 and no
// message.
void tst_VDockingPaneWizardSheet::selectExchange()
{
    QFETCH(long, kindBefore);
    QFETCH(QString, chosen);
    SelectWizard wizard;
    wizard.kind = kindBefore;
    Sheet sheet;
    // The selects belong to the host's page view, which holds the wizard's own page, and not to
    // the sheet's document. They must be in the form before that view reports its page complete,
    // as that is when the variables are written to it.
    FakePage &page = sheet.host.pageView;
    addSelect(page.form, QStringLiteral("kind"));
    addSelect(page.form, QStringLiteral("name"));
    sheet.AddWizard(&wizard);
    sheet.Start();
    // The page view loaded its page: the variables go to it.
    sheet.GetHtmlPageView()->OnDocumentComplete(page.navigated.last());
    QCOMPARE(page.navigated.last().fileName(), QStringLiteral("99112.htm"));
    QTEST(page.form.At(0).value, "kindShown");
    QCOMPARE(page.form.At(1).value, QStringLiteral("Muro"));

    page.form.SetValue(0, chosen);
    page.form.SetValue(1, QStringLiteral("Solaio"));
    VPromptScript prompt;
    // Leaving the page is what copies the chosen options back into the wizard's variables.
    sheet.Command(QStringLiteral("WizardNextPage"));
    QCOMPARE(sheet.GetCurrentPage(), 2);
    QTEST(wizard.kind, "kindAfter");
    QCOMPARE(wizard.name, QStringLiteral("Solaio"));
    QVERIFY(prompt.Texts().isEmpty());
}

void tst_VDockingPaneWizardSheet::pageNumbering()
{
    PagesWizard a(2), b(3);
    Sheet sheet;
    sheet.AddWizard(&a);
    sheet.AddWizard(&b);
    int inWizard = 0;
    // Two pages precede b, so sheet page 3 is its page 3 - 2 = 1.
    QCOMPARE(sheet.GetWizard(3, &inWizard), &b);
    QCOMPARE(inWizard, 1);
    // A number past the end is not refused: it falls to the last wizard, giving 6 - 2 = 4 although
    // b has just 3 pages. Page 0, below, throws.
    QCOMPARE(sheet.GetWizard(6, &inWizard), &b);
    QCOMPARE(inWizard, 4);
    QCOMPARE(sheet.GetWizard(2, &inWizard), &a);
    QCOMPARE(inWizard, 2);
    QVERIFY_THROWS_EXCEPTION(VException, sheet.GetWizard(0));
}

void tst_VDockingPaneWizardSheet::wizardList()
{
    PagesWizard a(1), b(1), c(1);
    Sheet sheet;
    QCOMPARE(sheet.AddWizard(&a), 1);
    // A wizard already in the list is turned down with 0 and does not get a second OnWizardAdd.
    QCOMPARE(sheet.AddWizard(&a), 0);
    QCOMPARE(a.added, 1);
    QCOMPARE(sheet.InsertWizardAfter(nullptr, &b), 1); // at the front
    // The list grows from a to b, a and then to c, b, a.
    QCOMPARE(sheet.InsertWizardBefore(&b, &c), 1);
    QCOMPARE(sheet.GetWizard(1), &c);
    QCOMPARE(sheet.GetWizard(2), &b);
    QCOMPARE(sheet.GetWizard(3), &a);
    PagesWizard stranger(1);
    QCOMPARE(sheet.RemoveWizard(&stranger), 0);
    // OnWizardRemove is called even for a wizard that was not in the list; only the return value
    // tells the difference.
    QCOMPARE(stranger.removed, 1);
    QCOMPARE(sheet.RemoveWizard(&b), 1);
    QCOMPARE(sheet.CountWizard(), 2);
    sheet.RemoveAllWizard();
    QCOMPARE(sheet.CountWizard(), 0);
    // Removing all notifies each wizard still listed, here a and c; b had left before.
    QCOMPARE(a.removed + c.removed, 2);
}

void tst_VDockingPaneWizardSheet::splitDragStaysInside_data()
{
    QTest::addColumn<int>("mouseX");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("left");
    QTest::newRow("inside") << 300 << -1 << 300;
    QTest::newRow("far left") << 1 << -1 << 0;
    QTest::newRow("left of the view") << -40 << 0 << 0;
    // In a view 600 wide the tracker stops at 597, however far right the mouse goes; at the other
    // side it stops at 0.
    QTest::newRow("far right") << 700 << -1 << 597;
    QTest::newRow("right edge") << 599 << -2 << 597;
}

void tst_VDockingPaneWizardSheet::splitDragStaysInside()
{
    QFETCH(int, mouseX);
    QFETCH(int, offset);
    QTEST(VDockingPaneWizardSplit::TrackerLeft(mouseX, offset, 600), "left");
}

void tst_VDockingPaneWizardSheet::componentWizard_data()
{
    QTest::addColumn<QString>("before");     // the archive's components
    QTest::addColumn<QString>("pageChoice"); // the option button the user leaves checked
    QTest::addColumn<QString>("end");        // "finish", "cancel yes", "cancel no", "refused"
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<int>>("changes"); // what the archive was told
    // The choice "1" means change the state: it enables component 25 when it is off and disables
    // it when it is on. On finish the archive is told the resulting state, 1 for on and 0 for off,
    // even if nothing changed, as in the leave off and keep on rows. Cancelled or refused runs
    // tell it nothing.
    QTest::newRow("switch on") << "" << "1" << "finish" << "25" << QList<int>{1};
    QTest::newRow("leave off") << "" << "0" << "finish" << "" << QList<int>{0};
    QTest::newRow("switch off") << "25,30" << "1" << "finish" << "30" << QList<int>{0};
    QTest::newRow("keep on") << "25,30" << "0" << "finish" << "25,30" << QList<int>{1};
    QTest::newRow("cancel") << "" << "1" << "cancel yes" << "" << QList<int>{};
    QTest::newRow("cancel, no") << "" << "1" << "cancel no" << "" << QList<int>{};
    QTest::newRow("archive refuses") << "" << "1" << "refused" << "" << QList<int>{};
}

void tst_VDockingPaneWizardSheet::componentWizard()
{
    QFETCH(QString, before);
    QFETCH(QString, pageChoice);
    QFETCH(QString, end);
    QTemporaryDir dir;
    // The steps build on each other: the archive row with Id 1 must exist before the archive is
    // opened on it, and the components are stored under that same Id.
    VArchiviDatabaseInit();
    VdbDatabase *db = VTestArchiviDatabase::CreateInLibrary(dir, QStringLiteral("Lavori.db"));
    db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0)");
    for (const QString &c : before.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db->Execute(QStringLiteral("INSERT INTO ArchiviComponent (IdArchivio, Component) VALUES (1, %1)").arg(c));
    TestArchivio archive;
    QVERIFY(archive.SetOpen(db, 1, 0, 1, QStringLiteral("A"), 0));
    archive.refuseSave = end == QLatin1String("refused");

    VArchiviComponentWizardSheet sheet(&archive, 25);
    FakePage page;
    FakeHost host;
    sheet.SetDocument(&page);
    sheet.SetHost(&host);
    sheet.OnDocumentComplete(QUrl(QStringLiteral("qrc:/lang/Italiano/Web/Wizard/Wizard.htm")));
    // The first page asks: the enable page for a component that is off.
    const bool on = before.contains(QStringLiteral("25"));
    // value(0) yields an empty URL if nothing was navigated to, so the comparison fails cleanly
    // instead of reading past the list.
    QCOMPARE(host.pageView.navigated.value(0).fileName(), on ? QStringLiteral("8016.htm") : QStringLiteral("8017.htm"));
    QCOMPARE(page.Links(), QStringLiteral("FC"));
    // The page shows its option buttons; the user checks one.
    const QString name = on ? QStringLiteral("componentDisable") : QStringLiteral("componentEnable");
    // The buttons form one radio group by sharing a name, and exactly the one whose value equals
    // pageChoice is checked. The sheet reads the group when the command arrives, so they are added
    // before it.
    for (const QString &v : {QStringLiteral("1"), QStringLiteral("0")}) {
        VDHtmlForm::Element e;
        e.name = name;
        e.type = QStringLiteral("radio");
        e.value = v;
        e.checked = v == pageChoice;
        host.pageView.form.Append(e);
    }
    VPromptScript prompt;
    // Cancelling asks for confirmation, naming the component; answering no keeps the wizard open.
    prompt.Answer(end == QLatin1String("cancel no") ? VPrompt::IDNO : VPrompt::IDYES);
    sheet.OnBeforeNavigate(QUrl(end.startsWith(QLatin1String("cancel")) ? QStringLiteral("quarzel:WizardCancel")
                                                                         : QStringLiteral("quarzel:WizardFinish")),
                           QUrl(QStringLiteral("qrc:/x.htm")), {});
    if (end.startsWith(QLatin1String("cancel"))) {
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(VArchiviComponents::GetName(25)));
    }
    // A refused save also leaves the wizard open, with the stored components untouched.
    QCOMPARE(host.closed, end == QLatin1String("finish") || end == QLatin1String("cancel yes") ? 1 : 0);
    QTEST(components(db, 1), "after");
    QTEST(archive.changes, "changes");
    // The archive lets go of its database before the databases are freed, and both happen before
    // dir removes the file at the end of the scope.
    archive.Close();
    VArchiviDatabases::Instance().FreeAll();
}

VTEST_CLASS(tst_VDockingPaneWizardSheet)
#include "tst_VDockingPaneWizardSheet.moc"
