/*
 * Checks the web archive and update logic without showing a window: replies given as bytes go
 * through the parsers, and the resulting lists, texts, addresses and dates are compared with fixed
 * values. Most cases are data tables, where a _data slot fills the rows and the slot of the same
 * name runs once for each. The tests of the periodic check, the hand-over and the passwords also
 * write shared settings, so they set or delete the entries they rely on before calling the code.
 * Passwords go to a VTestSecretStore that must be alive before the first password setter runs.
 */
#include "vtest.h"

#include "VArchiviAggiornaSuite.h"
#include "VArchiviConnection.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviResource.h"
#include "VArchiviWebArchiveList.h"
#include "VConfigRegistry.h"
#include "VHelpPath.h"
#include "VTestItalianLocale.h"
#include "VTestSecretStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QtEndian>
#include <QtTest>

using List = QList<VArchiviWebArchiveList::ArchivioInfo_t>;

namespace {
// Both parsers want their own banner and version 1 before they accept any record, so the rows put
// one of these heads before their tags and the refusal rows alter it.
const QByteArray kListHead = "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n";
const QByteArray kUpdateHead = "(c) 2004 Varnel Corp Srl QuarzelUpdate - All Rights Reserved\n[FileVersion]1\n";

// The archive stream's string form, written here by hand so that the test
// does not read the file back with the code that wrote it.
void putString(QByteArray &out, const QByteArray &text)
{
    // One length byte serves up to 254 characters, since 255 is the mark that a 16-bit length
    // follows. A text of 300 therefore starts with FF 2C 01 on a little-endian machine.
    if (text.size() < 255) {
        out.append(char(text.size()));
    } else {
        out.append(char(0xFF));
        const quint16 n = quint16(text.size());
        out.append(reinterpret_cast<const char *>(&n), 2);
    }
    out.append(text);
}

// Four bytes, lowest first, whatever the machine: 101 is written as 65 00 00 00.
void putInt(QByteArray &out, qint32 v)
{
    const qint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}
} // namespace

class tst_VArchiviWebLogic : public QObject {
    Q_OBJECT
private slots:
    void parseList_data();
    void parseList();
    void treeGroupsAndChecks();
    void downloadName_data();
    void downloadName();
    void requestUrls();
    void statusText_data();
    void statusText();
    void periodicCheck_data();
    void periodicCheck();
    void parseUpdate_data();
    void parseUpdate();
    void buildDate_data();
    void buildDate();
    void handOverBytes();
    void passwordsLiveInTheKeyring();
};

void tst_VArchiviWebLogic::parseList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstUrl");

    // A [NewRecord] with nothing read before it adds no record, so two of them give two records
    // and not three.
    QTest::newRow("new record before each") << kListHead + "[NewRecord]\n[ANome]a.dce\n[NewRecord]\n[ANome]b.dce\n" << 2 << "a.dce" << "";
    // A tag is found anywhere in a line and its value runs to the line's end. The name therefore
    // swallows the second tag, while the address is still read, with its leading blank. The row
    // also shows that a first record needs no [NewRecord].
    QTest::newRow("tags take the rest of the line")
        << kListHead + "[ANome]x.dce [AUrl] https://h/x\n" << 1 << "x.dce [AUrl] https://h/x" << " https://h/x";
    QTest::newRow("wrong banner") << QByteArray("(c) 2002 other\n[FileVersion]1\n[ANome]a\n") << 0 << "" << "";
    QTest::newRow("wrong version") << QByteArray(kListHead).replace("]1", "]2") + "[ANome]a\n" << 0 << "" << "";
    // A value that cannot be read leaves the record untouched, and the following [NewRecord] has
    // nothing to close.
    QTest::newRow("unparsed date makes no record") << kListHead + "[ADataP]not a date\n[NewRecord]\n" << 0 << "" << "";
    QTest::newRow("parsed date makes a record") << kListHead + "[ADataP]13/11/2024\n" << 1 << "" << "";
    // The last record is kept even though neither a [NewRecord] nor a line end follows it.
    QTest::newRow("record at the end") << kListHead + "[TArch]5\n[ANome]s.dsi\n[AUrl]https://h/s" << 1 << "s.dsi" << "https://h/s";
}

void tst_VArchiviWebLogic::parseList()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    QFETCH(QString, firstName);
    QFETCH(QString, firstUrl);
    List list;
    VArchiviWebArchiveList::Parse(reply, list);
    QCOMPARE(list.size(), count);
    // An empty list has no first element to look at, so the rows that expect none stop at the
    // count.
    if (count) {
        QCOMPARE(list[0].ANome, firstName);
        QCOMPARE(list[0].AUrl, firstUrl);
        QCOMPARE(list[0].checked, 0);
    }
}

void tst_VArchiviWebLogic::treeGroupsAndChecks()
{
    List list;
    VArchiviWebArchiveList::Parse(kListHead
                                      + "[NewRecord]\n[TArch]5\n[ANome]s1\n[ADim]3000\n"
                                        "[NewRecord]\n[TArch]0\n[ANome]e1\n[ADim]1000\n"
                                        "[NewRecord]\n[TArch]17\n[ANome]outside\n"
                                        "[NewRecord]\n[TArch]5\n[ANome]s2\n[ADim]2000\n"
                                        "[NewRecord]\n[TArch]-1\n[ANome]negative\n",
                                  list);
    QCOMPARE(list.size(), 5);
    VArchiviWebArchiveList web;
    web.SetList(list);
    const auto groups = web.Groups();
    QCOMPARE(groups.size(), 2); // types 17 and -1 have no line
    QCOMPARE(groups[0].type, 5);
    // Entries are positions in the whole list, not within the group: s1 is at 0 and s2 at 3.
    // SetChecked and Details take the same positions.
    QCOMPARE(groups[0].entries, (QList<int>{0, 3}));
    QCOMPARE(groups[1].type, 0);
    QCOMPARE(groups[1].text, VArchiviLoadString(15131));

    // Checking a group is checking each of its lines: each size once.
    for (int index : groups[0].entries)
        web.SetChecked(index, true);
    web.SetChecked(0, true);
    QCOMPARE(web.CheckedCount(), 2);
    QCOMPARE(web.CheckedSize(), 5000.0);
    QCOMPARE(web.CheckedSizeText(), QStringLiteral("5"));
    web.SetChecked(3, false);
    QCOMPARE(web.CheckedCount(), 1);
    QCOMPARE(web.CheckedSize(), 3000.0);
    // -1 stands for no line chosen and gives a general text instead of an archive's details.
    QCOMPARE(web.Details(-1), VArchiviLoadString(15168));
    // The details drop the fraction: 3000 / 1024 is about 2.93 and shows as 2 KB.
    QVERIFY(web.Details(0).contains(QStringLiteral("2 KB")));
}

// The name comes from the server's list and is to become a local file name, so only the part after
// the last slash or backslash is kept. An empty result means that no usable name is left.
void tst_VArchiviWebLogic::downloadName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "prezzi.dce" << "prezzi.dce";
    QTest::newRow("parent steps") << "../../prezzi.dce" << "prezzi.dce";
    QTest::newRow("windows folders") << "..\\..\\a\\prezzi.dce" << "prezzi.dce";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("only a folder") << "archivi/" << "";
    // The part after the slash is itself a step to the parent folder, so it is refused and not
    // returned.
    QTest::newRow("dot dot") << "a/.." << "";
    QTest::newRow("empty") << "" << "";
    // A control character would cut or garble the name the file system gets.
    QTest::newRow("nul") << QStringLiteral("prezzi.dce") + QChar(0) + QStringLiteral(".txt") << "";
    QTest::newRow("line feed") << "a\nb.dce" << "";
    QTest::newRow("escape") << "\x1b[31mprezzi.dce" << "";
    QTest::newRow("delete") << "prezzi\x7f.dce" << "";
    // Letters outside ASCII pass unchanged; only control characters make a name unusable.
    QTest::newRow("accented") << "però.dce" << "però.dce";
}

void tst_VArchiviWebLogic::downloadName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(VArchiviWebArchiveList::DownloadName(name), file);
}

void tst_VArchiviWebLogic::requestUrls()
{
    // The date has the form of the compiler's __DATE__, which pads a one-digit day with a blank.
    // It becomes month-day-year without leading zeros, 11-3-2024, and goes into the first address
    // only; the second has a fixed date.
    const QStringList urls = VArchiviAggiornaSuiteClass::RequestUrls(QStringLiteral("https://u.example/"), "Nov  3 2024");
    QCOMPARE(urls, (QStringList{QStringLiteral("https://u.example/QuarzelUpdate/GetUpdate.asp?TipoProg=9&Vers1=19&Vers2=20&DataCmp=11-3-2024"),
                                QStringLiteral("https://u.example/QuarzelUpdate/GetUpdate.asp?TipoProg=1&Vers1=19&Vers2=20&DataCmp=01-01-2000")}));
}

// The detail column is a string resource number, with 0 for a status that has no text of its own.
// The numbers run on across the gap in the codes: 400 to 415 map to 15142 to 15157, so 404 gives
// 15142 + 4 = 15146, and 500 goes on at 15158.
void tst_VArchiviWebLogic::statusText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("detail");
    QTest::newRow("400") << 400 << 15142;
    QTest::newRow("404") << 404 << 15146;
    QTest::newRow("415") << 415 << 15157;
    QTest::newRow("500") << 500 << 15158;
    QTest::newRow("505") << 505 << 15163;
    QTest::newRow("499") << 499 << 0;
    // 416 lies just past the first run, so it must get the general text and not 15158, which
    // belongs to 500.
    QTest::newRow("416") << 416 << 0;
}

void tst_VArchiviWebLogic::statusText()
{
    QFETCH(int, status);
    QFETCH(int, detail);
    // Each text starts with the same heading. A status without its own detail gets a general
    // sentence with the number filled in.
    const QString expected = VArchiviLoadString(15141) + (detail ? VArchiviLoadString(detail) : VArchiviLoadString(15164).arg(status));
    QCOMPARE(VArchiviHttpStatusText(status), expected);
}

void tst_VArchiviWebLogic::periodicCheck_data()
{
    QTest::addColumn<int>("interval"); // -1: not stored
    QTest::addColumn<QString>("lastRun"); // empty: never
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("due");
    const QDate d16(2024, 11, 16), d15(2024, 11, 15);
    QTest::newRow("never checked") << 14 << "" << d15 << true;
    // Without a last check the answer is yes even when the interval is 0; switching off counts
    // only once a date is stored.
    QTest::newRow("never checked, off") << 0 << "" << d15 << true;
    QTest::newRow("off with a last check") << 0 << "01//11//2024" << d16 << false;
    // The check is due when more days than the interval have passed. From 1 to 15 November is 14
    // days, not yet more than 14; the 16th makes 15. The stored date puts the day first: read as
    // 11 January it would already be due here.
    QTest::newRow("day 14 of 14") << 14 << "01//11//2024" << d15 << false;
    QTest::newRow("day 15 of 14") << 14 << "01//11//2024" << d16 << true;
    // An interval above the allowed 365 is not used as it stands but replaced by the default of
    // 14.
    QTest::newRow("400 reads as 14") << 400 << "01//11//2024" << d15 << false;
    QTest::newRow("400 reads as 14, later") << 400 << "01//11//2024" << d16 << true;
    QTest::newRow("unset reads as 14") << -1 << "01//11//2024" << d16 << true;
    QTest::newRow("unreadable last check") << 14 << "ieri" << d15 << true;
}

void tst_VArchiviWebLogic::periodicCheck()
{
    QFETCH(int, interval);
    QFETCH(QString, lastRun);
    QFETCH(QDate, today);
    QFETCH(bool, due);
    VConfigRegistry config;
    // Rows share the stored settings, so the entry is deleted first; otherwise the row with -1
    // would read the interval of the row before.
    config.DeleteEntry(QStringLiteral("Program"), QStringLiteral("AutoUpdateCheck"));
    if (interval >= 0)
        SetAutoUpdateCheckOn(interval);
    config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("AutoUpdateLastRun"), lastRun);
    // The date comes from this function and not from the system clock, which keeps the rows valid
    // on any day.
    VArchiviAggiornaSuiteClass check([today] { return today; });
    // Asked before CheckUpdate, which stores today as the last run and would turn the answer to
    // no.
    QCOMPARE(check.IsDue(), due);
    // A check that is not due writes nothing; one that runs writes today
    // first, whatever comes of the requests (none can be made here).
    config.WriteProfileString(QStringLiteral("Program"), QStringLiteral("UpdateService"), QStringLiteral("https://127.0.0.1:1"));
    check.CheckUpdate(0);
    // Works in both directions: a due row must now hold today, and a row that is not due must
    // still hold 1 November, which is no row's today.
    QCOMPARE(GetLastAutoUpdateDate() == today, due);
}

void tst_VArchiviWebLogic::parseUpdate_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("wait");
    // Blanks before the command are kept and those at the end are cut. Fields without a tag keep
    // their defaults, -1 for the type and 1 for the wait.
    QTest::newRow("defaults") << kUpdateHead + "[TCmd]  copia  \n" << 1 << -1 << "  copia" << 1;
    // An explicit 0 has to win over the default wait of 1. The values describe the first action;
    // the second is only counted.
    QTest::newRow("two actions") << kUpdateHead + "[NewRecord]\n[TTipo]3\n[TWait]0\n[NewRecord]\n[TTipo]4\n" << 2 << 3 << "" << 0;
    // The banner is compared with regard to case, so the lower-case head gives no action and the
    // remaining columns go unused.
    QTest::newRow("banner in other case") << QByteArray(kUpdateHead).toLower() + "[TTipo]3\n" << 0 << 0 << "" << 0;
}

void tst_VArchiviWebLogic::parseUpdate()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    QList<VArchiviAggiornaSuiteClass::Action_t> actions;
    VArchiviAggiornaSuiteClass::ParseReply(reply, actions);
    QCOMPARE(actions.size(), count);
    if (count) {
        QTEST(actions[0].type, "type");
        QTEST(actions[0].command, "command");
        QTEST(actions[0].wait, "wait");
    }
}

void tst_VArchiviWebLogic::buildDate_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("year");
    QTest::newRow("two-digit day") << QByteArray("Nov 13 2024") << 11 << 13 << 2024;
    QTest::newRow("one-digit day") << QByteArray("Mar  3 2025") << 3 << 3 << 2025;
    QTest::newRow("other case") << QByteArray("dec 31 2026") << 12 << 31 << 2026;
    // A month that is not recognised gives 13, one past December, while day and year are still
    // read.
    QTest::newRow("unknown month") << QByteArray("Foo 1 2000") << 13 << 1 << 2000;
}

void tst_VArchiviWebLogic::buildDate()
{
    QFETCH(QByteArray, date);
    int month = 0, day = 0, year = 0;
    VArchiviAggiornaSuiteClass::BuildDate(date.constData(), month, day, year);
    QTEST(month, "month");
    QTEST(day, "day");
    QTEST(year, "year");
}

void tst_VArchiviWebLogic::handOverBytes()
{
    VTestSecretStore keyring;
    VConfigRegistry config;
    const QString section = QStringLiteral("Program");
    config.WriteProfileString(section, QStringLiteral("Models"), QStringLiteral("/m"));
    config.WriteProfileString(section, QStringLiteral("SystemModels"), QStringLiteral("/s"));
    VHelpSetPath(QStringLiteral("/h"));
    // Any value other than 0 is meant as switched on: the 5 set here is expected as 1 in the
    // stream.
    SetProxyUse(5);
    SetProxyName(QStringLiteral("proxy:3128"));
    SetProxyUserName(QStringLiteral("mario"));
    QVERIFY(SetProxyUserPassword(QStringLiteral("però")));
    SetHTTPUserName(QString());
    QVERIFY(SetHTTPUserPassword(QString()));
    QList<VArchiviAggiornaSuiteClass::Action_t> actions(1);
    actions[0].type = 2;
    actions[0].command = QStringLiteral("copy");
    // Longer than 254 characters, so that the long form of the string length is covered too.
    actions[0].destination = QString(300, QLatin1Char('d'));
    actions[0].wait = 0;

    // The order of these calls is the format itself: strings and numbers carry no names, so a
    // field moved, added or left out shifts all that follows. A change to WriteHandOver needs the
    // same change here.
    QByteArray expected;
    putInt(expected, 101);
    putInt(expected, 0);
    putInt(expected, 0);
    putString(expected, "");
    putString(expected, QDir(QCoreApplication::applicationDirPath()).absolutePath().toLatin1() + '/');
    putString(expected, "/m");
    putString(expected, "/s");
    putString(expected, "/h");
    putInt(expected, 1);
    putString(expected, "proxy:3128");
    putString(expected, "mario");
    // Texts are written in Latin-1, where the accented letter is the single byte F2; UTF-8 would
    // take two bytes and change the length in front.
    putString(expected, "per\xf2");
    putString(expected, "");
    putString(expected, "");
    // The action starts right after the web login's two empty texts, with its type and no count in
    // between.
    putInt(expected, 2);
    putString(expected, "copy");
    putString(expected, QByteArray(300, 'd'));
    putString(expected, "");
    putInt(expected, 0);
    putInt(expected, 0);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(VArchiviAggiornaSuiteClass::WriteHandOver(buffer, actions));
    // Compared as hex so that a difference in binary bytes can be read in the failure message.
    QCOMPARE(buffer.data().toHex(), expected.toHex());
}

void tst_VArchiviWebLogic::passwordsLiveInTheKeyring()
{
    VTestSecretStore keyring;
    // The two passwords differ after a common beginning. The getters would thus reveal one
    // overwriting the other, and a single search for that beginning covers both in the settings
    // file.
    QVERIFY(SetProxyUserPassword(QStringLiteral("segreto-proxy")));
    QVERIFY(SetHTTPUserPassword(QStringLiteral("segreto-web")));
    QCOMPARE(GetProxyUserPassword(), QStringLiteral("segreto-proxy"));
    QCOMPARE(GetHTTPUserPassword(), QStringLiteral("segreto-web"));
    QFile settings(VConfigRegistry().GetFileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("segreto"));
    // Storing an empty password succeeds and leaves nothing to read back, which is how a password
    // is removed.
    QVERIFY(SetProxyUserPassword(QString()));
    QCOMPARE(GetProxyUserPassword(), QString());
}

VTEST_CLASS(tst_VArchiviWebLogic)
#include "tst_VArchiviWebLogic.moc"
