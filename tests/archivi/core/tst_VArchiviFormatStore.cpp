/*
 * Runs Load, Save and Copy of VArchiviFormat against a real table in a temporary SQLite file. The
 * tests put rows in and read them back with plain SQL, so what is stored is judged apart from the
 * class under test. Two things steer the results: the set of supported types, which limits what is
 * read and written, and the modified flag, without which Save does nothing. Database errors arrive
 * as prompts, which a VPromptScript created beforehand collects.
 */
#include "vtest.h"
#include "VArchiviFormat.h"
#include "VdbDatabase.h"
#include "VExist.h"
#include "VPromptScript.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A database with the table the archive schema defines for the patterns.
struct FormatDb {
    // Declared before db, so db is destroyed first and the folder is removed after it.
    QTemporaryDir dir;
    VdbDatabase db;
    explicit FormatDb(const QString &name = QStringLiteral("formati.db"))
    {
        db.Create(dir.filePath(name));
        // No key or unique index: a pattern inserted twice instead of updated would raise the
        // count from rows().
        db.Execute(QStringLiteral("CREATE TABLE [ArchiviFormati] ([IdArchivio] INTEGER, [Tipo] INTEGER, [Formato] TEXT)"));
    }
    int rows(long id)
    {
        long n = 0;
        db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[ArchiviFormati]"), QStringLiteral("[IdArchivio]=?"),
                  {qlonglong(id)});
        return int(n);
    }
    QString stored(long id, int type)
    {
        QString text;
        db.Lookup(text, QStringLiteral("[Formato]"), QStringLiteral("[ArchiviFormati]"),
                  QStringLiteral("[IdArchivio]=? AND [Tipo]=?"), {qlonglong(id), type});
        return text;
    }
    void insert(long id, int type, const QString &pattern)
    {
        db.Execute(QStringLiteral("INSERT INTO [ArchiviFormati] ([IdArchivio],[Tipo],[Formato]) VALUES (?,?,?)"),
                   {qlonglong(id), type, pattern});
    }
};

const VArchiviFormat::Supported supported{0, 1, 5, 14};

} // namespace

class tst_VArchiviFormatStore : public QObject {
    Q_OBJECT
private slots:
    void loadWithoutRowsKeepsDefaults()
    {
        FormatDb f;
        VArchiviFormat format;
        // A pattern other than the default, so that Load can be seen to reset it; the same goes
        // for the call without a database below.
        format.Set(0, QStringLiteral("0"));
        format.Load(&f.db, 7, supported);
        QCOMPARE(format.Get(0), VArchiviFormat::DefaultFormat(0));
        QCOMPARE(format.IsModified(), 0);
        format.Set(0, QStringLiteral("0"));
        format.Load(nullptr, 7, supported);
        QCOMPARE(format.Get(0), VArchiviFormat::DefaultFormat(0));
    }

    void loadTakesSupportedRowsOfTheArchive()
    {
        FormatDb f;
        f.insert(7, 0, QStringLiteral("0,000"));
        f.insert(7, 2, QStringLiteral("0,0"));  // not supported: ignored
        f.insert(8, 1, QStringLiteral("0,0"));  // another archive
        VArchiviFormat format;
        format.Load(&f.db, 7, supported);
        QCOMPARE(format.Get(0), QStringLiteral("0,000"));
        QCOMPARE(format.GetNumberInfo(0).positive.digits, 3L);
        QCOMPARE(format.Get(2), VArchiviFormat::DefaultFormat(2));
        QCOMPARE(format.Get(1), VArchiviFormat::DefaultFormat(1));
        QCOMPARE(format.IsModified(), 0);

        VArchiviFormat none;
        none.Load(&f.db, 0, supported); // id 0 only resets the defaults
        QCOMPARE(none.Get(0), VArchiviFormat::DefaultFormat(0));
    }

    void saveUnchangedWritesNothing()
    {
        FormatDb f;
        f.insert(7, 0, QStringLiteral("0,000"));
        VArchiviFormat format;
        format.Load(&f.db, 7, supported);
        // A row changed behind the object's back shows whether Save wrote.
        f.db.Execute(QStringLiteral("UPDATE [ArchiviFormati] SET [Formato]='x'"));
        // With the flag at 0 Save returns without writing. Had it written, 0,000 would be back in
        // place of x.
        format.Save(&f.db, 7, supported);
        QCOMPARE(f.rows(7), 1);
        QCOMPARE(f.stored(7, 0), QStringLiteral("x"));
    }

    void saveAfterInitWritesEverySupportedType()
    {
        FormatDb f;
        f.insert(7, 3, QStringLiteral("0")); // stored but no longer supported
        VArchiviFormat format;
        // Init raises the modified flag, which Set does not; without it this Save would write
        // nothing.
        format.Init();
        format.Set(5, QStringLiteral("* 0,000"));
        format.Save(&f.db, 7, supported);
        QCOMPARE(format.IsModified(), 0);
        // One row for each of the four supported types. The stale row of type 3 has to go, or
        // there would be five.
        QCOMPARE(f.rows(7), int(supported.size()));
        QCOMPARE(f.stored(7, 5), QStringLiteral("* 0,000"));
        QCOMPARE(f.stored(7, 14), QStringLiteral("gg/MM/aaaa"));
        QVERIFY(f.stored(7, 3).isEmpty());

        // An edited pattern updates its row in place.
        format.Set(0, QStringLiteral("0,0"));
        // Needed because the first Save cleared the flag and Set leaves it alone.
        format.SetModified(1);
        format.Save(&f.db, 7, supported);
        QCOMPARE(f.rows(7), int(supported.size()));
        QCOMPARE(f.stored(7, 0), QStringLiteral("0,0"));

        VArchiviFormat loaded;
        loaded.Load(&f.db, 7, supported);
        QCOMPARE(loaded.Get(5), QStringLiteral("* 0,000"));
        QCOMPARE(loaded.Get(0), QStringLiteral("0,0"));
    }

    void failedTypeDoesNotStopTheOthers()
    {
        FormatDb f;
        // Refuses the insert of type 5 alone; ABORT undoes that statement and keeps the rows
        // written before it.
        f.db.Execute(QStringLiteral("CREATE TRIGGER [NoFive] BEFORE INSERT ON [ArchiviFormati] "
                                    "WHEN NEW.[Tipo]=5 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        VArchiviFormat format;
        format.Init();
        VPromptScript prompt;
        format.Save(&f.db, 7, supported);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().at(0).contains(QStringLiteral("refused")));
        QCOMPARE(f.rows(7), int(supported.size()) - 1);
        // The flag drops although type 5 was not stored, unlike in saveWithoutTableStaysModified,
        // where nothing could be written. A further Save writes only after something marks the
        // object again.
        QCOMPARE(format.IsModified(), 0);
    }

    void saveWithoutTableStaysModified()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("empty.db")));
        VArchiviFormat format;
        format.Init();
        VPromptScript prompt;
        // The missing table is reported once, not once per type: one prompt, and the flag stays up
        // so that a later Save can still write.
        format.Save(&db, 7, supported);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(format.IsModified(), 1);
        QCOMPARE(prompt.Types().at(0) & VPrompt::MB_ICONMASK, unsigned(VPrompt::MB_ICONSTOP));
    }

    // A row that cannot be read is reported; the rows before it stay applied.
    void loadErrorIsReportedAndKeepsEarlierRows()
    {
        FormatDb f;
        f.insert(7, 0, QStringLiteral("0,000"));
        f.insert(7, 40, QStringLiteral("0")); // a type no object has
        f.insert(7, 1, QStringLiteral("€ 0,0"));
        VArchiviFormat::Supported odd = supported;
        // Without this the row would be skipped as unsupported, as type 2 is above, and the error
        // would never arise.
        odd.insert(40);
        VArchiviFormat format;
        VPromptScript prompt;
        format.Load(&f.db, 7, odd);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(format.Get(0), QStringLiteral("0,000"));
        QCOMPARE(format.IsModified(), 0);

        // Without the table: reported, defaults kept.
        QTemporaryDir dir;
        VdbDatabase empty;
        empty.Create(dir.filePath(QStringLiteral("empty.db")));
        // format still holds 0,000 from the first load, so finding the default shows that the
        // reset comes before the read that fails.
        format.Load(&empty, 7, supported);
        QCOMPARE(prompt.Texts().size(), 2);
        QCOMPARE(format.Get(0), VArchiviFormat::DefaultFormat(0));
    }

    // The set archive types fill works as the plain one does.
    void typesFromAnArchiveTypeSet()
    {
        FormatDb f;
        VExist types(97);
        for (long type : supported)
            types.Add(type);
        VArchiviFormat format;
        format.Init();
        format.Set(1, QStringLiteral("€ 0,0"));
        format.Save(&f.db, 7, types);
        QCOMPARE(f.rows(7), int(supported.size()));
        VArchiviFormat loaded;
        loaded.Load(&f.db, 7, types);
        QCOMPARE(loaded.Get(1), QStringLiteral("€ 0,0"));
        // Target first, then source. Within one database, archive 8 gets the patterns of archive
        // 7.
        VArchiviFormat::Copy(&f.db, 8, &f.db, 7, types);
        QCOMPARE(f.stored(8, 1), QStringLiteral("€ 0,0"));
        QCOMPARE(VArchiviFormat::ToSupported(types), supported);
    }

    void copyBetweenDatabases()
    {
        FormatDb source;
        FormatDb target(QStringLiteral("target.db"));
        source.insert(3, 1, QStringLiteral("€ 0,000"));
        VArchiviFormat::Copy(&target.db, 9, &source.db, 3, supported);
        // Only type 1 has a row in the source; the other supported types arrive with their
        // defaults written out, so the target holds four rows.
        QCOMPARE(target.rows(9), int(supported.size()));
        QCOMPARE(target.stored(9, 1), QStringLiteral("€ 0,000"));
        QCOMPARE(target.stored(9, 0), VArchiviFormat::DefaultFormat(0));
    }
};
VTEST_CLASS(tst_VArchiviFormatStore)
#include "tst_VArchiviFormatStore.moc"
