#include "vtest.h"
#include "ArchiviFixture.h"

#include "CArchivioNewSheet.h"
#include "COpenSaveArchivio.h"
#include "VArchiviBancheDatiModify.h"
#include "VArchiviDatabases.h"

#include "VConfigRegistry.h"
#include "VPromptScript.h"

#include <QStandardItemModel>
#include <QtTest>
#include <QTemporaryDir>

namespace {

// A data bank whose catalogue holds a folder with an archive; the module's
// tree shows both with their ids. The library's first reference database
// is not configured, so data bank 1 is the current database: this one.
struct Banca {
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    ArchiviDb f{{QStringLiteral("cap")}};
    long cartella, capitolato;
    QStandardItemModel tree;
    QStandardItem *cartellaItem, *capitolatoItem;
    Banca()
    {
        cartella = f.add(QStringLiteral("Capitolati"), 250);
        capitolato = f.add(QStringLiteral("Capitolato edile"), 4, cartella);
        cartellaItem = item(QStringLiteral("Capitolati"), cartella);
        capitolatoItem = item(QStringLiteral("Capitolato edile"), capitolato);
        cartellaItem->appendRow(capitolatoItem);
        tree.appendRow(cartellaItem);
        VConfigRegistry().DeleteEntry(QStringLiteral("Program"), QStringLiteral("BancaDati1"));
        VArchiviDatabases::Instance().SetCurrent(&f.db);
        COpenSaveArchivio::s_lCurrentFolder = 0;
    }
    ~Banca()
    {
        CArchivioNewSheet::SetRunner({});
        VArchiviDatabases::Instance().SetCurrent(nullptr);
    }
    static QStandardItem *item(const QString &text, long id)
    {
        auto *i = new QStandardItem(text);
        i->setData(qlonglong(id), VArchiviBancheDatiModify::IdRole);
        return i;
    }
    // The sheet as the user fills it: specifications, the model, the name.
    void sheetAnswers(const QString &name, const QString &model, long *folderSeen)
    {
        CArchivioNewSheet::SetRunner([name, model, folderSeen](CArchivioNewSheet &sheet) {
            *folderSeen = COpenSaveArchivio::s_lCurrentFolder;
            sheet.m_new.m_nCurrentType = 4;
            sheet.GoToSavePage();
            sheet.m_new.m_strModel = model;
            sheet.m_save.Init();
            return sheet.m_save.CheckName(name) ? 1 : 2;
        });
    }
};

} // namespace

// The library's service to the modules' trees of a data bank: new archives
// marked as the data bank's, archives into the recycle bin, and never a
// write into the job database or a read-only one.
class tst_VArchiviBancheDatiModify : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FakeArchivio::s_refuseImport = false; }

    void insertPos()
    {
        Banca b;
        VArchiviBancheDatiModify modify;
        QCOMPARE(modify.SetInsertPos(1, &b.tree, QModelIndex()), 0);
        QCOMPARE(modify.SetInsertPos(1, nullptr, b.cartellaItem->index()), 0);
        QCOMPARE(modify.SetInsertPos(1, &b.tree, b.cartellaItem->index()), 1);
    }

    // Under the tree's folder, through the sheet; the new row is a data-bank
    // archive; a failed model import leaves no row.
    void create()
    {
        Banca b;
        QTemporaryDir dir;
        const QString model = fakeModelFile(dir, QStringLiteral("m.cap"));
        VPromptScript prompt;
        VArchiviBancheDatiModify modify;
        modify.SetInsertPos(1, &b.tree, b.cartellaItem->index());
        long folderSeen = -1;
        b.sheetAnswers(QStringLiteral("Nuovo capitolato"), model, &folderSeen);
        QCOMPARE(modify.Create(), 1);
        QCOMPARE(folderSeen, b.cartella);
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND [IdParent]=? AND [BancaDati]=1 AND [Modello] IS NOT NULL"),
                           {QStringLiteral("Nuovo capitolato"), qlonglong(b.cartella)}),
                 1L);
        QVERIFY(!modify.GetDatabase()); // given back

        FakeArchivio::s_refuseImport = true;
        b.sheetAnswers(QStringLiteral("Da modello rotto"), model, &folderSeen);
        QCOMPARE(modify.Create(), 0);
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {QStringLiteral("Da modello rotto")}), 0L);

        CArchivioNewSheet::SetRunner([](CArchivioNewSheet &) { return 2; });
        const long rows = b.f.count(QStringLiteral("[Dedezov]"));
        QCOMPARE(modify.Create(), 0);
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]")), rows);
    }

    // The job database (0) is no data bank; a read-only one takes no writes.
    void refused()
    {
        Banca b;
        VPromptScript prompt;
        long folderSeen = -1;
        b.sheetAnswers(QStringLiteral("Mai"), QString(), &folderSeen);
        VArchiviBancheDatiModify modify;
        modify.SetInsertPos(0, &b.tree, b.cartellaItem->index());
        QCOMPARE(modify.Create(), 0);
        QCOMPARE(modify.Delete(), 0);
        QCOMPARE(folderSeen, -1L);
        ArchiviDb readOnly({}, VdbDatabase::flagReadOnly);
        VArchiviDatabases::Instance().SetCurrent(&readOnly.db);
        modify.SetInsertPos(1, &b.tree, b.cartellaItem->index());
        QCOMPARE(modify.Create(), 0);
        QCOMPARE(folderSeen, -1L);
        QVERIFY(prompt.Texts().isEmpty());
    }

    // Into the recycle bin after OK; Cancel and an id without row change
    // nothing.
    void deleteToRecycleBin()
    {
        Banca b;
        VArchiviBancheDatiModify modify;
        modify.SetInsertPos(1, &b.tree, b.capitolatoItem->index());
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDCANCEL);
            QCOMPARE(modify.Delete(), 0);
            QCOMPARE(prompt.Texts().size(), 1);
        }
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=? AND [Delete]<>0"), {qlonglong(b.capitolato)}), 0L);
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDOK);
            QCOMPARE(modify.Delete(), 1);
        }
        QCOMPARE(b.f.count(QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=? AND [Delete]<>0"), {qlonglong(b.capitolato)}), 1L);
        b.capitolatoItem->setData(99999, VArchiviBancheDatiModify::IdRole);
        {
            VPromptScript prompt;
            prompt.Answer(VPrompt::IDOK);
            QCOMPARE(modify.Delete(), 1);
        }
    }
};

VTEST_CLASS(tst_VArchiviBancheDatiModify)
#include "tst_VArchiviBancheDatiModify.moc"
