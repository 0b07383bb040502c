#include "vtest.h"
#include "ComponentSelectFixture.h"

#include "VArchiviComponentSelectWizardSheet.h"
#include "VArchiviStartup.h"
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VPromptScript.h"

#include <QtTest>

namespace {

// A module's wizard that sets a component up: one page, may refuse Finish.
struct SetUpWizard : VDockingPaneWizard {
    bool refuseFinish = false;
    int inits = 0;
    int finishes = 0;
    int GetTotalPages() override { return 1; }
    void OnWizardInit() override { ++inits; }
    int OnWizardFinish() override
    {
        ++finishes;
        return refuseFinish ? 0 : 1;
    }
};

// The selection wizard over the fixture's archive on a page of the test's.
struct SelectRun {
    VArchiviComponentSelectWizardSheet sheet;
    FakePage page;
    FakeHost host;
    explicit SelectRun(VArchivi *archive) : sheet(archive)
    {
        sheet.SetDocument(&page);
        sheet.SetHost(&host);
    }
    void Start()
    {
        sheet.OnDocumentComplete(QUrl(QStringLiteral("qrc:/lang/Italiano/Web/Wizard/Wizard.htm")));
        Loaded();
    }
    // The page view's page has loaded: it gets its elements and data.
    void Loaded() { sheet.GetHtmlPageView()->OnDocumentComplete(host.pageView.navigated.last()); }
    void Command(const QString &name)
    {
        sheet.OnBeforeNavigate(QUrl(QStringLiteral("quarzel:") + name), QUrl(QStringLiteral("qrc:/x.htm")), {});
    }
    // The user leaves these boxes ticked, clicking on the page.
    void Tick(const QString &name, const QStringList &values, const QStringList &checked)
    {
        tick(host.pageView.form, name, QStringLiteral("checkbox"), values, checked);
        sheet.GetHtmlPageView()->OnHtmlOnClick(QString());
    }
    QStringList Checked(const QString &name) const
    {
        QStringList out;
        const VDHtmlForm &form = host.pageView.form;
        for (int i = 0; i < form.Count(); ++i) {
            if (form.At(i).name == name && form.At(i).checked)
                out.append(form.At(i).value);
        }
        return out;
    }
};

const QStringList kCodes{QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("33")};
const QStringList kDocuments{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7")};

QSet<int> codeSet(const QString &codes)
{
    QSet<int> out;
    for (const QString &c : codes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.insert(c.toInt());
    return out;
}

} // namespace

class tst_VArchiviComponentSelectWizardSheet : public QObject {
    Q_OBJECT
private slots:
    void componentView();
    void documentView();
    void finish_data();
    void finish();
    void setUpWizardsFollowTheList();
};

void tst_VArchiviComponentSelectWizardSheet::componentView()
{
    ComponentSelectFixture f;
    QVERIFY(f.Open(QStringLiteral("25"), {33}));
    SelectRun run(&f.archive);
    tick(run.host.pageView.form, QStringLiteral("components"), QStringLiteral("checkbox"), kCodes, {});
    run.Start();
    QCOMPARE(run.host.pageView.navigated.last().fileName(), QStringLiteral("8018.htm"));
    // A component the user may not change is shown but cannot be ticked;
    // names are the components' own.
    const QString expected = QStringLiteral("<input name=\"components\" type=\"checkbox\" value=\"25\">%1<br>"
                                            "<input name=\"components\" type=\"checkbox\" value=\"30\">%2<br>"
                                            "<input name=\"components\" type=\"checkbox\" disabled value=\"33\">%3<br>")
                                 .arg(VArchiviComponents::GetName(25).toHtmlEscaped(),
                                      VArchiviComponents::GetName(30).toHtmlEscaped(),
                                      VArchiviComponents::GetName(33).toHtmlEscaped());
    QCOMPARE(run.host.pageView.texts.value(QStringLiteral("cmplist")), expected);
    // The archive's components come ticked.
    QCOMPARE(run.Checked(QStringLiteral("components")), QStringList{QStringLiteral("25")});
    QCOMPARE(run.sheet.GetTitle(), VArchiviStartup::s_RESOURCE.LoadString(15065));
    QCOMPARE(run.page.Links(), QStringLiteral("FC"));
}

void tst_VArchiviComponentSelectWizardSheet::documentView()
{
    ComponentSelectFixture f;
    QVERIFY(f.Open(QStringLiteral("25"), {33}));
    SelectRun run(&f.archive);
    tick(run.host.pageView.form, QStringLiteral("components"), QStringLiteral("checkbox"), kCodes, {});
    run.Start();
    tick(run.host.pageView.form, QStringLiteral("documents"), QStringLiteral("checkbox"), kDocuments, {});
    run.Command(QStringLiteral("ViewDocument"));
    QCOMPARE(run.host.pageView.navigated.last().fileName(), QStringLiteral("8019.htm"));
    run.Loaded();
    // Folders with documents, then the documents of the top level; the
    // empty folder and the other archive's document are not there. The
    // document without component is always ticked and cannot be unticked;
    // the one of a chosen component comes ticked.
    const QString doc = QStringLiteral("<input name=\"documents\" type=\"checkbox\" value=\"%1\" %2>%3<br>");
    const QString expected = QStringLiteral("<br>Cartella A<br>") + doc.arg(2).arg(QString(), QStringLiteral("Computo")) +
                             doc.arg(3).arg(QStringLiteral("disabled "), QStringLiteral("Verbale")) +
                             QStringLiteral("<br>") + doc.arg(4).arg(QString(), QStringLiteral("Elenco")) +
                             doc.arg(7).arg(QString(), QStringLiteral("Libretto")) + QStringLiteral("<br>");
    QCOMPARE(run.host.pageView.texts.value(QStringLiteral("doclist")), expected);
    QCOMPARE(run.Checked(QStringLiteral("documents")), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(run.sheet.GetList().m_view, true);
    // Back to the components: the page and its title follow.
    run.Command(QStringLiteral("ViewComponent"));
    QCOMPARE(run.host.pageView.navigated.last().fileName(), QStringLiteral("8018.htm"));
    QCOMPARE(run.page.texts.value(QStringLiteral("WizardPageTitle")), VArchiviStartup::s_RESOURCE.LoadString(15062));
}

void tst_VArchiviComponentSelectWizardSheet::finish_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("denied");
    QTest::addColumn<QString>("view");      // "components" or "documents"
    QTest::addColumn<QStringList>("ticked"); // what the user leaves ticked
    QTest::addColumn<QString>("end");       // "finish", "cancel yes", "cancel no"
    QTest::addColumn<QString>("after");     // stored
    QTest::addColumn<QString>("inMemory");  // the archive's set afterwards
    QTest::addColumn<int>("closed");
    QTest::newRow("tick one more") << "25" << "" << "components" << QStringList{"25", "30"} << "finish" << "25,30"
                                   << "25,30" << 1;
    QTest::newRow("untick all") << "25,30" << "" << "components" << QStringList{} << "finish" << "" << "" << 1;
    QTest::newRow("not permitted stays off") << "" << "33" << "components" << QStringList{"25", "33"} << "finish"
                                             << "25" << "25" << 1;
    QTest::newRow("not permitted stays on") << "33" << "33" << "components" << QStringList{"33"} << "finish" << "33"
                                            << "33" << 1;
    QTest::newRow("cancel") << "25" << "" << "components" << QStringList{"30"} << "cancel yes" << "25" << "25" << 1;
    QTest::newRow("cancel, no") << "25" << "" << "components" << QStringList{"30"} << "cancel no" << "25" << "30"
                                << 0;
    // Documents: the components of the ticked ones, those of no ticked
    // document off; one the user may not change only when it was on.
    QTest::newRow("documents") << "25,30" << "33" << "documents" << QStringList{"3", "4"} << "finish" << "30" << "30"
                               << 1;
    QTest::newRow("documents, not permitted but on") << "33" << "33" << "documents" << QStringList{"2", "3", "7"}
                                                     << "finish" << "25,33" << "25,33" << 1;
    QTest::newRow("documents without components") << "25" << "" << "documents" << QStringList{"3"} << "finish" << ""
                                                  << "" << 1;
    QTest::newRow("documents, cancel") << "25" << "" << "documents" << QStringList{"4"} << "cancel yes" << "25"
                                       << "25" << 1;
}

void tst_VArchiviComponentSelectWizardSheet::finish()
{
    QFETCH(QString, before);
    QFETCH(QString, denied);
    QFETCH(QString, view);
    QFETCH(QStringList, ticked);
    QFETCH(QString, end);
    ComponentSelectFixture f;
    QVERIFY(f.Open(before, codeSet(denied)));
    SelectRun run(&f.archive);
    tick(run.host.pageView.form, QStringLiteral("components"), QStringLiteral("checkbox"), kCodes, {});
    run.Start();
    if (view == QLatin1String("documents")) {
        tick(run.host.pageView.form, QStringLiteral("documents"), QStringLiteral("checkbox"), kDocuments, {});
        run.Command(QStringLiteral("ViewDocument"));
        run.Loaded();
        run.Tick(QStringLiteral("documents"), kDocuments, ticked);
    } else {
        run.Tick(QStringLiteral("components"), kCodes, ticked);
    }
    VPromptScript prompt;
    prompt.Answer(end == QLatin1String("cancel no") ? VPrompt::IDNO : VPrompt::IDYES);
    run.Command(end == QLatin1String("finish") ? QStringLiteral("WizardFinish") : QStringLiteral("WizardCancel"));
    if (end != QLatin1String("finish"))
        QCOMPARE(prompt.Texts(), QStringList{VArchiviStartup::s_RESOURCE.LoadString(15064)});
    QTEST(run.host.closed, "closed");
    QTEST(components(f.db, 1), "after");
    QTEST(inMemory(f.archive), "inMemory");
}

void tst_VArchiviComponentSelectWizardSheet::setUpWizardsFollowTheList()
{
    ComponentSelectFixture f;
    QVERIFY(f.Open(QStringLiteral("30"), {33}));
    SetUpWizard for30, for33, stranger;
    SelectRun run(&f.archive);
    run.sheet.SetComponentWizard(30, &for30);
    run.sheet.SetComponentWizard(33, &for33);
    run.sheet.SetComponentWizard(40, &stranger); // not offered: ignored
    tick(run.host.pageView.form, QStringLiteral("components"), QStringLiteral("checkbox"), kCodes, {});
    run.Start();
    // 30 is on: its wizard follows the list; every set-up wizard was started.
    QCOMPARE(run.sheet.CountWizard(), 2);
    QCOMPARE(run.page.Links(), QStringLiteral("NC"));
    QVERIFY(for30.inits >= 1 && for33.inits == 1 && stranger.inits == 0);
    // Unticking 30 takes its wizard away; ticking 33, which the user may not
    // change, adds none.
    run.Tick(QStringLiteral("components"), kCodes, {QStringLiteral("33")});
    QCOMPARE(run.sheet.CountWizard(), 1);
    QCOMPARE(run.page.Links(), QStringLiteral("FC"));
    run.Tick(QStringLiteral("components"), kCodes, {QStringLiteral("25"), QStringLiteral("30")});
    QCOMPARE(run.sheet.CountWizard(), 2);
    run.Command(QStringLiteral("WizardNextPage"));
    QCOMPARE(run.sheet.GetCurrentPage(), 2);
    QCOMPARE(run.page.Links(), QStringLiteral("BF"));
    // A set-up wizard that refuses keeps the wizard open and stores nothing.
    for30.refuseFinish = true;
    run.Command(QStringLiteral("WizardFinish"));
    QCOMPARE(run.host.closed, 0);
    QCOMPARE(components(f.db, 1), QStringLiteral("30"));
    for30.refuseFinish = false;
    run.Command(QStringLiteral("WizardBackPage"));
    QCOMPARE(run.sheet.GetCurrentPage(), 1);
    run.Command(QStringLiteral("WizardNextPage"));
    run.Command(QStringLiteral("WizardFinish"));
    QCOMPARE(run.host.closed, 1);
    QCOMPARE(components(f.db, 1), QStringLiteral("25,30"));
    // The wizard of a component not chosen was not running: it is not asked.
    QCOMPARE(for33.finishes, 0);
}

VTEST_CLASS(tst_VArchiviComponentSelectWizardSheet)
#include "tst_VArchiviComponentSelectWizardSheet.moc"
