/*
 * Runs the category import against real SQLite files built anew for each test. init prepares an
 * outside catalogue, an ini file that maps its columns, and a job database holding one old
 * category; the tests then call Sync or SyncAttrib and compare the rows read back with plain SQL.
 * The fake keyring must be in place before SetConnect, because that call takes the password out of
 * the connection text and stores it there. VPromptScript gathers the messages shown while it
 * lives, so an empty list means the import had nothing to report.
 */
#include "vtest.h"
#include "VRegistry.h"

#include "JobDatabase.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardImportRegistry.h"
#include "VCategorieStandardTable.h"
#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VPromptScript.h"
#include "VSecretStore.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

// The keyring of a test: secrets in memory; it can be made to refuse.
class syncFakeSecretStore : public VSecretStore {
public:
    // Install hands back the store that was active until now; the destructor puts it back, so
    // nested stores must die in reverse order of their creation.
    syncFakeSecretStore() : m_previous(Install(this)) {}
    ~syncFakeSecretStore() override { Install(m_previous); }

    bool Read(const QString &key, QString &secret, QString *error) override
    {
        // Cleared before the lookup, so a missing key gives false with an empty error, while a
        // refused Write gives false with a text.
        if (error)
            error->clear();
        if (!secrets.contains(key))
            return false;
        secret = secrets.value(key);
        return true;
    }
    bool Write(const QString &key, const QString &secret, QString *error) override
    {
        // Checked before the insert, so a refused write leaves the earlier secrets untouched.
        if (refuse) {
            if (error)
                *error = QStringLiteral("keyring locked");
            return false;
        }
        secrets.insert(key, secret);
        return true;
    }
    bool Remove(const QString &key, QString *) override
    {
        secrets.remove(key);
        return true;
    }

    QMap<QString, QString> secrets;
    bool refuse = false;

private:
    VSecretStore *m_previous;
};

// Turns each row into one string with its fields joined by '|'. A NULL becomes an empty field:
// integer 12 with no text and no date reads "a1|CLS|12||".
QStringList syncQuery(VdbDatabase *db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db->Query(sql);
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        out << fields.join('|');
    }
    return out;
}

} // namespace

// Categories and their values from an outside database that Kelmo.ini names.
class tst_VCategorieStandardSync : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so files outlast a single test; init therefore removes the
    // catalogue and the ini file before writing them again.
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    // Borrowed from m_job and valid only while that object lives.
    VdbDatabase *m_db = nullptr;
    std::unique_ptr<syncFakeSecretStore> m_keyring;
    QString m_outside;

    QStringList categories()
    {
        return syncQuery(m_db, "SELECT Codice, ViewText FROM CategorieStandard WHERE Suddivisione=0 ORDER BY InsOrder");
    }
    QStringList values()
    {
        // The fields are category code, attribute code, then the integer, text and date values,
        // for archive 1 alone. A row with three empty fields at the end still means that a value
        // record exists.
        return syncQuery(m_db, "SELECT c.Codice, a.Codice, v.ValoreIntero, v.ValoreTesto, v.ValoreDate FROM "
                           "CategorieStandardAttributiValore v JOIN CategorieStandard c ON c.Id=v.IdCategoriaStandard "
                           "JOIN CategorieStandardAttributi a ON a.Id=v.IdCategorieStandardAttributo "
                           "WHERE v.IdArchivio=1 ORDER BY c.Codice, a.Codice");
    }
    // Adds an attribute to subdivision 0 and returns what Update gives. The types used here are 0
    // text, 1 integer, 3 date and 4 list; the items matter to a list.
    long attribute(const char *code, int type, const QList<VCategorieStandardAttributiTable::DataExtraListItem> &items = {})
    {
        VCategorieStandardAttributiTable a(m_db);
        a.Open(0);
        a.AddNew();
        a.m_Codice = QString::fromLatin1(code);
        a.m_TipoDato = static_cast<unsigned char>(type);
        VCategorieStandardAttributiTable::DataExtra extra;
        extra.items = items;
        // Must come before Update, which stores the new row together with its extra data.
        a.SetDataExtra(extra);
        return a.Update();
    }

private slots:
    void init()
    {
        m_keyring = std::make_unique<syncFakeSecretStore>();
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0)");

        m_outside = m_dir.FilePath("Catalogo.db");
        QFile::remove(m_outside);
        VdbDatabase outside;
        outside.Create(m_outside, VdbDatabase::flagNoCheck);
        outside.Execute("CREATE TABLE Catalogo (Cod TEXT, Descr TEXT, PESO INTEGER, Classe TEXT, Quando DATETEXT, "
                        "Colore TEXT, Numero INTEGER, Giorno DATETEXT)");
        // The rows cover a code that differs from the stored one in case only (A1), a quote inside
        // a code (B'2), an empty code that must be skipped, and a new code with several NULLs
        // (C3). Class 'z' matches no choice of the list.
        outside.Execute("INSERT INTO Catalogo VALUES ('A1', 'Muratura', 10, 'b', '2020-01-02 00:00:00', 'rosso', 5, "
                        "'2021-02-03 00:00:00'), ('B''2', 'Intonaco', 20, 'z', NULL, 'blu', 6, NULL), "
                        "('', 'senza codice', 0, NULL, NULL, NULL, NULL, NULL), ('C3', 'Tinta', 30, 'A', NULL, NULL, 7, NULL)");
        outside.Close();

        const QString ini = m_dir.FilePath("Kelmo.ini");
        QFile::remove(ini);
        // The path is shared by all registry objects, so it is set before the first one is made.
        VCategorieStandardImportRegistry::SetFileName(ini);
        {
            // The inner block ends the life of the QSettings object, which writes its keys to disk
            // before SetConnect works on the same file.
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup("Categorie Standard");
            s.setValue("Query", "SELECT Cod, Descr, PESO, Classe, Quando, Colore, Numero, Giorno FROM Catalogo");
            s.setValue("ColCodice", "Cod");
            s.setValue("ColDescrizione", "Descr");
            // Key is the outside column, value the attribute code. PESO and Colore have no key and
            // are matched by their own name, whatever its case.
            s.setValue("Classe", "CLS");
            s.setValue("Quando", "DATA");
            s.setValue("Numero", "DATA2");
            s.setValue("Giorno", "NOTA");
        }
        VCategorieStandardImportRegistry registry;
        QVERIFY(registry.SetConnect("Provider=SQLite;Data Source=" + m_outside + ";Password=segreta"));

        attribute("PESO", 1);
        // Each choice is id, code, text and number. The value stored for a category is the id, so
        // class 'b' becomes 12.
        attribute("CLS", 4, {{11, "A", "Alta", 1}, {12, "B", "Bassa", 2}});
        attribute("DATA", 3);
        attribute("COLORE", 0);
        attribute("DATA2", 3);
        attribute("NOTA", 0);
        VCategorieStandardTable t(m_db);
        t.Open(0);
        t.AddNew();
        // Lower case on purpose: the import must find it for A1, keep this spelling and replace
        // the old description.
        t.m_Codice = QStringLiteral("a1");
        t.m_ViewText = QStringLiteral("vecchia");
        const long a1 = t.Update();
        // Makes a1 the only category pertinent to archive 1, which the runs limited to pertinent
        // ones rely on.
        VCategorieStandardTable::AddPertinenza(m_db, 1, a1, 0, 1);
    }
    void cleanup()
    {
        m_db = nullptr;
        m_job.reset();
        // Reset here and not just replaced in init: assigning over a live store would build the
        // new one first, and the old one's destructor would then uninstall it.
        m_keyring.reset();
        VCategorieStandardImportRegistry::SetFileName(QString());
    }

    // The file is the user's, with the other settings, never beside the program.
    void theFileIsInTheUsersConfigFolder()
    {
        VCategorieStandardImportRegistry::SetFileName(QString());
        const QString path = VCategorieStandardImportRegistry::GetFileName();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(VRegistry::ConfigRoot()).absolutePath());
        QVERIFY(!path.startsWith(QCoreApplication::applicationDirPath()));
    }

    void thePasswordStaysInTheKeyring()
    {
        QFile file(m_dir.FilePath("Kelmo.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ini = file.readAll();
        // Proves that the connection was written, so the missing password below is not due to an
        // empty file.
        QVERIFY(ini.contains("Catalogo.db"));
        QVERIFY(!ini.contains("segreta"));
        QCOMPARE(m_keyring->secrets.size(), 1);
        QCOMPARE(m_keyring->secrets.first(), QStringLiteral("segreta"));
        VCategorieStandardImportRegistry registry;
        QVERIFY(registry.GetConnect().contains(QLatin1String("Password=segreta")));

        // A keyring that refuses: nothing is written, the old text stays.
        m_keyring->refuse = true;
        VPromptScript prompt;
        // The password is spelt Pwd here and must reach the keyring just as Password does, or the
        // refusal would not show.
        QVERIFY(!registry.SetConnect("Data Source=/altro.db;Pwd=nuova"));
        QCOMPARE(prompt.Texts(), QStringList{"keyring locked"});
        QVERIFY(registry.GetConnect().contains(QLatin1String("Catalogo.db")));
        QFile again(m_dir.FilePath("Kelmo.ini"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        const QByteArray after = again.readAll();
        QVERIFY(!after.contains("nuova") && !after.contains("altro.db"));
    }

    void sync_data()
    {
        QTest::addColumn<bool>("onlyPertinent");
        QTest::addColumn<bool>("withAttributes");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("values");
        const QStringList all{"a1|Muratura", "B'2|Intonaco", "C3|Tinta"};
        // The pertinent a1 gets values; a list value b finds the choice B;
        // a date column fills a text attribute but not a date one from an
        // integer column.
        const QStringList a1Values{"a1|CLS|12||", "a1|COLORE||rosso|", "a1|DATA|||2020-01-02 00:00:00",
                                   "a1|NOTA||2021-02-03 00:00:00|", "a1|PESO|10||"};
        QTest::newRow("all") << false << false << all << QStringList();
        // Limited to pertinent categories, the import updates a1 and adds neither B'2 nor C3.
        QTest::newRow("only pertinent") << true << false << QStringList{"a1|Muratura"} << QStringList();
        QTest::newRow("with attributes") << false << true << all << a1Values;
        QTest::newRow("pertinent with attributes") << true << true << QStringList{"a1|Muratura"} << a1Values;
    }
    void sync()
    {
        QFETCH(bool, onlyPertinent);
        QFETCH(bool, withAttributes);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, values);
        VPromptScript prompt;
        VCategorieStandardTable t(m_db);
        t.Open(0);
        t.Sync(1, onlyPertinent, withAttributes);
        QCOMPARE(prompt.Texts(), QStringList());
        // The fetched variables hide the methods of the same name, hence this->.
        QCOMPARE(this->categories(), categories);
        QCOMPARE(this->values(), values);
    }

    void attributesOfChosenCategories()
    {
        VCategorieStandardTable t(m_db);
        t.Open(0);
        // Creates B'2 and C3 without values, so that the rows checked below come from SyncAttrib
        // alone.
        t.Sync(1, false, false);
        const long b2 = t.GetId(t.FindCodice("B'2"));
        const long c3 = t.GetId(t.FindCodice("C3"));
        VPromptScript prompt;
        t.SyncAttrib(1, {b2, c3});
        QCOMPARE(prompt.Texts(), QStringList());
        // The chosen categories need not be pertinent. A NULL or an unknown class such as 'z'
        // still leaves a record with empty fields, while DATA2, fed by an integer column, gets
        // none.
        QCOMPARE(values(), (QStringList{"B'2|CLS|||", "B'2|COLORE||blu|", "B'2|DATA|||", "B'2|NOTA|||", "B'2|PESO|20||",
                                        "C3|CLS|11||", "C3|COLORE|||", "C3|DATA|||", "C3|NOTA|||", "C3|PESO|30||"}));
    }

    void missingSettings()
    {
        VCategorieStandardTable t(m_db);
        t.Open(0);
        {
            QSettings s(m_dir.FilePath("Kelmo.ini"), QSettings::IniFormat);
            s.remove("Categorie Standard/Query");
        }
        VPromptScript prompt;
        t.Sync(1, false, false);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviResource().LoadString(15349)});
        QCOMPARE(categories(), QStringList{"a1|vecchia"});
        // Without the settings file nothing at all happens.
        QFile::remove(m_dir.FilePath("Kelmo.ini"));
        t.Sync(1, false, false);
        // Still the one message from the run before: the second run added none.
        QCOMPARE(prompt.Texts().size(), 1);
    }

    void connectionThatDoesNotOpen()
    {
        VCategorieStandardImportRegistry registry;
        // The new text has no password, so the secret that init stored must go from the keyring as
        // well.
        QVERIFY(registry.SetConnect("Data Source=" + m_dir.FilePath("manca.db")));
        VCategorieStandardTable t(m_db);
        t.Open(0);
        VPromptScript prompt;
        t.Sync(1, false, false);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviResource().LoadString(15345)});
        QCOMPARE(m_keyring->secrets.size(), 0); // no password, nothing kept
    }
};

VTEST_CLASS(tst_VCategorieStandardSync)
#include "tst_VCategorieStandardSync.moc"
