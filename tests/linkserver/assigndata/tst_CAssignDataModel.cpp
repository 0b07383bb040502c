#include "vtest.h"

#include "../DemoBanks.h"
#include "AssignFixture.h"
#include "CAssignDataDetails.h"
#include "CAssignDataFile.h"
#include "CAssignDataModel.h"
#include "CMarkupText.h"

#include "CModuleLibraries.h"
#include "CQrzElemInfoLoadExtraInfo.h"

#include "VArchiviNames.h"
#include "VArchiviValues.h"
#include "VFilterViewModel.h"

#include "VPromptScript.h"

#include <QSqlQuery>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace assign;

namespace {

// Items of an item model as text: "name [value of role]", two blanks a
// level (the archives' images, the element tree's marks).
QStringList dumpItems(const QAbstractItemModel &m, int role, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        out << QString(depth * 2, u' ') + i.data().toString() + QStringLiteral(" [%1]").arg(i.data(role).toInt());
        out << dumpItems(m, role, i, depth + 1);
    }
    return out;
}

// The node of the tree whose text is `text`.
int nodeOf(const CTreeElemsTree &tree, const QString &text)
{
    for (int n = 1; n < tree.GetNodeCount(); ++n) {
        if (tree.GetNodeText(n) == text)
            return n;
    }
    return CTreeElemsTree::kNone;
}

// The price-list rows of a record with their archives and texts, a line each.
QStringList artTexts(const CQrzElemInfo &record)
{
    QStringList out;
    for (const CQrzElemInfo::CQrzArtInfo &a : record.artInfos)
        out << QStringLiteral("%1/%2/%3/%4 ").arg(a.bancaDati).arg(a.idArchivio).arg(a.idArticolo).arg(a.prezzoTable)
                   + QStringList{a.codice.toString(), a.descrizione.toString(), a.unita.toString(), QString::number(a.prezzo),
                                 a.prezzoFormat.toString(), a.tipologiaName.toString()}
                         .join(u'|');
    return out;
}

// The element numbers the element nodes of a tree show, in tree order.
QStringList elementNumbers(const CTreeElemsTree &tree)
{
    QStringList out;
    for (int n = 1; n < tree.GetNodeCount(); ++n) {
        if (tree.GetKind(n) == 6)
            out << tree.GetElem(n)->elemNumber;
    }
    out.sort();
    return out;
}

// A damaged bank: the job's price list gone from the catalogue, its
// articles left behind (the cascades taken away first).
void removeJobPriceList(DemoBanks &banks)
{
    VdbDatabase *job = banks.app->GetBancaDatiDatabase(0);
    QSqlQuery triggers = job->Query(QStringLiteral("SELECT [name] FROM [sqlite_master] WHERE [type]='trigger' AND [tbl_name]='Dedezov'"));
    QStringList names;
    while (triggers.next())
        names << triggers.value(0).toString();
    for (const QString &name : names)
        job->Query(QStringLiteral("DROP TRIGGER [%1]").arg(name));
    job->Query(QStringLiteral("DELETE FROM [Dedezov] WHERE [Id]=?"), {qlonglong(banks.demo().IdElenco(0))});
}

QStringList readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The dialog's logic: the record the pages edit, the details, the archives,
// the messages to the model, and what OK and cancel do with the file.
class tst_CAssignDataModel : public QObject {
    Q_OBJECT

    // A family of two elements of one type, the second named, both with a
    // category; the type has specifications.
    static void twoWalls(CAssignDataModel &model)
    {
        CAssignDataContent &c = model.GetContent();
        c.elementi = {elem(QStringLiteral("11"), {}, QStringLiteral("Muro"), {QStringLiteral("Muri")}, QStringLiteral("T1")),
                      elem(QStringLiteral("12"), QStringLiteral("<Muro & co>"), QStringLiteral("Muro"), {QStringLiteral("Muri")},
                           QStringLiteral("T1"))};
        CQrzElemInfo t1 = tipo(QStringLiteral("T1"), QStringLiteral("30 cm"));
        t1.capInfos = {cap(QStringLiteral("{C}"))};
        c.tipi.insert(QStringLiteral("T1"), t1);
        model.FillElemTree();
    }

private slots:
    void selectedRecordGoesBackWhereItCameFrom()
    {
        CAssignDataModel model(nullptr, QString());
        twoWalls(model);
        QSignalSpy changed(&model, &CAssignDataModel::elemsChanged);
        const CTreeElemsTree &tree = model.GetTree();
        CQrzElemInfo record;
        int kind = 0;
        int index = -1;
        int cat = -1;
        // A group node hands out its first element.
        model.SetSelectedNode(nodeOf(tree, QStringLiteral("Muro (2)")));
        QVERIFY(model.GetSelectedElemInfo(record, kind, index, cat));
        QCOMPARE(kind, 4);
        QCOMPARE(record.elemNumber, QStringLiteral("11"));
        // A type node hands out the type record and takes it back.
        model.SetSelectedNode(nodeOf(tree, QStringLiteral("30 cm (2)")));
        QVERIFY(model.GetSelectedElemInfo(record, kind, index, cat));
        QCOMPARE(kind, 5);
        QCOMPARE(record.name, QStringLiteral("30 cm"));
        record.artInfos = {art(1, 5)};
        model.SetSelectedElemInfo(record);
        QCOMPARE(model.GetContent().tipi.value(QStringLiteral("T1")).artInfos.size(), 1);
        QVERIFY(model.GetContent().elementi[0].artInfos.isEmpty());
        // An element node: the element.
        model.SetSelectedNode(nodeOf(tree, QStringLiteral("ID: 12 - <Muro & co>")));
        QVERIFY(model.GetSelectedElemInfo(record, kind, index, cat));
        QCOMPARE(index, 1);
        record.artInfos = {art(2, 6), art(2, 7)};
        model.SetSelectedElemInfo(record);
        QCOMPARE(model.GetContent().elementi[1].artInfos.size(), 2);
        QCOMPARE(changed.size(), 2);
        // No selection, or a type node of an element without a type key.
        model.SetSelectedNode(CTreeElemsTree::kNone);
        QVERIFY(!model.GetSelectedElemInfo(record, kind, index, cat));
        model.GetContent().elementi = {elem(QStringLiteral("1"), {}, QStringLiteral("F"), {}, {})};
        model.FillElemTree();
        model.SetSelectedNode(nodeOf(model.GetTree(), QStringLiteral(" (1)")));
        QVERIFY(!model.GetSelectedElemInfo(record, kind, index, cat));
    }

    void elementDetails()
    {
        CAssignDataModel model(nullptr, QString());
        CAssignDataContent &c = model.GetContent();
        c.fasi.infos = {{QStringLiteral("P1"), QStringLiteral("Nuova")}, {QStringLiteral("P9"), QStringLiteral("Demolita")}};
        c.livelli.infos = {{QStringLiteral("L1"), QStringLiteral("Terra"), 0, 0}};
        CQrzElemInfo e = elem(QStringLiteral("7"), QStringLiteral("<Muro & co>"), QStringLiteral("Muro"),
                              {QStringLiteral("Muri"), QStringLiteral("Esterni")}, QStringLiteral("T1"), QStringLiteral("L1"),
                              QStringLiteral("P1"));
        e.demolitionPhaseId = QStringLiteral("P9");
        e.artInfos = {art(1, 1, {}, QStringLiteral("LUNGHEZZA*2"))};
        e.params = {{}, {}, {}};
        e.params[0].name = QStringLiteral("Altezza");
        e.params[0].value = 2.75;
        e.params[1].name = QStringLiteral("L");
        e.params[1].value = 1;
        e.params[2].name = QStringLiteral("Spessore");
        CQrzElemInfo t = tipo(QStringLiteral("T1"), QStringLiteral("30 cm"));
        t.artInfos = {art(1, 2, {}, QStringLiteral("\"Altezza\""))};
        c.elementi = {e};
        c.tipi.insert(QStringLiteral("T1"), t);
        model.FillElemTree();
        model.SetSelectedNode(nodeOf(model.GetTree(), QStringLiteral("ID: 7 - <Muro & co>")));
        QString markup;
        QVERIFY(model.GetElemDetails(markup));
        const QStringList lines = {
            QStringLiteral("<LineBreak/><Bold>Fase Costruzione:</Bold><LineBreak/><Italic>Nuova</Italic>"
                           "<LineBreak/><Bold>Fase Demolizione:</Bold><LineBreak/><Italic>Demolita</Italic>"
                           "<LineBreak/><Bold>Livello:</Bold><LineBreak/><Italic>Terra</Italic>"
                           "<LineBreak/><Bold>Categoria:</Bold><LineBreak/><Italic>Muri - Esterni</Italic>"
                           "<LineBreak/><Bold>Famiglia:</Bold><LineBreak/><Italic>Muro</Italic>"
                           "<LineBreak/><Bold>Tipo:</Bold><LineBreak/><Italic>30 cm</Italic>"
                           // Named as in the tree, its id first: the
                           // elements of a type share their name.
                           "<LineBreak/><Bold>Elemento:</Bold><LineBreak/><Italic>ID: 7 - &lt;Muro &amp; co&gt;</Italic>"),
            // L occurs in the element's own expression LUNGHEZZA*2: red;
            // Altezza in the type's, which the element inherits: blue.
            QStringLiteral("<LineBreak/><Bold>Parametri e Valori:</Bold>"
                           "<LineBreak/><Run Background='#9999ff'>Altezza: </Run><Italic><Run Background='#9999ff'>\t[~2.750]</Run></Italic>"
                           "<LineBreak/><Run Background='#ff6666'>L: </Run><Italic><Run Background='#ff6666'>\t[~1.000]</Run></Italic>"
                           "<LineBreak/>Spessore: <Italic>\t[~0.000]</Italic>")};
        QCOMPARE(markup, CAssignDataDetails::Markup(QStringLiteral("Dettagli Elemento:"), lines));
        QString html;
        QVERIFY(CMarkupText::ToHtml(markup, html));
        // Without inheriting, the type's articles mark nothing.
        c.elementi[0].inheritArt = 0;
        QVERIFY(!CAssignDataDetails::ParamBody(c.elementi[0], &t).contains(QStringLiteral("#9999ff")));
        // Without a selection the details stay as they were.
        model.SetSelectedNode(CTreeElemsTree::kNone);
        QVERIFY(!model.GetElemDetails(markup));
    }

    // A type whose record has specifications counts every element below
    // it; the counts come after the group's own line.
    void groupDetailsCountAssignments()
    {
        CAssignDataModel model(nullptr, QString());
        twoWalls(model);
        model.GetContent().elementi[1].artInfos = {art(1, 1)};
        model.SetSelectedNode(nodeOf(model.GetTree(), QStringLiteral("30 cm (2)")));
        QString markup;
        QVERIFY(model.GetElemDetails(markup));
        const QString body = QStringLiteral("<LineBreak/><Bold>Tipo:</Bold><LineBreak/><Italic>30 cm</Italic>"
                                            "<LineBreak/><LineBreak/><Bold>Assegnazioni:</Bold><LineBreak/>1 elemento con articoli"
                                            "<LineBreak/>2 elementi con capitolati<LineBreak/>0 elementi con sicurezza"
                                            "<LineBreak/>0 elementi con manutenzione");
        QCOMPARE(markup, CAssignDataDetails::Markup(QStringLiteral("Dettagli Elemento:"), &body));
    }

    // The archives of the demo banks: banks 1 and 2 list only rows of the
    // data bank; kinds other than the article archives are left out with
    // what lies below them.
    void archiveTree()
    {
        DemoBanks banks;
        VdbDatabase *bank1 = banks.app->GetBancaDatiDatabase(1);
        QVERIFY(bank1 && bank1->IsOpen());
        QSqlQuery folder = bank1->Query(QStringLiteral("SELECT [Id] FROM [Dedezov] WHERE [Name]=?"), {QStringLiteral("Prezzari")});
        QVERIFY(folder.next());
        const qlonglong prezzari = folder.value(0).toLongLong();
        const QString insert = QStringLiteral("INSERT INTO [Dedezov] ([IdParent],[Type],[Name],[Delete],[IsUnico],[BancaDati],[Lavoro]) VALUES (?,?,?,0,0,?,0)");
        bank1->Query(insert, {prezzari, 0, QStringLiteral("Non della banca dati"), 0});
        bank1->Query(insert, {prezzari, 8, QStringLiteral("Anagrafica"), 1});
        QSqlQuery registry = bank1->Query(QStringLiteral("SELECT [Id] FROM [Dedezov] WHERE [Name]=?"), {QStringLiteral("Anagrafica")});
        QVERIFY(registry.next());
        bank1->Query(insert, {registry.value(0), 0, QStringLiteral("Sotto l'anagrafica"), 1});

        CAssignDataModel model(banks.app.get(), QString());
        VPromptScript prompt;
        model.FillArchiviTree();
        const QStringList tree = dumpItems(*model.GetArchivi(), CAssignDataArchivi::ImageRole);
        // The job database goes by its file's name, its path in the tooltip.
        const QString job = QFileInfo(banks.app->GetOwnDatabase().GetShowText()).fileName();
        QCOMPARE(model.GetArchivi()->index(0, 0).data(Qt::ToolTipRole).toString(), banks.app->GetOwnDatabase().GetShowText());
        QCOMPARE(tree, (QStringList{
                           job + QStringLiteral(" [22]"),
                           QStringLiteral("  Lavori [21]"),
                           QStringLiteral("    Ristrutturazione scuola di via Verdi [20]"),
                           QStringLiteral("      Capitolato del lavoro [7]"),
                           QStringLiteral("      Computo metrico del lavoro [4]"),
                           QStringLiteral("      Elenco prezzi del lavoro [3]"),
                           QStringLiteral("      Piano di manutenzione del lavoro [10]"),
                           QStringLiteral("      Piano di sicurezza del lavoro [8]"),
                           QStringLiteral("Banca dati Varnel Corp [22]"),
                           QStringLiteral("  Capitolati [21]"),
                           QStringLiteral("    Capitolato speciale d'appalto - opere edili [7]"),
                           QStringLiteral("  Prezzari [21]"),
                           QStringLiteral("    Prezzario regionale opere edili 2024 [3]"),
                           QStringLiteral("  Piano di manutenzione dell'opera [10]"),
                           QStringLiteral("  Piano di sicurezza e coordinamento [8]"),
                           QStringLiteral("Banca dati Utente [22]"),
                           QStringLiteral("  Capitolato utente [7]"),
                           QStringLiteral("  Elenco prezzi utente [3]"),
                       }));
        QVERIFY(prompt.Texts().isEmpty());
        CAssignDataModel::TArchInfo info;
        QVERIFY(model.GetArchivi()->GetInfo(model.GetArchivi()->index(0, 0), info));
        QCOMPARE(info.tipo, -1);
        QCOMPARE(info.idArchivio, 0L);
        const QModelIndex found = model.GetArchivi()->Find(1, banks.demo().IdElenco(1));
        QCOMPARE(found.data().toString(), QStringLiteral("Prezzario regionale opere edili 2024"));
        QVERIFY(model.GetArchivi()->GetInfo(found, info));
        QCOMPARE(int(info.bancaDati), 1);
        QCOMPARE(info.tipo, 0);

        // The details of an archive; a bank's root has none.
        VArchiviSetNota(*bank1, banks.demo().IdElenco(1), QStringLiteral("Prezzi <2024>"));
        const QString details = model.GetArchivioDetails(info);
        QVERIFY2(details.contains(QStringLiteral("<Bold>Database:</Bold><LineBreak/><Italic>Banca dati Varnel Corp</Italic>")), qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("<Italic>Prezzari/Prezzario regionale opere edili 2024</Italic>")));
        QVERIFY(details.contains(QStringLiteral("<Bold>Note:</Bold><LineBreak/><Italic>Prezzi &lt;2024&gt;</Italic>")));
        QVERIFY(model.GetArchivioDetails({1, -1, 0}).isEmpty());
    }

    // The details of an archive whose database cannot be read now (here a
    // catalogue gone from under the open bank; on a server, a server gone):
    // the pane says so with the reason instead of "not found".
    void archiveDetailsSayAFailure()
    {
        DemoBanks banks;
        VdbDatabase *bank1 = banks.app->GetBancaDatiDatabase(1);
        QVERIFY(bank1 && bank1->IsOpen());
        CAssignDataModel model(banks.app.get(), QString());
        VPromptScript prompt;
        model.FillArchiviTree();
        CAssignDataModel::TArchInfo info;
        QVERIFY(model.GetArchivi()->GetInfo(model.GetArchivi()->Find(1, banks.demo().IdElenco(1)), info));
        QVERIFY(model.GetArchivioDetails(info).contains(QStringLiteral("Prezzari/Prezzario regionale opere edili 2024")));
        bank1->Execute(QStringLiteral("ALTER TABLE [Dedezov] RENAME TO [DedezovAltrove]"));
        const auto back = qScopeGuard([bank1] { bank1->Execute(QStringLiteral("ALTER TABLE [DedezovAltrove] RENAME TO [Dedezov]")); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the details of archive .* cannot be read")));
        const QString details = model.GetArchivioDetails(info);
        QVERIFY2(details.contains(QStringLiteral("<Bold>Archivio:</Bold><LineBreak/><Italic>non si può leggere ora: ")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("no such table")), qPrintable(details));
        QVERIFY2(!details.contains(QStringLiteral("(archivio non trovato)")), qPrintable(details));
        QVERIFY2(details.contains(QStringLiteral("<Italic>Banca dati Varnel Corp</Italic>")), qPrintable(details));
    }

    // The demo model read whole: the archives of the assigned items are
    // found, and OK writes their codes and archive names.
    void demoModelReadAndWritten()
    {
        DemoBanks banks;
        const QString path = banks.path(QStringLiteral("elementi-copia.txt"));
        QVERIFY(QFile::copy(DemoData::ElementiFile(banks.path(QString())), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        CAssignDataModel model(banks.app.get(), path);
        VPromptScript prompt;
        QVERIFY(model.LoadElemInfos());
        QCOMPARE(model.GetContent().elementi.size(), 12);
        QCOMPARE(model.GetContent().materiali.infos.size(), 3);
        const CQrzElemInfo &second = model.GetContent().elementi[1];
        QCOMPARE(second.artInfos.size(), 1);
        QCOMPARE(second.artInfos[0].idArchivio, qint32(banks.demo().IdElenco(0)));
        QVERIFY(!second.artInfos[0].codice.isEmpty());
        QString why;
        QVERIFY2(model.WriteResult(&why), qPrintable(why));
        const QList<QByteArray> out = lines(readAll(path));
        QCOMPARE(out.size(), 12 * 13 + 1);
        // The second element: its own article's code and the job's list.
        QCOMPARE(out[13 + 7], QByteArray("Elemento-2"));
        QCOMPARE(out[13 + 9], second.artInfos[0].codice.toString().toLatin1());
        QCOMPARE(out[13 + 10], QByteArray("Elenco prezzi del lavoro"));
        QVERIFY(prompt.Texts().isEmpty());
    }

    // The maker's data bank moved away before the dialog opens: the load
    // says once which bank, its file and why; OK writes nothing while it
    // cannot be read, and says so, the file as it was.
    void bankThatCannotBeOpened()
    {
        DemoBanks banks;
        const QString bank = DemoData::BankFile(banks.path({}), 1);
        QVERIFY(QFile::rename(bank, bank + QStringLiteral(".altrove")));
        const QString path = banks.path(QStringLiteral("elementi-copia.txt"));
        QVERIFY(QFile::copy(DemoData::ElementiFile(banks.path(QString())), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = readAll(path);
        CAssignDataModel model(banks.app.get(), path);
        VPromptScript prompt;
        QVERIFY(model.LoadElemInfos());
        model.GetContent();
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().first().startsWith(QStringLiteral("Banca dati Varnel Corp (%1) non si può leggere: Database non trovato").arg(bank)),
                 qPrintable(prompt.Texts().first()));
        QString why;
        QVERIFY(!model.WriteResult(&why));
        QVERIFY2(why.contains(QStringLiteral("Banca dati Varnel Corp (%1) non si può leggere ora").arg(bank)), qPrintable(why));
        QCOMPARE(readAll(path), before);
        QCOMPARE(prompt.Texts().size(), 1);
    }

    // The price-list texts of an element are read when it is asked for, not
    // at open. Whichever way they are asked for, a row gets what a reading
    // of every row at open gives: a row whose article no bank holds gets
    // none, nor do the rows of a price list that does not open (gone from
    // the catalogue), which keep their bank; the types and the parameters
    // recorded are that reading's too, though a change comes before they
    // are first asked for.
    void artTextsAsAReadingOfEveryRow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closed"); // the job's price list gone
        for (const char *way : {"element nodes", "family nodes", "type nodes", "code filter", "change in place", "result file",
                                "refresh", "row added"})
            QTest::newRow(way) << QString::fromLatin1(way) << false;
        QTest::newRow("element nodes, a price list gone") << QStringLiteral("element nodes") << true;
        QTest::newRow("result file, a price list gone") << QStringLiteral("result file") << true;
    }
    void artTextsAsAReadingOfEveryRow()
    {
        QFETCH(QString, way);
        QFETCH(bool, closed);
        DemoBanks banks;
        CAssignDataContent content;
        QVERIFY(CAssignDataFile::Load(DemoData::ElementiFile(banks.path(QString())), content));
        content.elementi[0].artInfos = {art(0, 999999, {}, QStringLiteral("2"))};
        const ModelFile file(content);
        if (closed)
            removeJobPriceList(banks);
        CLumoServerApp *app = banks.app.get();
        const auto archiveName = [app](quint8 bank, qint32 id) { return VArchiviName(app->GetBancaDatiDatabase(bank), id, 0); };
        VPromptScript prompt;

        // What a reading of every row gives.
        CAssignDataContent all;
        QVERIFY(CAssignDataFile::Load(file.path(), all));
        CQrzArtAssignedParamsMap allParams;
        CQrzElemInfoLoadExtraInfo(app, &all.elementi, &all.tipi, &allParams).Load(nullptr, nullptr, false);
        const QStringList allPrompts = prompt.Texts();
        QVERIFY(artTexts(all.elementi.at(0)).first().startsWith(QLatin1String("0/0/999999/0 |||0|")));
        QCOMPARE(all.elementi.at(1).artInfos.at(0).idArchivio, qint32(banks.demo().IdElenco(0)));
        QCOMPARE(all.elementi.at(1).artInfos.at(0).codice.isEmpty(), closed);
        QVERIFY(!all.elementi.at(2).artInfos.at(0).codice.isEmpty());
        const QString allPath = file.folder() + QStringLiteral("/all.txt");
        QString why;
        QVERIFY2(CAssignDataFile::Save(allPath, all, archiveName, &why), qPrintable(why));

        CAssignDataModel model(app, file.path());
        QVERIFY(model.LoadElemInfos());
        QCOMPARE(prompt.Texts().mid(allPrompts.size()), allPrompts);
        model.FillElemTree();
        const QList<CQrzElemInfo> &elementi = std::as_const(model).GetContent().elementi;
        QCOMPARE(elementi.size(), all.elementi.size());
        QVERIFY(model.IsArtTextWaiting(2));
        QStringList asked;
        int changed = -1;
        if (way == QLatin1String("refresh"))
            model.RefreshArchivi();
        if (way.endsWith(QLatin1String("nodes")) || way == QLatin1String("refresh") || way == QLatin1String("row added")) {
            const int kind = way.startsWith(QLatin1String("family")) ? 4 : way.startsWith(QLatin1String("type")) ? 5 : 6;
            const CTreeElemsTree &tree = model.GetTree();
            for (int n = 1; n < tree.GetNodeCount(); ++n) {
                if (tree.GetKind(n) != kind)
                    continue;
                model.SetSelectedNode(n);
                CQrzElemInfo record;
                int k = 0;
                int index = -1;
                int cat = 0;
                QVERIFY(model.GetSelectedElemInfo(record, k, index, cat));
                if (kind == 5) {
                    QVERIFY(!record.artInfos.isEmpty());
                    QCOMPARE(artTexts(record), artTexts(all.tipi.value(record.elemKey)));
                    asked << record.elemKey;
                    continue;
                }
                QCOMPARE(artTexts(record), artTexts(all.elementi.at(index)));
                asked << record.elemNumber;
                // A row naming a parameter stored back before the
                // parameters are asked for: they stay those of the file.
                if (way == QLatin1String("row added") && index == 2) {
                    record.artInfos.append(art(1, 424242, {}, QStringLiteral("\"Lunghezza\"")));
                    model.SetSelectedElemInfo(record);
                    changed = index;
                    break;
                }
            }
            QVERIFY(!asked.isEmpty());
        } else if (way == QLatin1String("code filter")) {
            // The elements whose rows name the code, as the filters find
            // them over every row read.
            const QString code = all.elementi.at(2).artInfos.at(0).codice;
            VFilterViewModel pane;
            model.GetFiltri().SetView(&pane);
            model.GetFiltri().AddSections();
            model.GetFiltri().GetCodice().CommitText(code);
            model.OnFilterChanged();
            CAssignDataModel reference(nullptr, QString());
            reference.GetContent() = all;
            VFilterViewModel referencePane;
            reference.GetFiltri().SetView(&referencePane);
            reference.GetFiltri().AddSections();
            reference.GetFiltri().GetCodice().CommitText(code);
            reference.OnFilterChanged();
            QVERIFY(elementNumbers(reference.GetTree()).contains(all.elementi.at(2).elemNumber));
            QCOMPARE(elementNumbers(model.GetTree()), elementNumbers(reference.GetTree()));
        } else if (way == QLatin1String("change in place")) {
            model.GetContent();
        } else if (way == QLatin1String("result file")) {
            QVERIFY2(model.WriteResult(&why), qPrintable(why));
            QCOMPARE(readAll(file.path()), readAll(allPath));
        }
        for (qsizetype i = 0; i < elementi.size(); ++i) {
            if (i == changed)
                continue;
            if (asked.isEmpty())
                QVERIFY(!model.IsArtTextWaiting(int(i)));
            if (!model.IsArtTextWaiting(int(i)))
                QCOMPARE(artTexts(elementi.at(i)), artTexts(all.elementi.at(i)));
        }
        for (auto it = all.tipi.cbegin(); it != all.tipi.cend(); ++it) {
            if (asked.isEmpty())
                QVERIFY(!model.IsArtTextWaiting(it.key()));
            if (!model.IsArtTextWaiting(it.key()))
                QCOMPARE(artTexts(std::as_const(model).GetContent().tipi.value(it.key())), artTexts(it.value()));
        }
        const auto sameParams = [&](const CQrzElemInfo &record) {
            for (const CQrzElemInfo::CQrzArtInfo &row : record.artInfos) {
                for (const CQrzElemInfo::CQrzParamInfo &p : record.params) {
                    if (model.GetAssignedParams().IsParamAssigned(row.bancaDati, row.idArchivio, row.idArticolo, p.name)
                        != allParams.IsParamAssigned(row.bancaDati, row.idArchivio, row.idArticolo, p.name))
                        return false;
                }
            }
            return true;
        };
        QCOMPARE(model.GetAssignedParams().Count(), allParams.Count());
        QVERIFY(allParams.Count() > 0);
        QVERIFY(std::all_of(all.elementi.cbegin(), all.elementi.cend(), sameParams));
        QVERIFY(std::all_of(all.tipi.cbegin(), all.tipi.cend(), sameParams));
        QCOMPARE(prompt.Texts().mid(2 * allPrompts.size()), QStringList());
    }

    // At load the element tree is built on a second thread while the
    // archives are found. The tree the dialog then shows is the one a build
    // after the load gives, also when the grouping, an element or a type
    // changed in between or a filter hides elements; the messages of the
    // load are those of a load without that thread, in the same order.
    void treeBuiltAtLoadAsBuiltAfter_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("broken"); // the specification look-ups fail
        QTest::newRow("no grouping") << int(CAssignDataModel::Nessuno) << QString() << false;
        QTest::newRow("phases, levels") << int(CAssignDataModel::FasiLivelli) << QString() << false;
        QTest::newRow("levels, look-ups failing") << int(CAssignDataModel::Livelli) << QString() << true;
        QTest::newRow("grouping changed") << int(CAssignDataModel::Nessuno) << QStringLiteral("grouping") << false;
        QTest::newRow("family renamed") << int(CAssignDataModel::Nessuno) << QStringLiteral("family") << false;
        QTest::newRow("type renamed") << int(CAssignDataModel::Fasi) << QStringLiteral("type") << false;
        QTest::newRow("an element filtered out") << int(CAssignDataModel::Nessuno) << QStringLiteral("filter") << true;
    }
    void treeBuiltAtLoadAsBuiltAfter()
    {
        QFETCH(int, grouping);
        QFETCH(QString, change);
        QFETCH(bool, broken);
        DemoBanks banks;
        CAssignDataContent content;
        QVERIFY(CAssignDataFile::Load(DemoData::ElementiFile(banks.path(QString())), content));
        QVERIFY(!content.fasi.infos.isEmpty() && !content.livelli.infos.isEmpty());
        const ModelFile file(content);
        if (broken) {
            for (quint8 bank = 0; bank <= 2; ++bank) {
                if (VdbDatabase *db = banks.app->GetBancaDatiDatabase(bank))
                    db->Query(QStringLiteral("ALTER TABLE [CapitolatiArticoli] RENAME TO [Altrove]"));
            }
        }
        VPromptScript prompt;

        // The same load with the tree left to be built after it.
        CAssignDataModel alone(banks.app.get(), file.path());
        alone.SetElemFilter([](int) { return true; });
        QVERIFY(alone.LoadElemInfos());
        const QStringList prompts = prompt.Texts();
        QCOMPARE(!prompts.isEmpty(), broken);

        CAssignDataModel model(banks.app.get(), file.path());
        model.SetGrouping(grouping);
        const auto hidden = [](int elemIndex) { return elemIndex != 1; };
        if (change == QLatin1String("filter"))
            model.SetElemFilter(hidden);
        QVERIFY(model.LoadElemInfos());
        QCOMPARE(prompt.Texts().mid(prompts.size()), prompts);
        if (change == QLatin1String("grouping"))
            model.SetGrouping(CAssignDataModel::LivelliFasi);
        else if (change == QLatin1String("family"))
            model.GetContent().elementi[0].family = QStringLiteral("Rinominata");
        else if (change == QLatin1String("type"))
            model.GetTipi()[model.GetContent().elementi[0].typeKey].name = QStringLiteral("Rinominato");
        model.FillElemTree();

        CAssignDataModel after(nullptr, QString());
        after.GetContent() = std::as_const(model).GetContent();
        after.SetGrouping(model.GetGrouping());
        if (change == QLatin1String("filter"))
            after.SetElemFilter(hidden);
        after.FillElemTree();
        const QStringList shown = dumpItems(*model.GetElemModel(), CTreeElemsItemModel::MarksRole);
        QCOMPARE(shown, dumpItems(*after.GetElemModel(), CTreeElemsItemModel::MarksRole));
        QVERIFY(shown.size() > content.elementi.size());
        QCOMPARE(model.GetSelectedNode(), model.GetTree().GetChild(CTreeElemsTree::kRoot, 0));
        if (change == QLatin1String("filter"))
            QCOMPARE(elementNumbers(model.GetTree()).size(), content.elementi.size() - 1);
        else if (change == QLatin1String("family") || change == QLatin1String("type"))
            QVERIFY(shown.join(u'\n').contains(QLatin1String("Rinominat")));
        QCOMPARE(prompt.Texts().size(), 2 * prompts.size());
    }

    // The file read ahead, as the dialog reads it while its windows are
    // built, loads as a read at load would: the file as it is when loaded
    // (written again or gone since the read began), and the same message.
    void readAheadAsReadAtLoad_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << QString();
        QTest::newRow("written again") << QStringLiteral("written");
        QTest::newRow("gone") << QStringLiteral("gone");
        QTest::newRow("loaded twice") << QStringLiteral("twice");
    }
    void readAheadAsReadAtLoad()
    {
        QFETCH(QString, change);
        DemoBanks banks;
        CAssignDataContent content;
        QVERIFY(CAssignDataFile::Load(DemoData::ElementiFile(banks.path(QString())), content));
        const ModelFile file(content);
        const bool twice = change == QLatin1String("twice");
        // What a model loads (once more with a read ahead of its second
        // load, which only a first load takes) and what it said.
        const auto load = [&](CAssignDataModel &model) {
            VPromptScript prompt;
            QStringList out{QString::number(model.LoadElemInfos())};
            if (twice) {
                model.ReadAhead();
                out << QString::number(model.LoadElemInfos());
            }
            const CAssignDataContent &read = model.GetContent();
            out << QString::number(read.materiali.infos.size()) << QString::number(read.fasi.infos.size());
            for (const CQrzElemInfo &elem : read.elementi)
                out << elem.elemKey + u'|' + elem.GetInfosString();
            return out + prompt.Texts();
        };
        CAssignDataModel ahead(banks.app.get(), file.path());
        ahead.ReadAhead();
        if (change == QLatin1String("written")) {
            content.elementi.removeLast();
            content.elementi[0].artInfos = {};
            DemoData::WriteAssignFile(file.path(), content);
        } else if (change == QLatin1String("gone")) {
            QVERIFY(QFile::remove(file.path()));
        }
        const QStringList shown = load(ahead);
        CAssignDataModel atLoad(banks.app.get(), file.path());
        QCOMPARE(shown, load(atLoad));
        QCOMPARE(ahead.GetContent().elementi.size(), change == QLatin1String("gone") ? 0 : content.elementi.size());
        // A read never taken goes with its model.
        CAssignDataModel(banks.app.get(), file.path()).ReadAhead();
    }

    // The file is rewritten or deleted only while its path names a regular
    // file of this user: not a link put in its place.
    void okAndCancelCheckThePath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeAll(path, "0\r\n0\r\n0\r\n"));
        QVERIFY(writeAll(other, "altro"));
        CAssignDataModel model(nullptr, path);
        VPromptScript prompt;
        QVERIFY(model.LoadElemInfos());
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(other, path));
        QString why;
        QVERIFY(!model.WriteResult(&why));
        QVERIFY2(why.contains(QStringLiteral("symbolic link")), qPrintable(why));
        model.DeleteExchangeFile();
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(readAll(other), QByteArray("altro"));

        QVERIFY(QFile::remove(path));
        QVERIFY(writeAll(path, "0\r\n"));
        QVERIFY(model.WriteResult(&why));
        QCOMPARE(readAll(path), QByteArray("0\r\n"));
        model.DeleteExchangeFile();
        QVERIFY(!QFile::exists(path));
        QVERIFY(!model.WriteResult(&why));
    }

    // Cancel asks only when an assignment differs from the file's: an edit
    // that copies a record's rows but leaves the same assignment, or touches
    // only what is shown, is no change.
    void hasChangesFollowsTheAssignments_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("changed");
        QTest::newRow("untouched") << 0 << false;
        QTest::newRow("record written back as read") << 1 << false;
        QTest::newRow("rows copied, same values") << 2 << false;
        QTest::newRow("shown text of a row") << 3 << false;
        QTest::newRow("length of a row") << 4 << true;
        QTest::newRow("row added") << 5 << true;
        QTest::newRow("inheritance turned off") << 6 << true;
        QTest::newRow("own rows gone: the type's count") << 7 << true;
        QTest::newRow("type's rows under own rows") << 8 << false;
        QTest::newRow("type's assignment") << 9 << true;
        QTest::newRow("element added") << 10 << true;
        QTest::newRow("edited and set back") << 11 << false;
        // The first change comes through the selection, the content not
        // asked for before.
        QTest::newRow("stored through the selection") << 12 << true;
        QTest::newRow("stored back unchanged") << 13 << false;
        QTest::newRow("archives found again") << 14 << false;
        // Showing a row with dimensions writes their product into its
        // formula; a row without dimensions has a formula of the user's.
        QTest::newRow("quantity of a row with dimensions computed") << 15 << false;
        QTest::newRow("formula of a row without dimensions") << 16 << true;
        QTest::newRow("other formula of a row with dimensions") << 17 << true;
    }
    void hasChangesFollowsTheAssignments()
    {
        QFETCH(int, edit);
        QFETCH(bool, changed);
        CAssignDataContent content;
        CQrzElemInfo e1 = elem(QStringLiteral("1"), {}, QStringLiteral("Muro"), {QStringLiteral("Muri")}, QStringLiteral("T1"));
        e1.artInfos = {art(0, 5, QStringLiteral("A.01"), QStringLiteral("2")), art(1, 7)};
        e1.capInfos = {cap(QStringLiteral("{C1}"))};
        CQrzElemInfo e2 = elem(QStringLiteral("2"), {}, QStringLiteral("Muro"), {QStringLiteral("Muri")}, QStringLiteral("T1"));
        if (edit >= 15) {
            // A row measured by the element's length and a height: its
            // quantity is 1,5 x 2.
            e2.params = {{}};
            e2.params[0].name = QStringLiteral("Lunghezza");
            e2.params[0].value = 1.5;
            e2.artInfos = {art(1, 8, {}, QStringLiteral("\"Lunghezza\""))};
            e2.artInfos[0].altezza = QStringLiteral("2");
            e2.artInfos[0].qtaFormat = QStringLiteral("#.##0,00");
        }
        CQrzElemInfo t1 = tipo(QStringLiteral("T1"), QStringLiteral("30 cm"));
        t1.artInfos = {art(0, 9, {}, QStringLiteral("3"))};
        content.elementi = {e1, e2};
        content.tipi.insert(QStringLiteral("T1"), t1);
        const ModelFile file(content);
        CAssignDataModel model(nullptr, file.path());
        VPromptScript prompt;
        QVERIFY(model.LoadElemInfos());
        QCOMPARE(std::as_const(model).GetContent().elementi.size(), 2);
        QVERIFY(!model.HasChanges());
        if (edit >= 12 && edit <= 14) {
            if (edit == 14) {
                model.RefreshArchivi();
            } else {
                model.FillElemTree();
                const CTreeElemsTree &tree = model.GetTree();
                int node = CTreeElemsTree::kNone;
                for (int n = 0; n < tree.GetNodeCount() && node == CTreeElemsTree::kNone; ++n) {
                    if (tree.GetKind(n) == 6 && tree.GetInfo(n).elemIndex == 0)
                        node = n;
                }
                QVERIFY(node != CTreeElemsTree::kNone);
                model.SetSelectedNode(node);
                CQrzElemInfo record = std::as_const(model).GetContent().elementi.at(0);
                if (edit == 12)
                    record.artInfos[0].lunghezza = QStringLiteral("2.5");
                model.SetSelectedElemInfo(record);
            }
            QCOMPARE(model.HasChanges(), changed);
            return;
        }

        CAssignDataContent &c = model.GetContent();
        CQrzElemInfo &first = c.elementi[0];
        switch (edit) {
        case 1: {
            const CQrzElemInfo copy = c.elementi.at(0);
            c.elementi[0] = copy;
            break;
        }
        case 2: first.artInfos[0].lunghezza = QStringLiteral("2"); break;
        case 3: first.artInfos[0].codice = QStringLiteral("B.02"); break;
        case 4: first.artInfos[0].lunghezza = QStringLiteral("2.5"); break;
        case 5: first.artInfos.append(art(0, 11)); break;
        case 6: first.inheritCap = 0; break;
        case 7: first.artInfos.clear(); break;
        case 8: first.typeArtInfos = {art(0, 12)}; break;
        case 9: c.tipi[QStringLiteral("T1")].artInfos[0].formula = QStringLiteral("L*2"); break;
        case 10: c.elementi.append(elem(QStringLiteral("3"), {}, QStringLiteral("Muro"), {}, QStringLiteral("T1"))); break;
        case 15: c.elementi[1].artInfos[0].formula = QStringLiteral("3,00"); break;
        case 16: first.artInfos[1].formula = QStringLiteral("3,00"); break;
        case 17: c.elementi[1].artInfos[0].formula = QStringLiteral("4,00"); break;
        case 11:
            first.capInfos = {cap(QStringLiteral("{C2}"))};
            QVERIFY(model.HasChanges());
            first.capInfos = {cap(QStringLiteral("{C1}"))};
            break;
        default: break;
        }
        QCOMPARE(model.HasChanges(), changed);
        QVERIFY(prompt.Texts().isEmpty());
    }

    // Selecting in the tree selects in the model: an element by its number,
    // a group by the numbers of its elements; the element commands go to
    // the model application for element nodes only.
    void selectionReachesTheModel()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/libLumoMessagingLog.so"),
                            CModuleLibraries::LibraryFile(dir.path(), CModuleLibraries::MessagingName())));
        const QString log = dir.filePath(QStringLiteral("requests.log"));
        qputenv("LUMO_MESSAGING_LOG", QFile::encodeName(log));
        CModuleLibraries modules;
        QCOMPARE(modules.Load(dir.path(), {CModuleLibraries::MessagingName()}), 1);
        {
            CAssignDataModel model(nullptr, QString());
            twoWalls(model);
            model.SetSelectedNode(nodeOf(model.GetTree(), QStringLiteral("Muri (2)")));
            model.SelectElemsInModel();
            const int e12 = nodeOf(model.GetTree(), QStringLiteral("ID: 12 - <Muro & co>"));
            model.SetSelectedNode(e12);
            model.SelectElemsInModel();
            model.RunElementCommand(4010, e12);
            model.RunElementCommand(4009, e12);
            model.RunElementCommand(4012, e12);
            model.RunElementCommand(4010, nodeOf(model.GetTree(), QStringLiteral("30 cm (2)")));
        }
        modules.UnloadAll();
        qunsetenv("LUMO_MESSAGING_LOG");
        QCOMPARE(readLog(log), (QStringList{QStringLiteral("SelectElements\t11|12|\t1"), QStringLiteral("SelectElement\t12\t1"),
                                            QStringLiteral("IsolateElement\t12\t1"),
                                            QStringLiteral("IsolateCategoryByElementId\t12\t1"),
                                            QStringLiteral("ResetHideIsolate\t1")}));
    }
};
VTEST_CLASS(tst_CAssignDataModel)
#include "tst_CAssignDataModel.moc"
