#include "vtest.h"

#include "AssignFixture.h"
#include "CAssignDataFile.h"
#include "CQrzTextArchive.h"
#include "VException.h"

#include "VPromptScript.h"
#include "VTestAddressLimit.h"

#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>

using namespace assign;

namespace {

// A file whose first read finds the memory gone: it takes every piece of
// address space and of the heap left (what it took stays taken), then
// fails.
class ExhaustingDevice : public QIODevice {
public:
    ExhaustingDevice() { m_taken.reserve(size_t(1) << 20); }

protected:
    qint64 readData(char *, qint64) override
    {
        for (size_t piece = size_t(64) << 20; piece >= 4096; piece /= 2)
            while (::mmap(nullptr, piece, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) != MAP_FAILED) {
            }
        for (size_t block = 64 * 1024; block >= 16 && m_taken.size() < m_taken.capacity(); block /= 2)
            while (m_taken.size() < m_taken.capacity())
                if (void *taken = std::malloc(block))
                    m_taken.push_back(taken);
                else
                    break;
        return -1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::vector<void *> m_taken;
};

} // namespace

// The exchange file read whole and the result file written back.
class tst_CAssignDataFile : public QObject {
    Q_OBJECT

    // Two elements of one type with different type texts, one without a
    // type, one without an element key; every list of the document.
    static CAssignDataContent sample()
    {
        CAssignDataContent c;
        c.livelli.infos = {{QStringLiteral("L1"), QStringLiteral("Piano terra"), 0, 3}};
        c.fasi.infos = {{QStringLiteral("F1"), QStringLiteral("Nuova costruzione")}};
        c.worksets.infos = {{QStringLiteral("W1"), QStringLiteral("0"), QStringLiteral("Strutture")}};
        c.materiali.infos = {{QStringLiteral("M1"), QStringLiteral("0"), QStringLiteral("Calcestruzzo")}};
        CQrzDocParInfos::CQrzDocParInfo p;
        p.id = 7;
        p.name = QStringLiteral("Lotto");
        p.values = {{0, QStringLiteral("A")}, {0, QStringLiteral("B")}};
        c.parametri.infos = {p};
        CQrzElemInfo e1 = elem(QStringLiteral("101"), QStringLiteral("Muro"), QStringLiteral("Muro di base"),
                               {QStringLiteral("Muri")}, QStringLiteral("T1"), QStringLiteral("L1"), QStringLiteral("F1"));
        e1.artInfos = {art(1, 42, {}, QStringLiteral("\"Lunghezza\""))};
        e1.materials = {QStringLiteral("M1")};
        e1.elmParams.insert(QStringLiteral("Lotto"), {QStringLiteral("Lotto"), QStringLiteral("A")});
        // Names that differ only in case keep their order in the file.
        e1.params = {{}, {}, {}};
        e1.params[0].name = QStringLiteral("b");
        e1.params[1].name = QStringLiteral("B");
        e1.params[1].value = 2;
        e1.params[2].name = QStringLiteral("a");
        e1.params[2].value = 1.5;
        CQrzElemInfo e2 = elem(QStringLiteral("102"), {}, QStringLiteral("Muro di base"), {QStringLiteral("Muri")},
                               QStringLiteral("T1"));
        CQrzElemInfo e3 = elem(QStringLiteral("103"), QStringLiteral("Porta"), QStringLiteral("Porta"), {}, {});
        e3.capInfos = {cap(QStringLiteral("{0A}"))};
        CQrzElemInfo e4 = elem(QStringLiteral("104"), {}, QStringLiteral("Porta"), {}, QStringLiteral("T2"));
        e4.elemKey.clear();
        c.elementi = {e1, e2, e3, e4};
        c.tipi.insert(QStringLiteral("T1"), tipo(QStringLiteral("T1"), QStringLiteral("30 cm")));
        c.tipi.insert(QStringLiteral("T2"), tipo(QStringLiteral("T2"), QStringLiteral("90 x 210")));
        return c;
    }


    // Elements of three kinds in turn, each type met again all through the
    // file with a name of its own each time (the last decides), rows of
    // every family with either inherit flag, text and numeric parameters
    // (some out of order), and the lists after the elements.
    static QByteArray variedFile(int count)
    {
        CAssignDataContent c = sample();
        c.elementi.clear();
        c.tipi.clear();
        for (int i = 0; i < count; ++i) {
            const int kind = i % 3;
            const QString type = QStringLiteral("TK-%1").arg(i * 7 % 11);
            CQrzElemInfo e = elem(QString::number(5000 + i), QStringLiteral("Elemento %1").arg(i),
                                  QStringLiteral("Famiglia %1").arg(kind), {QStringLiteral("Cat %1").arg(kind)}, type,
                                  QStringLiteral("L1"), kind ? QStringLiteral("F1") : QString());
            if (kind != 2)
                e.artInfos = {art(1, 100 + i), art(2, 7, {}, QStringLiteral("\"Lunghezza\"*%1").arg(i % 4))};
            e.inheritArt = i % 2;
            if (kind == 1)
                e.capInfos = {cap(QStringLiteral("{C%1}").arg(i % 5))};
            e.inheritCap = (i / 2) % 2;
            for (int p = 0; p < i % 6; ++p)
                e.elmParams.insert(QStringLiteral("Testo %1").arg(p), {QStringLiteral("Testo %1").arg(p), QStringLiteral("v%1").arg(i + p)});
            for (int p = 0; p < 4 + kind; ++p) {
                CQrzElemInfo::CQrzParamInfo param;
                param.name = QStringLiteral("P%1").arg((p * 5 + kind) % 7);
                param.value = i * 0.5 + p;
                e.params.append(param);
            }
            if (kind == 0)
                e.materials = {QStringLiteral("M1"), QStringLiteral("M%1").arg(i % 3)};
            c.elementi.append(e);
            CQrzElemInfo t = tipo(type, QStringLiteral("Tipo"));
            t.artInfos = {art(1, 900 + i % 11)};
            t.inheritArt = 0;
            c.tipi.insert(type, t);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.txt"));
        DemoData::WriteAssignFile(path, c);
        // The type's name line, after its key line: one of its own each time.
        QList<QByteArray> all = lines(readAll(path));
        QHash<QByteArray, int> met;
        for (qsizetype i = 0; i + 1 < all.size(); ++i) {
            if (all[i].startsWith("TK-") && all[i + 1] == "Tipo")
                all[i + 1] += " " + QByteArray::number(++met[all[i]]);
        }
        return all.join("\r\n") + "\r\n";
    }

    // What a reader got, as text: every element and type as the add-in
    // writes them, each type's name and family, and the lists after.
    static QByteArray dump(const CAssignDataContent &c)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.txt"));
        DemoData::WriteAssignFile(path, c);
        QByteArray out = readAll(path);
        for (auto it = c.tipi.cbegin(); it != c.tipi.cend(); ++it)
            out += (it.key() + u'|' + it->name + u'|' + it->family + u'|' + it->GetInfosString() + u'|'
                    + QString::number(it->params.size()) + u'\n').toUtf8();
        return out;
    }

    struct ReadResult {
        CAssignDataContent content;
        int parts = 0;
        QString stop;
        qint64 stopLine = 0;
    };
    static ReadResult readInParts(const QString &path, int parts, qsizetype maxLine = 0)
    {
        ReadResult r;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return r;
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        if (maxLine)
            ar.SetMaxLineLength(maxLine);
        try {
            r.parts = CAssignDataFile::ReadInParts(ar, r.content, parts);
        } catch (const VException &e) {
            r.stop = QStringLiteral("thrown: ") + e.message();
        }
        r.stop += ar.StopReason();
        r.stopLine = ar.StopLine();
        return r;
    }

private slots:
    void readsTheWholeFile()
    {
        CAssignDataContent model = sample();
        ModelFile file(model);
        // The second element of T1 carries other type texts: it decides.
        CAssignDataContent written = model;
        QByteArray bytes = readAll(file.path());
        const QByteArray typeLine = "30 cm\r\n\r\n\r\n\r\n\r\n";
        const qsizetype second = bytes.indexOf(typeLine, bytes.indexOf(typeLine) + 1);
        QVERIFY(second > 0);
        bytes.replace(second, typeLine.size(), "30 cm\r\n[1!A!1!\xA7" "2|7|0|2| | | | |* #.##0,00\r\n\r\n\r\n\r\n");
        QVERIFY(writeAll(file.path(), bytes));

        CAssignDataContent read;
        VPromptScript prompt;
        QVERIFY(CAssignDataFile::Load(file.path(), read));
        QVERIFY(prompt.Texts().isEmpty());
        QCOMPARE(read.elementi.size(), 4);
        QCOMPARE(read.livelli.infos.size(), 1);
        QCOMPARE(read.fasi.infos.size(), 1);
        QCOMPARE(read.worksets.infos.size(), 1);
        QCOMPARE(read.parametri.infos.size(), 1);
        QCOMPARE(read.parametri.infos[0].values.size(), 2);
        QCOMPARE(read.materiali.infos.size(), 1);
        const CQrzElemInfo &e1 = read.elementi[0];
        QCOMPARE(e1.elemKey, QStringLiteral("E101"));
        QCOMPARE(e1.revitCats.size(), 1);
        QCOMPARE(e1.levelId, QStringLiteral("L1"));
        QCOMPARE(e1.materials, QStringList{QStringLiteral("M1")});
        QCOMPARE(e1.FindElmPar(QStringLiteral("Lotto"))->value, QStringLiteral("A"));
        QCOMPARE(e1.artInfos.size(), 1);
        QCOMPARE(e1.artInfos[0].idArticolo, 42);
        QStringList names;
        for (const auto &p : e1.params)
            names << p.name;
        QCOMPARE(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B")}));
        // Two elements of one family and type hold one block of each text.
        const CQrzElemInfo &e2 = read.elementi[1];
        QCOMPARE(e2.family, QStringLiteral("Muro di base"));
        QCOMPARE(&e2.family.toString(), &e1.family.toString());
        QCOMPARE(&e2.typeKey.toString(), &e1.typeKey.toString());
        QCOMPARE(read.elementi[2].capInfos.size(), 1);
        QVERIFY(read.elementi[3].elemKey.isEmpty());
        QCOMPARE(read.tipi.size(), 3); // T1, T2 and the empty key
        const CQrzElemInfo &t1 = read.tipi.value(QStringLiteral("T1"));
        QCOMPARE(t1.name, QStringLiteral("30 cm"));
        QCOMPARE(t1.family, QStringLiteral("Muro di base"));
        QCOMPARE(t1.artInfos.size(), 1);
        QCOMPARE(t1.artInfos[0].idArticolo, 7);
        QCOMPARE(t1.params.size(), 0); // the second element's parameters
    }

    // Elements whose numeric parameters are equal share one list, yet each
    // reads exactly its own lines: values equal as numbers but written
    // apart (0 and -0), names apart only in case, one parameter more, a
    // list met again after others. A change to one record's list leaves
    // the others as read.
    void numericParametersAsRead_data()
    {
        using Params = QList<QPair<QString, double>>;
        QTest::addColumn<QList<Params>>("lists");
        const Params wall = {{QStringLiteral("Altezza"), 2.7}, {QStringLiteral("Area"), 5.4}, {QStringLiteral("Lunghezza"), 2}};
        QTest::newRow("equal lists") << QList<Params>{wall, wall, wall};
        // The writer drops the sign of zero; the test puts "-0" in the file.
        QTest::newRow("zero and minus zero") << QList<Params>{{{QStringLiteral("Offset"), 0.0}}, {{QStringLiteral("Offset"), -0.0}},
                                                              {{QStringLiteral("Offset"), 0.0}}};
        QTest::newRow("apart in the last bit") << QList<Params>{{{QStringLiteral("Offset"), 0.1 + 0.2}}, {{QStringLiteral("Offset"), 0.3}},
                                                                {{QStringLiteral("Offset"), 0.1 + 0.2}}};
        QTest::newRow("names apart in case")
                << QList<Params>{{{QStringLiteral("Area"), 1}}, {{QStringLiteral("AREA"), 1}}, {{QStringLiteral("area"), 1}}};
        Params more = wall;
        more.append({QStringLiteral("Volume"), 1.25});
        Params other = wall;
        other[1].second = 5.4000000000000004 * 2;
        QTest::newRow("longer, other value, met again") << QList<Params>{wall, more, other, wall, more};
    }
    void numericParametersAsRead()
    {
        using Params = QList<QPair<QString, double>>;
        QFETCH(QList<Params>, lists);
        CAssignDataContent model;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            CQrzElemInfo e = elem(QString::number(200 + i), {}, QStringLiteral("Muro di base"), {}, QStringLiteral("T1"));
            for (const auto &[name, value] : lists.at(i)) {
                CQrzElemInfo::CQrzParamInfo p;
                p.name = name;
                p.value = value;
                e.params.append(p);
            }
            model.elementi.append(e);
        }
        ModelFile file(model);
        QByteArray bytes = readAll(file.path());
        for (qsizetype i = 0; i < lists.size(); ++i) {
            for (const auto &[name, value] : lists.at(i)) {
                if (value != 0 || !std::signbit(value))
                    continue;
                const QByteArray zero = "\r\n" + name.toLatin1() + "\r\n0\r\n";
                const qsizetype at = bytes.indexOf(zero, bytes.indexOf("\r\n" + QByteArray::number(200 + i) + "\r\n"));
                QVERIFY(at > 0);
                bytes.replace(at, zero.size(), "\r\n" + name.toLatin1() + "\r\n-0\r\n");
            }
        }
        QVERIFY(writeAll(file.path(), bytes));
        CAssignDataContent read;
        QVERIFY(CAssignDataFile::Load(file.path(), read));
        QCOMPARE(read.elementi.size(), lists.size());
        const auto holds = [](const CQrzElemInfo &e, const Params &list) {
            if (e.params.size() != list.size())
                return false;
            for (qsizetype i = 0; i < list.size(); ++i) {
                const CQrzElemInfo::CQrzParamInfo &p = e.params.at(i);
                if (p.name != list.at(i).first || p.value != list.at(i).second
                    || std::signbit(p.value) != std::signbit(list.at(i).second))
                    return false;
            }
            return true;
        };
        for (qsizetype i = 0; i < lists.size(); ++i)
            QVERIFY2(holds(read.elementi.at(i), lists.at(i)), qPrintable(QString::number(i)));
        for (qsizetype i = 0; i < lists.size(); ++i) {
            CAssignDataContent changed = read;
            changed.elementi[i].params[0].value = 99;
            Params expected = lists.at(i);
            expected[0].second = 99;
            QVERIFY(holds(changed.elementi.at(i), expected));
            for (qsizetype j = 0; j < lists.size(); ++j)
                QVERIFY2(j == i || holds(changed.elementi.at(j), lists.at(j)), qPrintable(QString::number(j)));
        }
    }

    // Thirteen lines per element; the type block from the type map (five
    // empty lines without a type key); "0" at the end; no document list.
    void writesTheResult()
    {
        CAssignDataContent c;
        CQrzElemInfo e1 = elem(QStringLiteral("101"), {}, QStringLiteral("F"), {}, QStringLiteral("T1"));
        e1.artInfos = {art(1, 42, QStringLiteral("A.01"), QStringLiteral("\"L\"")), art(1, 43, QStringLiteral("A.01")),
                       art(2, 44, QStringLiteral("B.02"))};
        e1.artInfos[0].idArchivio = 5;
        e1.artInfos[1].idArchivio = 5;
        e1.artInfos[2].idArchivio = 9;
        e1.inheritArt = 0;
        CQrzElemInfo e2 = elem(QStringLiteral("102"), {}, QStringLiteral("F"), {}, {});
        e2.elemKey.clear();
        e2.capInfos = {cap(QStringLiteral("{C1}"), QStringLiteral("Murature"), QStringLiteral("01 Murature")),
                       cap(QStringLiteral("{C2}"), QStringLiteral("Murature"), QStringLiteral("02 Intonaci"))};
        CQrzElemInfo e3 = elem(QStringLiteral("103"), {}, QStringLiteral("F"), {}, QStringLiteral("T9"));
        CQrzElemInfo t1 = tipo(QStringLiteral("T1"), QStringLiteral("30 cm"));
        t1.capInfos = {cap(QStringLiteral("{C3}"), QStringLiteral("Solai; travi"), QStringLiteral("03"))};
        c.elementi = {e1, e2, e3};
        c.tipi.insert(QStringLiteral("T1"), t1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.txt"));
        QString error;
        QVERIFY(CAssignDataFile::Save(path, c,
                                      [](quint8 bank, qint32 id) { return QStringLiteral("Elenco %1-%2").arg(bank).arg(id); },
                                      &error));
        const QByteArray expected = "1\r\nT1\r\n"
                                    "[1!C!1!\xA7" "1|{C3}\r\n\r\n\r\nSolai; travi\r\n03\r\n"
                                    "E101\r\n"
                                    "[1!A!0!\xA7" "1|42|0| |\"L\"| | | |* #.##0,00\xA7" "1|43|0| | | | | |* #.##0,00\xA7"
                                    "2|44|0| | | | | |* #.##0,00\r\n"
                                    "A.01 B.02\r\nElenco 1-5 Elenco 2-9\r\n\r\n\r\n"
                                    "1\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                                    "\r\n"
                                    "[1!C!1!\xA7" "1|{C1}\xA7" "1|{C2}\r\n\r\n\r\nMurature\r\n01 Murature; 02 Intonaci\r\n"
                                    "1\r\nT9\r\n\r\n\r\n\r\n\r\n\r\n"
                                    "E103\r\n\r\n\r\n\r\n\r\n\r\n"
                                    "0\r\n";
        QCOMPARE(readAll(path), expected);
    }

    // The exchange file is the add-in's: it keeps its mode; a file that
    // cannot be written is left as it was.
    void savesWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.txt"));
        QVERIFY(writeAll(path, "old\r\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        CAssignDataContent c;
        QString error;
        QVERIFY(CAssignDataFile::Save(path, c, {}, &error));
        QCOMPARE(readAll(path), QByteArray("0\r\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0640);

        if (::geteuid() == 0)
            QSKIP("the superuser writes into any folder");
        QVERIFY(writeAll(path, "old\r\n"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool saved = CAssignDataFile::Save(path, c, {}, &error);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
    }

    // Where the element part ends: a line other than "1" after the lists,
    // or the file ending inside an element (which is left out with its type).
    void endsOfTheElementPart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("types");
        QTest::newRow("no elements") << QByteArray("0\r\n0\r\n2\r\n1\r\n") << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << 0 << 0;
        const QByteArray one = "1\r\nE1\r\n1\r\nMuro\r\nF\r\n0\r\nL\r\nP\r\n\r\nW\r\n0\r\n\r\n0\r\n\r\n\r\n\r\n\r\nT1\r\nTipo\r\n\r\n\r\n\r\n\r\n";
        QTest::newRow("one element") << QByteArray("0\r\n0\r\n" + one + "0\r\n") << 1 << 1;
        QTest::newRow("cut inside the second")
            << QByteArray("0\r\n0\r\n" + one + "1\r\nE2\r\n2\r\nMuro\r\nF\r\n0\r\nL\r\nP\r\n\r\nW\r\n0\r\n\r\n0\r\n\r\n\r\n")
            << 1 << 1;
        QTest::newRow("cut in the type") << QByteArray("0\r\n0\r\n" + one.left(one.size() - 8)) << 0 << 0;
    }
    void endsOfTheElementPart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, elements);
        QFETCH(int, types);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        QVERIFY(writeAll(path, bytes));
        CAssignDataContent c;
        VPromptScript prompt;
        QVERIFY(CAssignDataFile::Load(path, c));
        QCOMPARE(c.elementi.size(), elements);
        QCOMPARE(c.tipi.size(), types);
        QVERIFY(prompt.Texts().isEmpty());
    }

    // A line too long for the reader, wherever it stands, is said rather
    // than giving an empty dialog without a word.
    void longLineIsSaid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray huge(10 * 1024 * 1024, 'x');
        const QByteArray one = "1\r\nE1\r\n1\r\nMuro\r\nF\r\n0\r\nL\r\nP\r\n\r\nW\r\n0\r\n\r\n0\r\n\r\n\r\n\r\n\r\nT1\r\nTipo\r\n\r\n\r\n\r\n\r\n";
        QTest::newRow("in the levels") << QByteArray("1\r\n" + huge + "\r\n");
        QTest::newRow("in an element") << QByteArray("0\r\n0\r\n1\r\nE1\r\n1\r\n" + huge + "\r\n");
        QTest::newRow("in the lists after") << QByteArray("0\r\n0\r\n" + one + "0\r\n1\r\n" + huge + "\r\n");
    }
    void longLineIsSaid()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        QVERIFY(writeAll(path, bytes));
        CAssignDataContent c;
        VPromptScript prompt;
        QVERIFY(!CAssignDataFile::Load(path, c));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts()[0].contains(QStringLiteral("Line")) && prompt.Texts()[0].contains(QStringLiteral("too long")),
                 qPrintable(prompt.Texts()[0]));
    }

    // A file read in parts on several threads gives what one reader gets:
    // the same records in the same order, the type named last, the lists
    // after the elements. A file cut inside an element leaves it out; a
    // line too long in a later part is met by the caller again, with its
    // line number, and reading stops where one reader stops.
    void partsReadAsOneReader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("parts");
        QTest::addColumn<qsizetype>("maxLine");
        QTest::addColumn<bool>("split");
        const QByteArray file = variedFile(300);
        QTest::newRow("two parts") << file << 2 << qsizetype(0) << true;
        QTest::newRow("three parts") << file << 3 << qsizetype(0) << true;
        QTest::newRow("eight parts") << file << 8 << qsizetype(0) << true;
        QTest::newRow("cut inside an element") << file.left(file.size() * 9 / 10) << 3 << qsizetype(0) << true;
        QTest::newRow("cut after the elements") << file.left(file.indexOf("\r\n0\r\n1\r\nW1\r\n") + 2) << 2 << qsizetype(0) << true;
        QByteArray longLine = file;
        const qsizetype at = longLine.indexOf("Elemento 280\r\n");
        longLine.insert(at, QByteArray(300, 'x'));
        QTest::newRow("line too long in the last part") << longLine << 3 << qsizetype(200) << false;
        QTest::newRow("too small to split") << file.left(file.indexOf("Elemento 3\r\n")) << 2 << qsizetype(0) << false;
    }
    void partsReadAsOneReader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, parts);
        QFETCH(qsizetype, maxLine);
        QFETCH(bool, split);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        QVERIFY(writeAll(path, bytes));
        const ReadResult one = readInParts(path, 1, maxLine);
        const ReadResult many = readInParts(path, parts, maxLine);
        QVERIFY(one.parts <= 1); // 0 when the error was thrown
        QVERIFY(one.content.elementi.size() > 0);
        QCOMPARE(many.parts > 1, split);
        QCOMPARE(many.content.elementi.size(), one.content.elementi.size());
        QCOMPARE(many.content.tipi.keys(), one.content.tipi.keys());
        QCOMPARE(dump(many.content), dump(one.content));
        QCOMPARE(many.stop, one.stop);
        QCOMPARE(many.stopLine, one.stopLine);
    }

    // A file that cannot be opened is said, with the dialog's own form.
    // A reading that runs out of memory on a thread of its own ends with
    // an exception its caller catches: what it forgets of the thread as it
    // goes needs no memory. Made only then, the thread's own storage found
    // none, and the C library ended the program without a word.
    void readingShortOfMemoryOnAThread()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        const VTestChildResult child = VTestWithAddressLimit(qint64(256) << 20, [] {
            QByteArray said = "no answer";
            std::thread reader([&said] {
                ExhaustingDevice device;
                device.open(QIODevice::ReadOnly);
                CQrzTextArchive ar(&device, CQrzTextArchive::Load);
                CAssignDataContent content;
                try {
                    CAssignDataFile::Read(ar, content);
                    said = "read";
                } catch (...) {
                    said = "failed, and said so";
                }
            });
            reader.join();
            return said;
        });
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.said, QByteArray("failed, and said so"));
    }

    void unreadableFile()
    {
        QTemporaryDir dir;
        CAssignDataContent c;
        c.elementi.append(CQrzElemInfo());
        VPromptScript prompt;
        QVERIFY(!CAssignDataFile::Load(dir.filePath(QStringLiteral("manca.txt")), c));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts()[0].startsWith(QStringLiteral("Errore: (.\\AssignDataDlg:870)\n")), qPrintable(prompt.Texts()[0]));
        QVERIFY(c.elementi.isEmpty());
        // No path: nothing is read and nothing said.
        QVERIFY(CAssignDataFile::Load(QString(), c));
        QCOMPARE(prompt.Texts().size(), 1);
    }

    // One record per family, written as the element's own record and as its
    // type's record: the price list adds its codes and list names, a
    // specification its item and print texts, safety and maintenance only
    // their assignment text.
    static CQrzElemInfo familyRecord(char family)
    {
        CQrzElemInfo r;
        switch (family) {
        case 'A':
            r.artInfos = {art(1, 42, QStringLiteral("A.01")), art(2, 7, QStringLiteral("B.02"))};
            r.artInfos[0].idArchivio = 5;
            r.artInfos[1].idArchivio = 9;
            r.inheritArt = 0;
            break;
        case 'T': // inherits, rows only from the type list: no code lines
            r.typeArtInfos = {art(1, 8, QStringLiteral("T.08"))};
            r.typeArtInfos[0].idArchivio = 5;
            break;
        case 'C':
            r.capInfos = {cap(QStringLiteral("{C1}"), QStringLiteral("Murature"), QStringLiteral("01 Murature"))};
            r.inheritCap = 0;
            break;
        case 'S': {
            CQrzElemInfo::CQrzSicInfo s;
            s.bancaDati = 2;
            s.idArchivio = 3;
            s.codeInternal = QStringLiteral("{S1}");
            s.itemText = QStringLiteral("Ponteggio");
            r.sicInfos = {s};
            break;
        }
        case 'M': {
            CQrzElemInfo::CQrzManInfo m;
            m.bancaDati = 0;
            m.idArchivio = 4;
            m.codeInternal = QStringLiteral("{M1}");
            m.itemText = QStringLiteral("Caldaia");
            r.manInfos = {m};
            r.inheritMan = 0;
            break;
        }
        }
        return r;
    }

    void writesEachFamily_data()
    {
        QTest::addColumn<char>("family");
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("price list") << 'A'
                                    << QByteArray("[1!A!0!\xA7" "1|42|0| | | | | |* #.##0,00\xA7" "2|7|0| | | | | |* #.##0,00\r\n"
                                                  "A.01 B.02\r\nElenco 1-5 Elenco 2-9\r\n\r\n\r\n");
        QTest::newRow("price list from the type") << 'T'
                                                  << QByteArray("[1!A!1!\xA7" "1|8|0| | | | | |* #.##0,00\r\n"
                                                                "\r\n\r\n\r\n\r\n");
        QTest::newRow("specification") << 'C'
                                       << QByteArray("[1!C!0!\xA7" "1|{C1}\r\n\r\n\r\nMurature\r\n01 Murature\r\n");
        QTest::newRow("safety") << 'S' << QByteArray("[1!S!1!\xA7" "2|{S1}\r\n\r\n\r\n\r\n\r\n");
        QTest::newRow("maintenance") << 'M' << QByteArray("[1!M!0!\xA7" "0|{M1}\r\n\r\n\r\n\r\n\r\n");
    }

    void writesEachFamily()
    {
        QFETCH(char, family);
        QFETCH(QByteArray, block);
        CAssignDataContent c;
        CQrzElemInfo e = familyRecord(family);
        e.elemKey = QStringLiteral("E1");
        e.typeKey = QStringLiteral("T1");
        CQrzElemInfo t = familyRecord(family);
        t.elemKey = QStringLiteral("T1");
        c.elementi = {e};
        c.tipi.insert(QStringLiteral("T1"), t);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.txt"));
        QVERIFY(CAssignDataFile::Save(path, c,
                                      [](quint8 bank, qint32 id) { return QStringLiteral("Elenco %1-%2").arg(bank).arg(id); },
                                      nullptr));
        QCOMPARE(readAll(path), "1\r\nT1\r\n" + block + "E1\r\n" + block + "0\r\n");
    }

    // Code lines: each text once, in the order first met.
    void codeLines()
    {
        CQrzElemInfo r;
        r.artInfos = {art(1, 1, QStringLiteral("B")), art(1, 2, QStringLiteral("A")), art(1, 3, QStringLiteral("B"))};
        QCOMPARE(CAssignDataFile::GetArtCodesText(r), QStringLiteral("B A"));
        QCOMPARE(CAssignDataFile::GetArtArchiviText(r, [](quint8, qint32) { return QStringLiteral("X"); }),
                 QStringLiteral("X"));
        r.capInfos = {cap(QStringLiteral("1"), QStringLiteral("t1"), QStringLiteral("p")),
                      cap(QStringLiteral("2"), QStringLiteral("t2"), QStringLiteral("p"))};
        QCOMPARE(CAssignDataFile::GetCapItemsText(r), QStringLiteral("t1; t2"));
        QCOMPARE(CAssignDataFile::GetCapCodStampaText(r), QStringLiteral("p"));
        QCOMPARE(CAssignDataFile::GetArtCodesText(CQrzElemInfo()), QString());
    }
};
VTEST_CLASS(tst_CAssignDataFile)
#include "tst_CAssignDataFile.moc"
