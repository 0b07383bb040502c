/*
 * Builds small exchange files and quick-set files as bytes in memory, runs them through
 * CImportExportQS in both directions and compares what comes out byte for byte. Each test writes
 * its input to a scratch folder, calls LoadInfos and, where saving is under test, Save or OnSave
 * after it. The last constructor argument picks the direction: 1 reads the exchange file, 0 reads
 * the file given to SetQuickSetPath, which therefore has to be called before LoadInfos. A Prompt
 * object collects the messages shown meanwhile, so a test can also count them.
 */
#include "vtest.h"

#include "GenerationFixture.h"

#include "CImportExportQS.h"

#include <QtTest>

using namespace fixture;

namespace {

// A single byte, as in Latin-1; UTF-8 would need two. It is also kept apart from the text after
// it, because a hex escape swallows the hex digits that follow: "\xA71" would not be this byte and
// a "1". The constants below use it, so it has to stay defined before them.
const QByteArray kS = QByteArray("\xA7", 1); // the item mark in the files
const QByteArray kA = "[1!A!1!" + kS + "1|5|0|2| | | | |#.##0,00";
const QByteArray kC = "[1!C!0!" + kS + "1|{6F3A1C2E-0B1D-4E5F-8A9B-0C1D2E3F4A5B}";
const QByteArray kSic = "[1!S!1!" + kS + "2|{7A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}";
const QByteArray kM = "[1!M!1!" + kS + "1|{8B2C3D4E-5F60-4172-8394-A5B6C7D8E9F0}";

// One level (id 311) and one phase (id 1), each entry opened by "1" and each list closed by "0".
// The sample element refers to both ids.
QByteArray levelsAndPhases()
{
    return crlf({"1", "311", "Livello 0", "0.000000", "3.000000", "0", "1", "1", "Esistente", "0"});
}

// Lines 2-10 of a type record: the sample element.
QByteArray sample(const QByteArray &number, const QByteArray &value)
{
    // Two lists sit inside: the category entry and the parameters, each entry opened by "1" and
    // each list closed by "0". `value` is the text of the last parameter, the one point where the
    // two record formats differ within these lines.
    return crlf({number, "100200", "Muro: Generico", "Muro di base", "1", "-2000011", "Muri", "0", "311", "1", "", "1", "Area", "12.500000",
                 "1", "Vuoto", value, "0"});
}

// An export-input record: the sample element, its own assignments (any),
// the type and its four texts.
QByteArray inputRecord(const QByteArray &typeKey, const QByteArray &typeName, const QList<QByteArray> &texts)
{
    // The leading "1" announces a record; a "0" in its place ends the file, and the callers add
    // that. The kA here belongs to the element itself, not to its type, and must not turn up in
    // the quick set. `texts` needs four entries.
    return "1\r\n" + sample("7", "") + crlf({kA, "", "", "", typeKey, "3", typeName, "Muro di base"}) + crlf({texts[0], texts[1], texts[2], texts[3]});
}

// The same record as the export writes it: the empty parameter value has become "0.000000" and the
// element's own assignments are four blank lines, while the type and its texts are carried over.
QByteArray qsRecord(const QByteArray &typeKey, const QByteArray &typeName, const QList<QByteArray> &texts)
{
    return "1\r\n" + sample("7", "0.000000") + crlf({"", "", "", "", typeKey, "3", typeName, "Muro di base"}) + crlf({texts[0], texts[1], texts[2], texts[3]});
}

// One row per element index, all with the same four switches. The switches follow the order of the
// texts, so {false, false, true, false} keeps only the third, kSic. `kinds` needs four entries.
QList<CImportExportQS::Riga> rows(const QList<int> &elements, const QList<bool> &kinds)
{
    QList<CImportExportQS::Riga> out;
    for (int e : elements) {
        CImportExportQS::Riga r;
        r.elemento = e;
        for (int k = 0; k < 4; ++k)
            r.kinds[k] = kinds[k];
        out << r;
    }
    return out;
}

} // namespace

class tst_CImportExportQS : public QObject {
    Q_OBJECT

private slots:
    // Export input -> quick-set file -> import result, byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<bool>>("kinds");
        QTest::addColumn<QByteArray>("quickSet");
        QTest::addColumn<QByteArray>("result");
        const QList<QByteArray> all{kA, kC, kSic, kM};
        const QList<bool> every{true, true, true, true};
        const QByteArray header = crlf({"Lumolink QuickSet File", "100"}) + levelsAndPhases();

        // The import result is shorter than a record: "3" comes before the type key here, and the
        // four texts are joined on one line instead of taking a line each.
        QTest::newRow("one type, every kind")
            << levelsAndPhases() + inputRecord("T1", "Generico", all) + "0\r\n" << QList<int>{0} << every
            << header + qsRecord("T1", "Generico", all) + "0\r\n"
            << crlf({"1", "3", "T1", "Generico", "Muro di base", kA + kC + kSic + kM, "0"});
        // A kind left out still takes its line in the quick set, as a blank one, so the record
        // keeps its length.
        QTest::newRow("safety only")
            << levelsAndPhases() + inputRecord("T1", "Generico", all) + "0\r\n" << QList<int>{0} << QList<bool>{false, false, true, false}
            << header + qsRecord("T1", "Generico", {"", "", kSic, ""}) + "0\r\n"
            << crlf({"1", "3", "T1", "Generico", "Muro di base", kSic, "0"});
        // The chosen element is written even though its only selected text is empty, and the
        // import then gives the type a blank assignment line.
        QTest::newRow("safety only, nothing to carry")
            << levelsAndPhases() + inputRecord("T1", "Generico", {kA, kC, "", kM}) + "0\r\n" << QList<int>{0}
            << QList<bool>{false, false, true, false} << header + qsRecord("T1", "Generico", {"", "", "", ""}) + "0\r\n"
            << crlf({"1", "3", "T1", "Generico", "Muro di base", "", "0"});
        // Still a quick set, which carries nothing.
        QTest::newRow("no row chosen") << levelsAndPhases() + inputRecord("T1", "Generico", all) + "0\r\n" << QList<int>{} << every
                                       << header + "0\r\n" << QByteArray("0\r\n");
        // Types are looked up by key, so "Secondo" with kA alone replaces "Primo" with its four
        // texts. Both elements remain, hence two equal records, and the import repeats the type
        // once for each row.
        QTest::newRow("a type key twice: the later record's type")
            << levelsAndPhases() + inputRecord("T1", "Primo", all) + inputRecord("T1", "Secondo", {kA, "", "", ""}) + "0\r\n"
            << QList<int>{0, 1} << every
            << header + qsRecord("T1", "Secondo", {kA, "", "", ""}) + qsRecord("T1", "Secondo", {kA, "", "", ""}) + "0\r\n"
            << crlf({"1", "3", "T1", "Secondo", "Muro di base", kA, "1", "3", "T1", "Secondo", "Muro di base", kA, "0"});
    }
    void roundTrip()
    {
        QFETCH(QByteArray, input);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<bool>, kinds);
        QFETCH(QByteArray, quickSet);
        QFETCH(QByteArray, result);
        QTemporaryDir dir;
        const QString exchange = dir.filePath(QStringLiteral("export.txt"));
        const QString lqs = dir.filePath(QStringLiteral("set.lqs"));
        QVERIFY(writeAll(exchange, input));
        Prompt prompt;
        // A null application means no data banks: the items pass through as text.
        CImportExportQS out(nullptr, exchange, 1);
        QCOMPARE(out.LoadInfos(), 1);
        QCOMPARE(out.Save(lqs, rows(chosen, kinds)), 1);
        QCOMPARE(out.GetResult(), 1);
        QCOMPARE(readAll(lqs), quickSet);
        QCOMPARE(readAll(exchange), input); // the export never changes it

        const QString target = dir.filePath(QStringLiteral("import.txt"));
        // Old content in the target shows that the import replaces the file instead of adding to
        // it.
        QVERIFY(writeAll(target, "add-in data\r\n"));
        CImportExportQS in(nullptr, target, 0);
        in.SetQuickSetPath(lqs);
        QCOMPARE(in.LoadInfos(), 1);
        QCOMPARE(in.GetElementi().size(), chosen.size());
        // The quick set holds only the chosen elements, numbered again from 0, so the import rows
        // cannot reuse the indexes in `chosen`.
        QList<int> all;
        for (int i = 0; i < in.GetElementi().size(); ++i)
            all << i;
        // Reading the quick set must not redirect the output: OnSave takes no path and writes to
        // this target.
        QCOMPARE(in.GetTargetPath(), target);
        QCOMPARE(in.OnSave(rows(all, kinds)), 1);
        QCOMPARE(readAll(target), result);
        QVERIFY(prompt.texts.isEmpty());
    }

    // Header and version of a quick-set file: another kind of file is
    // refused with a message, and nothing of it is kept.
    void header_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("100") << QByteArray("Lumolink QuickSet File") << QByteArray("100") << true;
        // With the next row, shows that the version is compared as a number: " 100" and "0100"
        // both count as 100. The header line, by contrast, must match exactly, case included.
        QTest::newRow("leading blank") << QByteArray("Lumolink QuickSet File") << QByteArray(" 100") << true;
        QTest::newRow("leading zero") << QByteArray("Lumolink QuickSet File") << QByteArray("0100") << true;
        QTest::newRow("99") << QByteArray("Lumolink QuickSet File") << QByteArray("99") << false;
        QTest::newRow("101") << QByteArray("Lumolink QuickSet File") << QByteArray("101") << false;
        QTest::newRow("header in other case") << QByteArray("Lumolink Quickset File") << QByteArray("100") << false;
    }
    void header()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, version);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString lqs = dir.filePath(QStringLiteral("set.lqs"));
        // Everything after the first two lines is valid, so only the header or the version can
        // cause a refusal.
        QVERIFY(writeAll(lqs, crlf({first, version}) + levelsAndPhases() + qsRecord("T1", "Generico", {kA, "", "", ""}) + "0\r\n"));
        Prompt prompt;
        CImportExportQS in(nullptr, dir.filePath(QStringLiteral("x.txt")), 0);
        in.SetQuickSetPath(lqs);
        QCOMPARE(in.LoadInfos(), accepted ? 1 : 0);
        QCOMPARE(int(in.GetTipi().size()), accepted ? 1 : 0);
        QCOMPARE(in.GetLivelli().infos.size(), accepted ? 1 : 0);
        QCOMPARE(prompt.texts.size(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("set.lqs")), qPrintable(prompt.texts.first()));
    }

    // A file cut short or holding lines no writer writes is refused whole,
    // in both directions: what was read of it is not kept.
    void damaged_data()
    {
        QTest::addColumn<int>("esporta");
        QTest::addColumn<QByteArray>("bytes");
        const QList<QByteArray> all{kA, kC, kSic, kM};
        const QByteArray header = crlf({"Lumolink QuickSet File", "100"});
        QByteArray cut = levelsAndPhases() + inputRecord("T1", "Generico", all);
        // Takes off the last text and its line ending, so the record stops after three of its four
        // texts.
        cut.chop(kM.size() + 2);
        QTest::newRow("input ends before line 22") << 1 << cut;
        QTest::newRow("input without its closing 0") << 1 << levelsAndPhases() + inputRecord("T1", "Generico", all);
        QTest::newRow("empty input") << 1 << QByteArray();
        // Unlike the version, record markers are compared as text: "01" and "1 " are not "1".
        QTest::newRow("marker 01 after a record")
            << 1 << levelsAndPhases() + inputRecord("T1", "Generico", all) + "01\r\n" + inputRecord("T2", "Altro", all) + "0\r\n";
        QTest::newRow("marker 1 and a blank") << 1 << levelsAndPhases() + "1 \r\n" + "0\r\n";
        QByteArray cutQs = header + levelsAndPhases() + qsRecord("T1", "Generico", all);
        // The last line is kM, 48 bytes and a two-byte ending; 40 bytes less leaves "[1!M!1!", the
        // item mark and "1|", a line broken off in the middle.
        cutQs.chop(40);
        QTest::newRow("quick set cut in a record") << 0 << cutQs;
        QTest::newRow("quick set with only its header") << 0 << header;
        const QByteArray two = header + levelsAndPhases() + qsRecord("T1", "Generico", all) + qsRecord("T2", "Altro", all) + "0\r\n";
        // Both records open with these two lines. Searching from the first "T1", which lies inside
        // the first record, skips its opening and finds the marker of the second.
        const qsizetype second = two.indexOf("1\r\n7\r\n", two.indexOf("T1"));
        QByteArray endedEarly = two;
        // The list now closes properly after T1, and only the leftover lines of the second record
        // give the damage away.
        endedEarly[second] = '0';
        QTest::newRow("quick set whose second marker reads 0") << 0 << endedEarly;
        QTest::newRow("quick set with a record after its 0")
            << 0 << header + levelsAndPhases() + qsRecord("T1", "Generico", all) + "0\r\n" + qsRecord("T2", "Altro", all) + "0\r\n";
        QTest::newRow("quick set with a blank line after its 0") << 0 << header + levelsAndPhases() + "0\r\n\r\n";
        QTest::newRow("two quick sets run together") << 0 << two + two;
    }
    void damaged()
    {
        QFETCH(int, esporta);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("file.txt"));
        QVERIFY(writeAll(file, bytes));
        Prompt prompt;
        CImportExportQS qs(nullptr, file, esporta);
        // The same file serves as exchange file and as quick set, so `esporta` alone decides how
        // it is read.
        qs.SetQuickSetPath(file);
        QCOMPARE(qs.LoadInfos(), 0);
        QVERIFY(qs.GetElementi().isEmpty());
        QVERIFY(qs.GetTipi().isEmpty());
        QVERIFY(qs.GetLivelli().infos.isEmpty());
        QCOMPARE(prompt.texts.size(), 1);
        QCOMPARE(readAll(file), bytes);
    }

    // A quick-set file cut anywhere before its last line, or with a record
    // that ends early, loads nothing and says so: never its first types as
    // if they were all it held.
    void cutFilesLoadNothing()
    {
        const QByteArray whole = crlf({"Lumolink QuickSet File", "100"}) + levelsAndPhases()
            + qsRecord("T1", "Primo", {kA, "", "", ""}) + qsRecord("T2", "Secondo", {"", kC, "", ""})
            + qsRecord("T3", "Terzo", {"", "", kSic, ""}) + "0\r\n";
        const qsizetype head = crlf({"Lumolink QuickSet File", "100"}).size();
        QTemporaryDir dir;
        const QString lqs = dir.filePath(QStringLiteral("set.lqs"));
        // Tries every length from the bare header up to the whole file, one byte at a time.
        for (qsizetype n = head; n <= whole.size(); ++n) {
            QVERIFY(writeAll(lqs, whole.left(n)));
            // Created anew for each cut, so the message count below starts from zero.
            Prompt prompt;
            CImportExportQS in(nullptr, dir.filePath(QStringLiteral("x.txt")), 0);
            in.SetQuickSetPath(lqs);
            const int loaded = in.LoadInfos();
            const QString where = QStringLiteral("cut at %1 of %2").arg(n).arg(whole.size());
            // The file ends in "0" and a two-byte line ending. Cut by two bytes it still has its
            // closing "0" and loads; cut by three it does not.
            if (n >= whole.size() - 2) { // at most the last line's ending is missing
                QCOMPARE(loaded, 1);
                QCOMPARE(int(in.GetTipi().size()), 3);
                QVERIFY(prompt.texts.isEmpty());
            } else {
                QVERIFY2(loaded == 0, qPrintable(where));
                QVERIFY2(in.GetTipi().isEmpty() && in.GetElementi().isEmpty() && in.GetLivelli().infos.isEmpty(),
                         qPrintable(where));
                QVERIFY2(prompt.texts.size() == 1 && prompt.texts.first().contains(lqs), qPrintable(where));
            }
        }
    }

    // Files that cannot be read or written: the user is told, nothing is
    // reported as done.
    void errors()
    {
        QTemporaryDir dir;
        Prompt prompt;
        CImportExportQS in(nullptr, dir.filePath(QStringLiteral("x.txt")), 0);
        in.SetQuickSetPath(dir.filePath(QStringLiteral("missing.lqs")));
        QCOMPARE(in.LoadInfos(), 0);
        QCOMPARE(prompt.texts.size(), 1);
        QCOMPARE(in.Save(dir.filePath(QStringLiteral("no/such/folder/x.txt")), {}), 0);
        QCOMPARE(in.GetResult(), 0);
        QCOMPARE(prompt.texts.size(), 2);
        // An empty path also fails, but quietly: the message count stays at two.
        QCOMPARE(in.Save(QString(), {}), 0);
        QCOMPARE(prompt.texts.size(), 2);
    }

    // With the program's data banks the items' archives are resolved.
    void resolvesArchives()
    {
        DemoBanks banks;
        // The code is turned into Latin-1 bytes to match the rest of the file.
        const QByteArray cap = "[1!C!1!" + kS + "1|" + banks.demo().CodiciCapitolati(1).at(1).toLatin1();
        const QString exchange = banks.path(QStringLiteral("export.txt"));
        QVERIFY(writeAll(exchange, levelsAndPhases() + inputRecord("T1", "Generico", {"", cap, "", ""}) + "0\r\n"));
        Prompt prompt;
        CImportExportQS out(banks.app.get(), exchange, 1);
        QCOMPARE(out.LoadInfos(), 1);
        // value() returns a default entry when the type or its item is missing, so a failed lookup
        // shows up as a wrong id instead of an access out of range. The cast gives QCOMPARE two
        // operands of the same type.
        QCOMPARE(out.GetTipi().value(QStringLiteral("T1")).capInfos.value(0).idArchivio, qint32(banks.demo().IdCapitolati(1)));
        QVERIFY(prompt.texts.isEmpty());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
VTEST_CLASS(tst_CImportExportQS)
#include "tst_CImportExportQS.moc"
