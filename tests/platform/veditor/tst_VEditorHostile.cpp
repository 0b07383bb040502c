/*
 * Feeds damaged, oversized and random RTF to the reader and checks that the result is bounded and
 * stable. The table-driven test pairs each input with what Load has to return and the plain text
 * that has to survive, then checks the table sizes and the size of the written RTF. The random
 * test edits the corpus files and looks at stability alone. Both rely on stableThroughWrite, where
 * a document is written, read again and compared with itself.
 */
#include "vtest.h"
#include "VEditorDocument.h"
#include "VEditorRtfReader.h"
#include "VEditorText.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Whatever a buffer holds, reading it gives a document that writes and reads
// back to itself.
bool stableThroughWrite(const QByteArray &input, QString *why)
{
    VEditorDocument first;
    // The result is dropped because damaged input may well report false; what counts is that the
    // RTF written from it reads back cleanly.
    first.Load(input);
    QString text;
    first.WriteText(text, -1, 1);
    const QByteArray written = first.Save();
    VEditorDocument second;
    if (!second.Load(written)) {
        *why = QStringLiteral("the written RTF does not read cleanly");
        return false;
    }
    // The models are compared as well as the text, so formats or tables lost on the way show up
    // even when the text is the same.
    if (!(first == second)) {
        *why = QStringLiteral("the model changed through a write and read");
        return false;
    }
    QString again;
    second.WriteText(again, -1, 1);
    if (again != text) {
        *why = QStringLiteral("the plain text changed");
        return false;
    }
    return true;
}

QByteArray repeated(const char *piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

class tst_VEditorHostile : public QObject {
    Q_OBJECT
private slots:
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing closing brace") << QByteArray("{\\rtf1 abc\\par def") << false << QStringLiteral("abc\r\ndef");
        // The brace that closes the first group ends the document, so what follows is neither text
        // nor an error.
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 abc}}}} tail") << true << QStringLiteral("abc");
        QTest::newRow("unbalanced inner group") << QByteArray("{\\rtf1 a{\\b b{\\i c}") << false << QStringLiteral("abc");
        // Groups past the depth the reader allows are dropped with their text, so y goes, but the
        // braces are still counted and z after them is kept. The 200 levels further down are
        // within the limit.
        QTest::newRow("deep nesting")
            << (QByteArray("{\\rtf1 x") + repeated("{", 200000) + "y" + repeated("}", 200000) + "z}") << false
            << QStringLiteral("xz");
        QTest::newRow("deep nesting unclosed") << (QByteArray("{\\rtf1 x") + repeated("{\\b ", 100000)) << false
                                               << QStringLiteral("x");
        QTest::newRow("nesting just allowed")
            << (QByteArray("{\\rtf1 x") + repeated("{", 200) + "y" + repeated("}", 200) + "z}") << true
            << QStringLiteral("xyz");
        // The claimed length, 2 to the power 32, is far more than the bytes left: the rest of the
        // input, closing brace included, is taken as data and Load returns false.
        QTest::newRow("bin claims gigabytes") << QByteArray("{\\rtf1 a\\bin4294967296 bcdef}") << false << QStringLiteral("a");
        QTest::newRow("bin in a picture claims gigabytes")
            << QByteArray("{\\rtf1 a{\\pict\\bin999999999999999999 }}b}") << false << QStringLiteral("a");
        // The two bytes after the blank, }{, are binary data and not braces. The next } closes the
        // picture, and b is text again.
        QTest::newRow("bin hides braces") << QByteArray("{\\rtf1 a{\\pict\\bin2 }{}b}") << true << QStringLiteral("ab");
        QTest::newRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999\\li-99999999999999\\cf2147483647\\f-2147483648 "
                          "\\highlight99999999999 a\\sl-2147483648\\trowd\\cellx99999999999999\\cellx-1\\intbl b\\cell\\row}")
            << true << QStringLiteral("ab");
        // The character after \u is its fallback and goes.
        QTest::newRow("unicode out of range") << QByteArray("{\\rtf1 \\u99999999999 a\\u-99999 b}") << true
                                              << QStringLiteral("??");
        // The fallback skip is capped: of the 26 letters the first 16, a to p, are dropped and q
        // to z stay.
        QTest::newRow("huge unicode skip") << QByteArray("{\\rtf1\\uc2147483647 \\u937 abcdefghijklmnopqrstuvwxyz}") << true
                                           << QStringLiteral("Ωqrstuvwxyz");
        QTest::newRow("truncated escapes") << QByteArray("{\\rtf1 a\\'4") << false << QStringLiteral("a4");
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zz}") << true << QStringLiteral("azz");
        QTest::newRow("lone backslash") << QByteArray("{\\rtf1 a\\") << false << QStringLiteral("a");
        QTest::newRow("unterminated header group") << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}") << false << QString();
        QTest::newRow("unterminated picture") << QByteArray("{\\rtf1 a{\\pict 0102") << false << QStringLiteral("a");
        QTest::newRow("long control word") << (QByteArray("{\\rtf1 \\") + repeated("a", 5000) + " x}") << true << QStringLiteral("x");
        QTest::newRow("rows without cells") << QByteArray("{\\rtf1\\row\\row\\cell\\row\\cellx5}") << true << QString();
        QTest::newRow("table left open") << QByteArray("{\\rtf1\\trowd\\cellx100\\intbl a\\cell b\\par c}") << true
                                         << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b\\'00c\\u0 d}", 22) << true << QStringLiteral("abc");
        QTest::newRow("many cells") << (QByteArray("{\\rtf1\\trowd") + repeated("\\cellx10", 5000) + "\\intbl a\\cell\\row}") << true
                                    << QStringLiteral("a");
        QByteArray fonts("{\\rtf1{\\fonttbl");
        for (int i = 0; i < 50000; ++i)
            fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
        // The 20000 runs name font 49999 and colour 40000, and all their text has to be kept
        // although Load reports false.
        fonts += "}{\\colortbl;" + repeated("\\red1;", 50000) + "}" + repeated("{\\f49999\\cf40000 x}", 20000) + "}";
        QTest::newRow("tables claiming thousands") << fonts << false << QString(20000, QLatin1Char('x'));
        // Braces in a font name have to be escaped again when written, or they would open and
        // close groups on the second read.
        QTest::newRow("control symbols in font names")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\'e0\\{x\\} \\u937?;}}\\f0 a}") << true << QStringLiteral("a");
        // Border styles with no border before them belong to nothing; one
        // read as the cell's would pass to the row when written after it.
        QTest::newRow("stray border before a row border") << QByteArray("{\\rtf\\brdr\\trbrdr\\cellx\\cell") << false
                                                           << QString();
        QTest::newRow("stray borders among cells")
            << QByteArray("{\\rtf1\\trowd\\brdrs\\trbrdrt\\brdrw10\\cellx100\\brsp20\\clvertalc\\brdrs\\cellx200"
                          "\\clbrdrb\\brdrs\\trkeep\\brdrw5\\cellx300\\intbl a\\cell b\\cell c\\cell\\row}")
            << true << QStringLiteral("a\r\nb\r\nc");
    }

    void hostile()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, clean);
        QFETCH(QString, text);
        VEditorDocument doc;
        QCOMPARE(doc.Load(rtf), clean);
        // What the reader keeps is bounded by its input, whatever the text
        // claims: tables at their cap, and a text written back no larger
        // than a few times the one read (a hang fails the test's time limit).
        QVERIFY(doc.GetFonts().size() <= VEditorRtfReader::MaxTableSize);
        QVERIFY(doc.GetColors().size() <= VEditorRtfReader::MaxTableSize);
        // The fixed 4096 leaves room for what a write adds to even a tiny text: 100 bytes read may
        // give up to 4 * 100 + 4096 = 4496.
        const qsizetype written = doc.Save().size();
        QVERIFY2(written <= 4 * rtf.size() + 4096, qPrintable(QStringLiteral("%1 bytes from %2").arg(written).arg(rtf.size())));
        QString out;
        doc.WriteText(out, -1, 1);
        QCOMPARE(out, text);
        QString why;
        QVERIFY2(stableThroughWrite(rtf, &why), qPrintable(why));
    }

    // Random damage to real documents: nothing crashes, hangs or loses its
    // way through a write and read. Runs for a bounded time.
    void fuzz()
    {
        const QString dir = qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tests/platform/veditor/corpus");
        QList<QByteArray> seeds;
        // Sorted by name because the random draws pick files by index, and the same draws have to
        // meet the same files.
        for (const QString &f : QDir(dir).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
            QFile file(dir + QLatin1Char('/') + f);
            QVERIFY(file.open(QIODevice::ReadOnly));
            seeds.append(file.readAll());
        }
        QVERIFY(!seeds.isEmpty());
        static const char *const tokens[] = {"{", "}", "\\", "\\bin", "\\bin99999999 ", "\\u", "\\u-1", "\\uc9 ",
                                             "\\'", "\\'e", "\\*", "{\\*\\x ", "\\par", "\\cell", "\\row", "\\trowd",
                                             "\\cellx", "\\intbl", "{\\pict ", "\\f99", "\\cf99", "\\plain", "\\fs-5",
                                             "{\\fonttbl", "{\\colortbl;", ";", "\\pard", "\\line", "\\tab", "\\~"};
        const quint32 seed = qEnvironmentVariableIsSet("VEDITOR_FUZZ_SEED")
                                 ? qEnvironmentVariableIntValue("VEDITOR_FUZZ_SEED")
                                 : QRandomGenerator::global()->generate();
        // Milliseconds; 0 in the variable runs no input at all.
        const qint64 budget = qEnvironmentVariableIsSet("VEDITOR_FUZZ_MS") ? qEnvironmentVariableIntValue("VEDITOR_FUZZ_MS")
                                                                           : 2000;
        // Printed first, so that a run that crashes or hangs can be repeated.
        qInfo("fuzz: seed %u (VEDITOR_FUZZ_SEED repeats it)", seed);
        QRandomGenerator rng(seed);
        QElapsedTimer timer;
        timer.start();
        int runs = 0;
        while (timer.elapsed() < budget && runs < 200000) {
            // The copy shares its bytes with the seed until the first edit detaches it, so the
            // seeds keep their content from run to run.
            QByteArray data = seeds.at(rng.bounded(int(seeds.size())));
            const int edits = 1 + rng.bounded(8);
            // A cut at 0 or a removal can empty the data; the loop stops there, since no valid
            // index is left to draw.
            for (int e = 0; e < edits && !data.isEmpty(); ++e) {
                const int at = rng.bounded(int(data.size()));
                // One edit overwrites a byte, cuts off the tail, removes up to 63 bytes, inserts a
                // token or repeats up to 127 bytes of the data itself.
                switch (rng.bounded(5)) {
                case 0: data[at] = char(rng.bounded(256)); break;
                case 1: data.truncate(at); break;
                case 2: data.remove(at, rng.bounded(64)); break;
                case 3: data.insert(at, tokens[rng.bounded(int(std::size(tokens)))]); break;
                default: data.insert(at, data.mid(rng.bounded(int(data.size())), rng.bounded(128))); break;
                }
            }
            // About one input in ten drops the edited file for up to 511 random bytes behind an
            // RTF opening.
            if (rng.bounded(10) == 0) {
                data = "{\\rtf1 ";
                for (int i = rng.bounded(512); i > 0; --i)
                    data += char(rng.bounded(256));
            }
            QString why;
            if (!stableThroughWrite(data, &why)) {
                // The input is saved before QFAIL, which returns from the test. The seed in the
                // name ties the file to its run.
                const QString path = QDir::temp().filePath(QStringLiteral("veditor-fuzz-%1.rtf").arg(seed));
                QFile out(path);
                if (out.open(QIODevice::WriteOnly))
                    out.write(data);
                QFAIL(qPrintable(QStringLiteral("%1 (seed %2, input in %3)").arg(why).arg(seed).arg(path)));
            }
            ++runs;
        }
        qInfo("fuzz: %d inputs, seed %u", runs, seed);
    }
};
VTEST_CLASS(tst_VEditorHostile)
#include "tst_VEditorHostile.moc"
