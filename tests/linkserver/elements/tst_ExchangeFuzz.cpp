#include "vtest.h"
#include "ExchangeFixture.h"
#include "CQrzArchiveException.h"
#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"
#include "CQrzDocMaterialInfos.h"
#include "CQrzDocParInfos.h"
#include "CQrzDocWorksetsInfos.h"
#include "CQrzElemInfo.h"
#include <QRandomGenerator>
#include <QtTest>

using Elem = CQrzElemInfo;

namespace {

// A small but complete file: every block, with assignment lines.
QByteArray sampleFile()
{
    return crlf({"1", "L1", "Piano", "0.000000", "3.500000", "0",
                 "1", "F1", "Nuova", "0",
                 "1", "-2000011", "Muri", "0",
                 "1", "Area", "12,5", "0",
                 "Cls;Acciaio",
                 "[1!A!0!\xA7" "1|1532|0|2| | | | |* #.##0,00\xA7" "2|7|1|\"L\"|2|3| |x|#",
                 "[1!C!1!\xA7" "0|{6F9619FF-8B86-D011-B42D-00C04FC964FF}[1!S!0![1!M!1!\xA7" "1|{A}",
                 "1", "W1", "x", "Workset", "0",
                 "1", "7", "P", "2", "a", "2", "b", "0", "0",
                 "1", "M1", "", "Calcestruzzo", "0"});
}

// What each block's reader kept, one text per entry, block by block.
using Blocks = QList<QStringList>;

// Runs every reader over the bytes in file order; the readers may fail, but
// must return. With blocks, tells what they kept.
int readAll(const QByteArray &bytes, Blocks *blocks = nullptr)
{
    ExchangeReader r(bytes);
    r.ar->SetMaxLineLength(512);
    int sum = 0;
    CQrzDocLivInfos liv;
    CQrzDocFasiInfos fasi;
    CQrzDocWorksetsInfos ws;
    CQrzDocParInfos par;
    CQrzDocMaterialInfos mat;
    Elem e;
    sum += liv.Read(*r.ar) + fasi.Read(*r.ar) + e.ReadRevitCatInfos(*r.ar) + e.ReadElmParInfos(*r.ar);
    try {
        sum += e.ReadMaterials(*r.ar);
        QString line;
        for (int i = 0; i < 2 && r.ar->ReadString(line); ++i) {
            sum += Elem::ParseArtInfos(line, &e.artInfos, &e.inheritArt);
            sum += Elem::ParseCapInfos(line, &e.capInfos, &e.inheritCap);
            sum += Elem::ParseSicInfos(line, &e.sicInfos, &e.inheritSic);
            sum += Elem::ParseManInfos(line, &e.manInfos, &e.inheritMan);
        }
    } catch (const CQrzArchiveException &) {
        // the material line's errors reach the caller by design
    }
    sum += ws.Read(*r.ar) + par.Read(*r.ar) + mat.Read(*r.ar);
    if (blocks) {
        blocks->resize(8);
        for (const auto &i : liv.infos)
            (*blocks)[0] << i.id + u'|' + i.name;
        for (const auto &i : fasi.infos)
            (*blocks)[1] << i.id + u'|' + i.name;
        for (const auto &i : e.revitCats)
            (*blocks)[2] << QString::number(i.id) + u'|' + i.name;
        for (const auto &i : e.elmParams)
            (*blocks)[3] << i.name + u'=' + i.value;
        (*blocks)[4] = e.materials;
        for (const auto &i : ws.infos)
            (*blocks)[5] << i.key + u'|' + i.name;
        for (const auto &i : par.infos) {
            QString text = QString::number(i.id) + u'|' + i.name;
            for (const auto &v : i.values)
                text += u'|' + v.text;
            (*blocks)[6] << text;
        }
        for (const auto &i : mat.infos)
            (*blocks)[7] << i.key + u'|' + i.name;
    }
    // What was read must write out again without trouble.
    ExchangeWriter w;
    sum += liv.Write(*w.ar) + fasi.Write(*w.ar) + e.WriteRevitCatInfos(*w.ar);
    sum += int(e.GetInfosString().size() > 0);
    return sum;
}

QByteArray randomBytes(QRandomGenerator &rng, int size)
{
    // Mostly the characters that steer the readers, so that deep paths run.
    static const char pieces[][8] = {"1\r\n", "2\r\n", "0\r\n", "\n", "\r", "[", "!", "|", "\xA7", ";",
                                     "1!A!", "[1!C!1!", " ", "x", "\x80", "9"};
    QByteArray out;
    while (out.size() < size) {
        if (rng.bounded(4) == 0)
            out += char(rng.bounded(256));
        else
            out += pieces[rng.bounded(int(std::size(pieces)))];
    }
    return out;
}

} // namespace

class tst_ExchangeFuzz : public QObject {
    Q_OBJECT
private slots:
    void sampleReadsWhole()
    {
        QVERIFY(readAll(sampleFile()) > 10);
    }

    // Every prefix of a valid file: the readers stop where the bytes end.
    // What they keep is the start of what the whole file gives, block by
    // block: nothing else, and only the last entry kept may be cut in its
    // last line. (An entry whose value pair is cut in half goes, one cut
    // before a pair stays: the count need not grow with every byte.)
    void truncatedFiles()
    {
        const QByteArray file = sampleFile();
        Blocks whole;
        readAll(file, &whole);
        QCOMPARE(whole.size(), 8);
        for (const QStringList &block : whole)
            QVERIFY(!block.isEmpty());
        Blocks last;
        for (qsizetype n = 0; n <= file.size(); ++n) {
            Blocks cut;
            readAll(file.left(n), &cut);
            for (qsizetype b = 0; b < whole.size(); ++b) {
                const QStringList &kept = cut.at(b);
                const QString where = QStringLiteral("cut at %1, block %2: %3").arg(n).arg(b).arg(kept.join(u','));
                QVERIFY2(kept.size() <= whole.at(b).size(), qPrintable(where));
                for (qsizetype i = 0; i + 1 < kept.size(); ++i)
                    QVERIFY2(kept.at(i) == whole.at(b).at(i), qPrintable(where));
                if (!kept.isEmpty())
                    QVERIFY2(whole.at(b).at(kept.size() - 1).startsWith(kept.last()), qPrintable(where));
            }
            last = cut;
        }
        QCOMPARE(last, whole);
    }

    // Random and mutated input, a fixed number of runs with a fixed seed, so
    // that a failure can be replayed and a loaded machine runs the same
    // cases as an idle one.
    void randomInput()
    {
        QRandomGenerator rng(20261214);
        const QByteArray file = sampleFile();
        for (int runs = 0; runs < 300; ++runs) {
            QByteArray bytes;
            switch (runs % 3) {
            case 0:
                bytes = randomBytes(rng, rng.bounded(2048));
                break;
            case 1: {
                bytes = file;
                for (int i = rng.bounded(1, 8); i > 0; --i)
                    bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
                bytes.truncate(rng.bounded(int(bytes.size()) + 1));
                break;
            }
            default:
                // A line that never ends, past the reader's limit.
                bytes = file.left(rng.bounded(int(file.size()))) + QByteArray(rng.bounded(400, 2000), 'x');
                break;
            }
            readAll(bytes);
        }
    }
};
VTEST_CLASS(tst_ExchangeFuzz)
#include "tst_ExchangeFuzz.moc"
