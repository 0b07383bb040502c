#include "vtest.h"
#include "VTestItalianLocale.h"

#include "DemoBanks.h"

#include "CRicalcolaElementi.h"
#include "CServerOperations.h"
#include "VElenco.h"
#include "VdbDatabase.h"
#include "VdbConnectionString.h"
#include "VConfigRegistry.h"

#include "VPromptScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <limits>

#include <clocale>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray crlf(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestCRicalcolaElementi : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;

    QByteArray typeWithTen(const char *parti = "2") const
    {
        return "[1!A!1!\xA7" "1|" + QByteArray::number(qlonglong(m_banks->demo().IdArticoloDieci())) + "|0|" + parti + "| | | | |#.##0,00";
    }

    // An article row of quantity 1 for article "X" or "Y" of data bank 1
    // in a price table.
    static QByteArray artRow(const char *article, int table)
    {
        return "\xA7" "1|=" + QByteArray(article) + "=|" + QByteArray::number(table) + "|1| | | | |#.##0,00";
    }

    int run(const QByteArray &input, QByteArray &output)
    {
        const QString file = m_banks->path(QStringLiteral("ricalcolo.txt"));
        writeAll(file, input);
        const int result = CRicalcolaElementi(m_banks->app.get(), file).Run();
        output = readAll(file);
        return result;
    }

private slots:
    void initTestCase() { m_banks = std::make_unique<DemoBanks>(); }
    void cleanupTestCase() { m_banks.reset(); }

    void amounts_data()
    {
        QTest::addColumn<QByteArray>("elemText");
        QTest::addColumn<QByteArray>("typeKey");
        QTest::addColumn<QByteArray>("line3");
        QTest::addColumn<QByteArray>("line5");
        QTest::newRow("inherits the type") << QByteArray() << QByteArray("T1") << QByteArray("20.000000") << QByteArray("20.000000");
        QTest::newRow("refuses the type") << QByteArray("[1!A!0!") << QByteArray("T1") << QByteArray("0.000000") << QByteArray("0.000000");
        QTest::newRow("no type key") << QByteArray() << QByteArray() << QByteArray("0.000000") << QByteArray("0.000000");
        QTest::newRow("own and type") << QByteArray("[1!A!1!\xA7" "1|ID|0|3| | | | |#.##0,00") << QByteArray("T1")
                                      << QByteArray("20.000000") << QByteArray("50.000000");
        QTest::newRow("own only") << QByteArray("[1!A!0!\xA7" "1|ID|0| |2|1,5| | |#.##0,00") << QByteArray("T1")
                                  << QByteArray("0.000000") << QByteArray("30.000000");
        QTest::newRow("formula") << QByteArray("[1!A!0!\xA7" "1|ID|0| | | | |5*2|#.##0,00") << QByteArray("T1")
                                 << QByteArray("0.000000") << QByteArray("100.000000");
        QTest::newRow("unknown article") << QByteArray("[1!A!0!\xA7" "1|999999|0|2| | | | |#.##0,00") << QByteArray("T1")
                                         << QByteArray("0.000000") << QByteArray("0.000000");
        QTest::newRow("no such price table") << QByteArray("[1!A!0!\xA7" "1|ID|77|2| | | | |#.##0,00") << QByteArray("T1")
                                             << QByteArray("0.000000") << QByteArray("0.000000");
        // The type's rows written as the element's own by an element that
        // inherits: priced once.
        QTest::newRow("type rows as own") << QByteArray("[1!A!1!\xA7" "1|ID|0|2| | | | |#.##0,00") << QByteArray("T1")
                                          << QByteArray("20.000000") << QByteArray("20.000000");
        // The same quantity from other texts is another row: priced apart.
        QTest::newRow("type row, quantity in another place") << QByteArray("[1!A!1!\xA7" "1|ID|0| |2| | | |#.##0,00")
                                                             << QByteArray("T1") << QByteArray("20.000000")
                                                             << QByteArray("40.000000");
        QTest::newRow("type row, another quantity format") << QByteArray("[1!A!1!\xA7" "1|ID|0|2| | | | |#.##0,000")
                                                           << QByteArray("T1") << QByteArray("20.000000")
                                                           << QByteArray("40.000000");
    }
    void amounts()
    {
        QFETCH(QByteArray, elemText);
        QFETCH(QByteArray, typeKey);
        QFETCH(QByteArray, line3);
        QFETCH(QByteArray, line5);
        elemText.replace("ID", QByteArray::number(qlonglong(m_banks->demo().IdArticoloDieci())));
        for (bool italian : {false, true}) {
            std::unique_ptr<VTestItalianLocale> locale;
            if (italian)
                locale = std::make_unique<VTestItalianLocale>();
            QByteArray out;
            QCOMPARE(run(crlf({"1", typeKey, typeWithTen(), "E1", elemText}), out), 1);
            QCOMPARE(out, crlf({"1", typeKey, line3, "E1", line5, "0"}));
        }
    }

    // Records added one by one, as a caller that prices records of its own
    // adds them, get the amounts the file would get: their articles are
    // looked up with the price lists closed, as in a first call.
    void amountsOfRecordsAdded_data() { amounts_data(); }
    void amountsOfRecordsAdded()
    {
        QFETCH(QByteArray, elemText);
        QFETCH(QByteArray, typeKey);
        QFETCH(QByteArray, line3);
        QFETCH(QByteArray, line5);
        elemText.replace("ID", QByteArray::number(qlonglong(m_banks->demo().IdArticoloDieci())));
        m_banks->app->CloseOpenArchives();
        CRicalcolaElementi recalc(m_banks->app.get(), QString());
        recalc.AddElemento(QStringLiteral("E1"), QString::fromLatin1(elemText), QString::fromLatin1(typeKey),
                           QString::fromLatin1(typeWithTen()));
        recalc.OpenArchivi();
        CQrzElemInfo record = recalc.GetElementi().at(0);
        recalc.CalcolaImporti(record);
        const double typeShown = record.inheritArt && !record.typeKey.isEmpty() ? record.typeAmount : 0.0;
        const auto written = [](double value) {
            char text[CRicalcolaElementi::kImportoMax];
            return QByteArray(text, CRicalcolaElementi::ScriviImporto(value, text) - text);
        };
        QCOMPARE(written(typeShown), line3);
        QCOMPARE(written(record.ownAmount + typeShown), line5);
    }

    // Amounts are written with the digits of the standard conversion to
    // six decimals (those Qt writes), from any value: halves at the sixth
    // decimal (rounded to even), values too small to show, beyond the
    // integer shortcut, of either sign.
    void amountsWrittenAsTheStandardConversion_data()
    {
        QTest::addColumn<QList<double>>("values");
        QRandomGenerator random(57);
        QList<double> amounts;
        for (int i = 0; i < 100000; ++i)
            amounts << (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-3, 11));
        QList<double> cents;
        for (int i = -20000; i <= 20000; ++i)
            cents << i / 100.0 << i * 1.15 << i / 3.0;
        QList<double> halves;
        for (int shift = 1; shift <= 30; ++shift) {
            for (int k = 1; k < 2000; k += 2)
                halves << std::ldexp(k, -shift) << -std::ldexp(k, -shift);
        }
        QList<double> edges{5e-7, -5e-7, 4.9999999e-7, 1.5e-6, 1e-18, -1e-18, 1e-300, -1e-300,
                            std::numeric_limits<double>::denorm_min(), std::ldexp(1.0, 43) - 0.5, std::ldexp(1.0, 43),
                            std::ldexp(1.0, 44) + 0.25, 123456789012.345678, -9.87654321e15, 1e300,
                            std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
        for (int exp = -70; exp <= 70; ++exp)
            edges << std::ldexp(1.0, exp) * 0.7 << -std::ldexp(1.0, exp) * 1.3;
        QTest::newRow("amounts of every size") << amounts;
        QTest::newRow("cents and thirds") << cents;
        QTest::newRow("halves at the sixth decimal") << halves;
        QTest::newRow("edges") << edges;
    }
    void amountsWrittenAsTheStandardConversion()
    {
        QFETCH(QList<double>, values);
        QStringList wrong;
        char written[CRicalcolaElementi::kImportoMax];
        char standard[CRicalcolaElementi::kImportoMax];
        for (double v : std::as_const(values)) {
            const QByteArrayView got(written, CRicalcolaElementi::ScriviImporto(v, written) - written);
            const auto res = std::to_chars(standard, standard + sizeof standard, v, std::chars_format::fixed, 6);
            const QByteArrayView expected(standard, res.ptr - standard);
            if (got != expected && wrong.size() < 10)
                wrong << QString::number(v, 'g', 17) + QStringLiteral(": ") + QString::fromLatin1(got);
        }
        QCOMPARE(wrong, QStringList());
        // Qt writes no sign on a zero, and its own texts for non-numbers.
        for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
            const QByteArrayView got(written, CRicalcolaElementi::ScriviImporto(v, written) - written);
            QCOMPARE(got, QString::number(v == 0 ? 0.0 : v, 'f', 6).toLatin1());
        }
    }

    void filesWithoutRecords_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("end line") << QByteArray("0\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only a line end") << QByteArray("\r\n");
        QTest::newRow("record cut short") << QByteArray("1\r\nT\r\n\r\n");
    }
    void filesWithoutRecords()
    {
        QFETCH(QByteArray, input);
        QByteArray out;
        QCOMPARE(run(input, out), 1);
        QCOMPARE(out, QByteArray("0\r\n"));
    }

    // A file that does not start as an exchange file is none: result 0 and
    // the file as it was.
    void notAnExchangeFile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("text note") << QByteArray("Appunti del cantiere\r\n1\r\n");
        QTest::newRow("other first line") << QByteArray("2\r\nT\r\n\r\nE\r\n\r\n");
        QTest::newRow("blank line before text") << QByteArray("\r\nnota\r\n");
        QTest::newRow("marker with a blank") << QByteArray("1 \r\nT\r\n\r\nE\r\n\r\n");
    }
    void notAnExchangeFile()
    {
        QFETCH(QByteArray, input);
        QByteArray out;
        QCOMPARE(run(input, out), 0);
        QCOMPARE(out, input);
    }

    // The rewritten file keeps the mode of the one it replaces, also where
    // the superuser could read or run more than the mode grants.
    void rewriteKeepsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("private") << 0600;
        QTest::newRow("group reads") << 0640;
        QTest::newRow("others read") << 0644;
        QTest::newRow("group may run") << 0610;
        QTest::newRow("owner may only write") << 0200;
    }
    void rewriteKeepsTheMode()
    {
        QFETCH(int, mode);
        if (!(mode & 0400) && ::getuid() != 0)
            QSKIP("only the superuser reads a file its owner may not read");
        const QString file = m_banks->path(QStringLiteral("modo.txt"));
        QFile::remove(file);
        writeAll(file, crlf({"1", "T1", typeWithTen(), "E1", ""}));
        const QByteArray name = QFile::encodeName(file);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        QCOMPARE(CRicalcolaElementi(m_banks->app.get(), file).Run(), 1);
        struct stat info {};
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(readAll(file), crlf({"1", "T1", "20.000000", "E1", "20.000000", "0"}));
    }

    // Refusals leave the file as it was.
    void refusals()
    {
        const QByteArray input = crlf({"1", "T1", typeWithTen(), "E1", ""});
        const QString file = m_banks->path(QStringLiteral("rifiuto.txt"));
        writeAll(file, input);
        QCOMPARE(CRicalcolaElementi(nullptr, file).Run(), 0);
        QCOMPARE(CRicalcolaElementi(m_banks->app.get(), QString()).Run(), 0);
        CLumoServerApp closed(m_banks->path(QStringLiteral("Altro")));
        QCOMPARE(CRicalcolaElementi(&closed, file).Run(), 0);
        QCOMPARE(readAll(file), input);
    }

    // A call that fails says why and that the file stays as it was, never
    // where in the program (the log has that): a file that cannot be read,
    // a line the reader refuses, and a data bank copied over in place while
    // the server holds it open, whose statement stays out of the message.
    void failuresSayWhyNotWhere_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file that cannot be read") << "missing" << "No such file or directory";
        QTest::newRow("line too long") << "line" << "troppo lunga";
        QTest::newRow("bank copied over in place") << "bank" << "database disk image is malformed";
    }
    void failuresSayWhyNotWhere()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        DemoBanks banks;
        const QString file = banks.path(QStringLiteral("ricalcola.txt"));
        QFile::copy(DemoData::RicalcolaFile(banks.path({})), file);
        if (failure == QLatin1String("missing")) {
            QFile::remove(file);
        } else if (failure == QLatin1String("line")) {
            writeAll(file, crlf({"1", "T1", "", "E1", "", "1", "T2"}) + QByteArray(5 * 1024 * 1024, 'x') + "\r\n");
        } else {
            // The server holds the maker's bank open (a call before read
            // it); the user's bank is then copied over it by another program.
            VdbDatabase *maker = banks.app->GetBancaDatiDatabase(1);
            QVERIFY(maker && maker->Query(QStringLiteral("SELECT COUNT(*) FROM [Elenco]")).next());
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {DemoData::BankFile(banks.path({}), 2), DemoData::BankFile(banks.path({}), 1)}), 0);
        }
        const QByteArray before = readAll(file);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^error \\(CRicalcolaElementi\\.cpp:\\d+")));
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 0);
        QCOMPARE(readAll(file), before);
        QCOMPARE(script.Texts().size(), 1);
        const QString text = script.Texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("Il ricalcolo non è riuscito: il file %1 è rimasto com'era.\n").arg(QDir::toNativeSeparators(file))),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        for (const char *internal : {".cpp", "SELECT", "(CRicalcola"})
            QVERIFY2(!text.contains(QLatin1String(internal)), qPrintable(text));
    }

    // A line the reader refuses in the middle of the file: nothing is
    // rewritten, the add-in's data stay whole.
    void readErrorLeavesTheFile()
    {
        QByteArray input = crlf({"1", "T1", typeWithTen(), "E1", "", "1", "T2"});
        input += QByteArray(5 * 1024 * 1024, 'x'); // a line longer than the reader takes
        input += "\r\n\r\nE2\r\n\r\n0\r\n";
        const QString file = m_banks->path(QStringLiteral("guasto.txt"));
        writeAll(file, input);
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(m_banks->app.get(), file).Run(), 0);
        QCOMPARE(readAll(file), input);
        QCOMPARE(script.Texts().size(), 1);
    }

    // Every article of the demo file is found in its bank's price list; the
    // archives stay open for the next call, which opens nothing.
    void demoFileAndArchivesKeptOpen()
    {
        DemoBanks banks;
        DemoBanks::Counter queries{"[Elenco].[Id] IN ("};
        banks.count(1, queries);
        const int before = VElenco::GetOpenCount();
        CRicalcolaElementi first(banks.app.get(), DemoData::RicalcolaFile(banks.path({})));
        QCOMPARE(first.Run(), 1);
        QCOMPARE(queries.count, 1);
        QCOMPARE(VElenco::GetOpenCount() - before, 3);
        QCOMPARE(banks.app->GetOpenArchivi().size(), 3); // one price list per bank
        // Every element of the demo file has priced articles.
        const QList<QByteArray> priced = readAll(DemoData::RicalcolaFile(banks.path({}))).split('\n');
        for (qsizetype i = 4; i < priced.size(); i += 5)
            QVERIFY2(priced[i].trimmed().toDouble() > 0, priced[i - 1].constData());
        QCOMPARE(CRicalcolaElementi(banks.app.get(), DemoData::RicalcolaFile(banks.path({}))).Run(), 1);
        QCOMPARE(VElenco::GetOpenCount() - before, 3);
        banks.stopCounting(1);
        const QList<QByteArray> lines = readAll(DemoData::RicalcolaFile(banks.path({}))).split('\n');
        QCOMPARE(lines.size(), banks.demo().ElementiScritti() * 5 + 2);
    }

    // The file the recalculation writes, byte for byte, against the one
    // the recalculation wrote before it streamed: on the demo data, and on
    // a generated file of 10^4 elements (five batches) compared by digest.
    // The batches meet everywhere in the large file, and a second call
    // (archives open, prices known) writes the same. Price lists of the
    // earlier schema, without the indexes that answer look-ups on their
    // own, give the same.
    void sameBytesAsBefore_data()
    {
        QTest::addColumn<int>("articoli");
        QTest::addColumn<int>("elementi");
        QTest::addColumn<bool>("earlierSchema");
        QTest::addColumn<QByteArray>("sha256");
        const QByteArray demo("b7ddfc83c290c9414554e710edd2e6095936b49c092214d2fad701157c66eaf2");
        QTest::newRow("demo") << 0 << 0 << false << demo;
        QTest::newRow("demo, earlier schema") << 0 << 0 << true << demo;
        // 10^5 elements are bench_recalc's (it prints their digest).
        QTest::newRow("10000 elements")
                << 300 << 10000 << false << QByteArray("3aa4cf0abefd88c48a03363e7022e8ef4a2d5179bad45787b5c2bbe71fd42ee7");
    }
    void sameBytesAsBefore()
    {
        QFETCH(int, articoli);
        QFETCH(int, elementi);
        QFETCH(bool, earlierSchema);
        QFETCH(QByteArray, sha256);
        DemoBanks banks({articoli, elementi});
        for (quint8 bank = 0; earlierSchema && bank <= 2; ++bank) {
            VdbDatabase *db = banks.app->GetBancaDatiDatabase(bank);
            QVERIFY(db);
            db->Execute(QStringLiteral("DROP INDEX [Elenco_ArticoloArchivio]"));
            db->Execute(QStringLiteral("DROP INDEX [ElencoPrezzi_ArticoloPrezzo]"));
        }
        const QString file = DemoData::RicalcolaFile(banks.path({}));
        const QByteArray input = readAll(file);
        if (elementi == 0) {
            const QString expected = qEnvironmentVariable("LUMO_SOURCE_DIR")
                                     + QStringLiteral("/tests/linkserver/data/ricalcola-demo-risultato.txt");
            QVERIFY(QFile::exists(expected));
            QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 1);
            QCOMPARE(readAll(file), readAll(expected));
        }
        for (int call = 0; call < 2; ++call) {
            writeAll(file, input);
            QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 1);
            QCOMPARE(QCryptographicHash::hash(readAll(file), QCryptographicHash::Sha256).toHex(), sha256);
        }
    }

    // Prices are read only for the (price table, article) pairs the rows
    // name, a batch at a time: whatever the batches asked before, each
    // record gets the amounts it gets alone in a fresh call, with the
    // archives opened anew. Cases: one article under two price tables in one
    // text; a text repeated in both columns; an article without a price in
    // one table (its row there adds nothing); an article's other tables
    // asked for in later batches.
    void pricesOfTheRowsNamed_data()
    {
        QTest::addColumn<QList<QByteArrayList>>("records"); // type key, type text, element text
        // X: an article priced in every table; Y: one with no price in table 2.
        const QByteArray t = "[1!A!1!" + artRow("X", 0);
        const QByteArray a = "[1!A!0!" + artRow("X", 1) + artRow("X", 2);
        const QByteArray b = "[1!A!0!" + artRow("X", 3);
        const QByteArray c = "[1!A!0!" + artRow("Y", 2);
        const QByteArray d = "[1!A!1!" + artRow("Y", 1) + artRow("Y", 2) + artRow("X", 1);
        QTest::newRow("one article, two tables") << QList<QByteArrayList>{{"T1", t, a}};
        QTest::newRow("text repeated in both columns")
                << QList<QByteArrayList>{{"T1", t, a}, {"T1", t, a}, {"T2", a, t}, {"T1", t, {}}, {"T2", a, a}};
        QTest::newRow("article without a price in a table") << QList<QByteArrayList>{{"T1", t, c}, {"T1", t, d}, {"T3", c, c}};
        QList<QByteArrayList> batches;
        for (qsizetype i = 0; i < CRicalcolaElementi::kBatch; ++i)
            batches.append({"T1", t, a});
        batches.append({"T1", t, b});
        batches.append({"T2", c, d});
        for (qsizetype i = 0; i < CRicalcolaElementi::kBatch; ++i)
            batches.append({"T1", t, {}});
        batches.append({"T4", b, c});
        QTest::newRow("other tables in later batches") << batches;
    }
    void pricesOfTheRowsNamed()
    {
        QFETCH(QList<QByteArrayList>, records);
        DemoBanks banks;
        const long x = banks.demo().IdArticoloDieci();
        long y = 0;
        for (long id : banks.demo().Articoli(1)) {
            if (id != x) {
                y = id;
                break;
            }
        }
        VdbDatabase *bank = banks.app->GetBancaDatiDatabase(1);
        QVERIFY(bank && y);
        bank->Execute(QStringLiteral("DELETE FROM [ElencoPrezzi] WHERE [IdArticolo]=? AND [IdTipologia]=?"),
                      {qlonglong(y), 2});
        const auto ids = [&](QByteArray text) {
            return text.replace("=X=", QByteArray::number(qlonglong(x))).replace("=Y=", QByteArray::number(qlonglong(y)));
        };
        const QString file = banks.path(QStringLiteral("ricalcolo.txt"));
        const auto recalc = [&](const QByteArray &input) {
            writeAll(file, input);
            [&] { QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 1); }();
            return readAll(file);
        };
        // The two amounts of each kind of record, alone in a fresh call.
        QHash<QByteArray, QByteArray> alone;
        QByteArray input;
        QByteArray expected;
        int n = 0;
        for (const QByteArrayList &r : std::as_const(records)) {
            const QByteArray type = ids(r.at(1));
            const QByteArray own = ids(r.at(2));
            const QByteArray kind = r.at(0) + '\n' + type + '\n' + own;
            if (!alone.contains(kind)) {
                banks.app->CloseOpenArchives();
                QByteArray out = recalc(crlf({"1", r.at(0), type, "E", own}));
                QVERIFY(out.startsWith(crlf({"1", r.at(0)})) && out.endsWith("0\r\n"));
                alone.insert(kind, out);
            }
            const QByteArray elem = "E" + QByteArray::number(++n);
            input += crlf({"1", r.at(0), type, elem, own});
            QByteArray out = alone.value(kind);
            expected += out.chopped(3).replace("\r\nE\r\n", "\r\n" + elem + "\r\n");
        }
        expected += "0\r\n";
        banks.app->CloseOpenArchives();
        QCOMPARE(recalc(input + "0\r\n"), expected);
        // The archives open and their prices known, the same again.
        QCOMPARE(recalc(input + "0\r\n"), expected);
        // The row without a price adds nothing.
        const QByteArray missing = ids("[1!A!0!" + artRow("Y", 2));
        banks.app->CloseOpenArchives();
        QCOMPARE(recalc(crlf({"1", "T3", missing, "E", missing, "0"})), crlf({"1", "T3", "0.000000", "E", "0.000000", "0"}));
    }

    // Articles whose archive cannot be opened: the archive is tried once in
    // a call, not once per article (each try reads the whole catalogue),
    // and the articles add nothing.
    void failedArchiveTriedOncePerCall()
    {
        DemoBanks banks;
        VdbDatabase *bank = banks.app->GetBancaDatiDatabase(1);
        QVERIFY(bank);
        const auto fileWith = [&](int articles) {
            QByteArray input;
            QByteArray expected;
            for (int i = 0; i < articles; ++i) {
                bank->Execute(QStringLiteral("INSERT INTO [Elenco] ([IdArchivio],[Codice]) VALUES (?,?)"),
                              {999999, QStringLiteral("X%1").arg(i)});
                const QByteArray id = QByteArray::number(bank->GetLastInsertId());
                const QByteArray n = QByteArray::number(i);
                input += crlf({"1", "T" + n, "", "E" + n, "[1!A!0!\xA7" "1|" + id + "|0|2| | | | |#.##0,00"});
                expected += crlf({"1", "T" + n, "0.000000", "E" + n, "0.000000"});
            }
            const QString file = banks.path(QStringLiteral("mancante%1.txt").arg(articles));
            writeAll(file, input + crlf({"0"}));
            return std::make_pair(file, expected + crlf({"0"}));
        };
        const auto [one, oneExpected] = fileWith(1);
        const auto [three, threeExpected] = fileWith(3);
        DemoBanks::Counter catalogue{"FROM [Dedezov]"};
        banks.count(1, catalogue);
        QCOMPARE(CRicalcolaElementi(banks.app.get(), one).Run(), 1);
        const int forOne = catalogue.count;
        QVERIFY(forOne > 0);
        QCOMPARE(CRicalcolaElementi(banks.app.get(), three).Run(), 1);
        QCOMPARE(catalogue.count - forOne, forOne);
        banks.stopCounting(1);
        QCOMPARE(readAll(one), oneExpected);
        QCOMPARE(readAll(three), threeExpected);
    }

    // The articles of every batch are found, and their prices read, in one
    // look-up per data bank, not one per batch: batch after batch the
    // look-ups would read the same index pages again.
    void articlesOfEveryBatchLookedUpTogether()
    {
        const QList<long> articoli = m_banks->demo().Articoli(1);
        QVERIFY(articoli.size() >= 3);
        QByteArray input;
        for (int batch = 0; batch < 3; ++batch) {
            const QByteArray row = "[1!A!0!\xA7" "1|" + QByteArray::number(qlonglong(articoli.at(batch))) + "|0|1| | | | |#.##0,00";
            for (qsizetype i = 0; i < CRicalcolaElementi::kBatch; ++i)
                input += crlf({"1", "T", "", "E" + QByteArray::number(batch) + '-' + QByteArray::number(i), row});
        }
        input += crlf({"0"});
        m_banks->app->CloseOpenArchives();
        DemoBanks::Counter trova{"[IdArchivio] FROM [Elenco]"};
        DemoBanks::Counter prezzi{"FROM [ElencoPrezzi] WHERE"};
        m_banks->count(1, trova);
        QByteArray output;
        const int result = run(input, output);
        m_banks->stopCounting(1);
        QCOMPARE(result, 1);
        QCOMPARE(output.count("\r\n1\r\nT\r\n"), 3 * CRicalcolaElementi::kBatch - 1);
        QCOMPARE(trova.count, 1);
        m_banks->app->CloseOpenArchives();
        m_banks->count(1, prezzi);
        QCOMPARE(run(input, output), 1);
        m_banks->stopCounting(1);
        QCOMPARE(prezzi.count, 1);
    }

    // Rows handed over while the file is still read have their articles
    // looked up and their prices read then, a block at a time, those left
    // after the reading: the file written is the one of a call that looks
    // every article up after the reading, with the archives closed or open.
    // Rows name articles of the three banks, one that no bank holds and a
    // price table without prices. The file has 64 rows of bank 1, the last
    // one naming an article of its own: the rows not handed over (fewer than
    // a block) are looked up in a statement of their own, after the first
    // block's.
    void articlesLookedUpWhileReading_data()
    {
        QTest::addColumn<int>("righe"); // rows handed over together
        QTest::newRow("blocks of 3") << 3;
        QTest::newRow("blocks of 10") << 10;
        QTest::newRow("one block") << 40;
    }
    void articlesLookedUpWhileReading()
    {
        QFETCH(int, righe);
        DemoBanks banks({64, 1});
        const QList<long> articoli = banks.demo().Articoli(1);
        QVERIFY(articoli.size() >= 50 && !banks.demo().Articoli(0).isEmpty() && !banks.demo().Articoli(2).isEmpty());
        const auto row = [](int bank, long id, int table) {
            return "\xA7" + QByteArray::number(bank) + '|' + QByteArray::number(qlonglong(id)) + '|'
                   + QByteArray::number(table) + "|2| | | | |#.##0,00";
        };
        QByteArray input;
        for (int i = 0; i < 50; ++i) {
            const int other = i % 2 ? 0 : 2;
            const QList<long> &others = banks.demo().Articoli(other);
            QByteArray type = "[1!A!1!" + row(other, others.at(i % others.size()), 0);
            if (i % 7 == 3)
                type += row(1, 999999, 0) + row(1, articoli.at(i), 77);
            const QByteArray n = QByteArray::number(i);
            input += crlf({"1", "T" + n, type, "E" + n, "[1!A!1!" + row(1, articoli.at(i), i % 3)});
        }
        input += crlf({"0"});
        const QString file = banks.path(QStringLiteral("durante.txt"));
        const auto recalc = [&](qsizetype handed, int &statements) {
            DemoBanks::Counter trova{"[IdArchivio] FROM [Elenco]"};
            banks.count(1, trova);
            writeAll(file, input);
            const int result = CRicalcolaElementi(banks.app.get(), file, handed, 0).Run();
            banks.stopCounting(1);
            statements = trova.count;
            return result == 1 ? readAll(file) : QByteArray("<failed>");
        };
        int statements = 0;
        banks.app->CloseOpenArchives();
        const QByteArray expected = recalc(std::numeric_limits<qsizetype>::max(), statements);
        QCOMPARE(statements, 1);
        QVERIFY(expected.count("\r\n0.000000\r\n") < 50); // the articles are priced
        banks.app->CloseOpenArchives();
        QCOMPARE(recalc(righe, statements), expected);
        QVERIFY2(statements >= 2, QByteArray::number(statements).constData());
        QCOMPARE(recalc(righe, statements), expected);
        QVERIFY2(statements >= 2, QByteArray::number(statements).constData());
    }

    // More distinct texts than the memo keeps: the texts met are forgotten
    // stretch after stretch and met again, with the quantities worked out
    // before; each record gets its own amount, the first one again at the end.
    void textsBeyondTheMemo()
    {
        const QByteArray id = QByteArray::number(qlonglong(m_banks->demo().IdArticoloDieci()));
        const qsizetype count = 2 * CRicalcolaElementi::kTestiMemo + CRicalcolaElementi::kBatch;
        QByteArray input;
        QByteArray expected;
        for (qsizetype i = 1; i <= count + 1; ++i) {
            // Each text its own number of parts; the last record repeats the first.
            const qsizetype parts = i <= count ? i : 1;
            const QByteArray n = QByteArray::number(parts);
            const QByteArray elem = "E" + QByteArray::number(i);
            input += crlf({"1", "T", "", elem, "[1!A!0!\xA7" "1|" + id + "|0|" + n + "| | | | |#.##0,00"});
            expected += crlf({"1", "T", "0.000000", elem, QByteArray::number(10.0 * double(parts), 'f', 6)});
        }
        QByteArray output;
        QCOMPARE(run(input + crlf({"0"}), output), 1);
        QCOMPARE(output.size(), expected.size() + 3);
        QVERIFY(output == expected + crlf({"0"}));
    }

    // A data bank that cannot be read, its articles or its prices, after the
    // reading or while the file is read: the error is shown once, the call
    // answers 0 and the file stays as it was, rather than every amount
    // written as zero.
    void bankThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("table");
        // Rows handed over together: the file's three, all looked up while it is read.
        QTest::addColumn<qsizetype>("righe");
        QTest::newRow("articles") << QStringLiteral("Elenco") << CRicalcolaElementi::kRigheRicerca;
        QTest::newRow("prices") << QStringLiteral("ElencoPrezzi") << CRicalcolaElementi::kRigheRicerca;
        QTest::newRow("articles, while reading") << QStringLiteral("Elenco") << qsizetype(3);
        QTest::newRow("prices, while reading") << QStringLiteral("ElencoPrezzi") << qsizetype(3);
    }
    void bankThatCannotBeRead()
    {
        QFETCH(QString, table);
        QFETCH(qsizetype, righe);
        DemoBanks banks;
        const QList<long> articoli = banks.demo().Articoli(1);
        QVERIFY(articoli.size() >= 3);
        QByteArray input;
        for (int i = 0; i < 3 * CRicalcolaElementi::kBatch; ++i) {
            const QByteArray id = QByteArray::number(qlonglong(articoli.at(i % 3)));
            input += crlf({"1", "T", "", "E" + QByteArray::number(i), "[1!A!0!\xA7" "1|" + id + "|0|2| | | | |#.##0,00"});
        }
        input += crlf({"0"});
        VdbDatabase *bank = banks.app->GetBancaDatiDatabase(1);
        QVERIFY(bank);
        bank->Execute(QStringLiteral("ALTER TABLE [%1] RENAME TO [Altro]").arg(table));
        const QString file = banks.path(QStringLiteral("banca-guasta.txt"));
        writeAll(file, input);
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(banks.app.get(), file, righe, 0).Run(), 0);
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(readAll(file), input);
        QVERIFY(QDir(banks.path({})).entryList({QStringLiteral("banca-guasta.txt.*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // A data bank the rows name that cannot be opened at all: moved away,
    // overwritten with other bytes, not readable by its user. The call
    // answers 0, the file stays byte for byte as it was, and the log and the
    // message say once which bank, its file and why, rather than every
    // amount written as zero.
    void bankThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("moved away") << QStringLiteral("moved") << QStringLiteral("Database non trovato");
        QTest::newRow("random bytes") << QStringLiteral("damaged") << QStringLiteral("not a database");
        QTest::newRow("no permission") << QStringLiteral("mode 000") << QStringLiteral("unable to open");
    }
    void bankThatCannotBeOpened()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        if (how == QLatin1String("mode 000") && ::geteuid() == 0)
            QSKIP("root reads a file of any mode");
        DemoBanks banks;
        const QString bank = DemoData::BankFile(banks.path({}), 1);
        if (how == QLatin1String("moved")) {
            QVERIFY(QFile::rename(bank, bank + QStringLiteral(".altrove")));
        } else if (how == QLatin1String("damaged")) {
            QByteArray bytes(64 * 1024, Qt::Uninitialized);
            QRandomGenerator(91).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            writeAll(bank, bytes);
        } else {
            QVERIFY(QFile::setPermissions(bank, QFileDevice::Permissions()));
        }
        const QString file = banks.path(QStringLiteral("ricalcolo-copia.txt"));
        QVERIFY(QFile::copy(DemoData::RicalcolaFile(banks.path({})), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = readAll(file);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^error \\(CRicalcolaElementi\\.cpp:\\d+.*%1 Banca dati Varnel Corp \\(%2\\) non si può leggere: .*%3")
                                                                  .arg(QRegularExpression::escape(file), QRegularExpression::escape(bank), reason)));
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 0);
        QCOMPARE(readAll(file), before);
        QCOMPARE(script.Texts().size(), 1);
        const QString text = script.Texts().first();
        QVERIFY2(text.contains(QStringLiteral("Banca dati Varnel Corp (%1) non si può leggere: ").arg(bank)), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
    }

    // The data banks as every earlier program wrote them (schema 37), which
    // the user may only read: a connection text with Mode=1, or files of
    // mode 0444 read by an ordinary user, also in a folder he cannot write.
    // They price as the control, and stay as they were.
    void previousVersionBanksReadOnly_data()
    {
        QTest::addColumn<bool>("mode");
        QTest::addColumn<bool>("folder");
        QTest::newRow("Mode=1") << true << false;
        QTest::newRow("files of mode 0444") << false << false;
        QTest::newRow("files of mode 0444 in a folder the user cannot write") << false << true;
    }
    void previousVersionBanksReadOnly()
    {
        QFETCH(bool, mode);
        QFETCH(bool, folder);
        QByteArray control;
        {
            DemoBanks banks;
            const QString file = banks.path(QStringLiteral("ricalcolo-copia.txt"));
            QVERIFY(QFile::copy(DemoData::RicalcolaFile(banks.path({})), file));
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 1);
            control = readAll(file);
        }
        QVERIFY(control.contains("\r\n403.200000\r\n"));
        DemoBanks banks;
        QStringList files;
        for (int bank = 1; bank <= 2; ++bank) {
            const QString file = DemoData::BankFile(banks.path({}), bank);
            {
                VdbDatabase raw;
                raw.Open(file, VdbDatabase::flagNoCheck);
                raw.Execute(QStringLiteral("UPDATE VdbSchema SET Version=37 WHERE Name='Dedezov'"));
            }
            files << file;
            if (mode) {
                VdbConnectionString cs(file);
                cs.SetProviderMSJet();
                cs.SetMode(1);
                VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati%1").arg(bank), cs.GetText());
            } else {
                QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            }
        }
        QList<QByteArray> before;
        for (const QString &file : std::as_const(files))
            before << readAll(file);
        const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        if (folder)
            QVERIFY(QFile::setPermissions(banks.path({}), readOnlyFolder));
        const auto writable = qScopeGuard([&] { QFile::setPermissions(banks.path({}), readOnlyFolder | QFile::WriteOwner); });
        QTemporaryDir work;
        if (!mode && ::geteuid() == 0) {
            // Root may write any file: an ordinary user opens them, as the
            // banks open, in a child. The pricing itself is the Mode=1 row's.
            // His own folder, where the engine keeps its index file beside
            // the bank; or root's, which he cannot write.
            if (!folder) {
                QVERIFY(QFile::setPermissions(banks.path({}), readOnlyFolder | QFile::WriteOwner));
                QCOMPARE(::chown(QFile::encodeName(banks.path({})).constData(), 65534, 65534), 0);
            }
            std::fflush(stdout);
            const pid_t child = ::fork();
            if (child == 0) {
                bool read = false;
                if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
                    try {
                        VdbDatabase bank;
                        bank.Open(files.first());
                        long articles = 0;
                        bank.Lookup(articles, "count(*)", "Elenco");
                        read = bank.IsReadOnly() && articles > 0 && bank.GetSchemaVersion(QStringLiteral("Dedezov")) == 37;
                    } catch (...) {
                    }
                }
                ::_exit(read ? 0 : 1);
            }
            int status = 0;
            QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child);
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the ordinary user could not read the bank of schema 37");
        } else {
            const QString file = work.filePath(QStringLiteral("ricalcolo-copia.txt"));
            QVERIFY(QFile::copy(DemoData::RicalcolaFile(banks.path({})), file));
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            VPromptScript script;
            QCOMPARE(CRicalcolaElementi(banks.app.get(), file).Run(), 1);
            QCOMPARE(script.Texts(), QStringList());
            QCOMPARE(readAll(file), control);
        }
        for (qsizetype i = 0; i < files.size(); ++i)
            QVERIFY(readAll(files.at(i)) == before.at(i));
    }

    // A read error after several batches were written: the file stays whole.
    void readErrorAfterBatchesLeavesTheFile()
    {
        QByteArray input;
        for (int i = 0; i < CRicalcolaElementi::kBatch * 2 + 10; ++i)
            input += crlf({"1", "T1", typeWithTen(), "E" + QByteArray::number(i), ""});
        input += crlf({"1", "T2"});
        input += QByteArray(5 * 1024 * 1024, 'x');
        input += "\r\n\r\nE2\r\n\r\n0\r\n";
        const QString file = m_banks->path(QStringLiteral("guasto-lungo.txt"));
        writeAll(file, input);
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(m_banks->app.get(), file).Run(), 0);
        QCOMPARE(readAll(file), input);
        QCOMPARE(script.Texts().size(), 1);
        QVERIFY(QDir(m_banks->path({})).entryList({QStringLiteral("guasto-lungo.txt.*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void automationMethodAnswersTheResult()
    {
        const QString file = m_banks->path(QStringLiteral("automazione.txt"));
        writeAll(file, crlf({"1", "T1", typeWithTen(), "E1", ""}));
        QCOMPARE(CServerOperations::Program().recalculate(*m_banks->app, file), 1);
        QCOMPARE(readAll(file), crlf({"1", "T1", "20.000000", "E1", "20.000000", "0"}));
    }
};

VTEST_CLASS(TestCRicalcolaElementi)
#include "tst_CRicalcolaElementi.moc"
