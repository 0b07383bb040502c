/*
 * Checks the dialog's field exchange, its handling of addresses about to be opened and the
 * building of help topic addresses, all without a browser window. The exchange tests fill a
 * VDHtmlForm by hand, point a VDHtmlDataExchange at it and call the static DDX functions;
 * m_bSaveAndValidate sets the direction, true from page to variable and false from variable to
 * page. The navigation test calls OnBeforeNavigate itself and reads what a recording target and a
 * recording viewer caught. Each test takes its rows from the slot of the same name ending in
 * _data.
 */
#include "vtest.h"
#include "HtmlTestDoubles.h"

#include "VCommandTarget.h"
#include "VDHtmlDataExchange.h"
#include "VDHtmlDialog.h"
#include "VDHtmlForm.h"
#include "VHTTPCommand.h"
#include "VHelp.h"
#include "VHelpPath.h"
#include "VHelpViewer.h"
#include "VPromptScript.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The group tests set name and leave id empty, the text tests do the reverse, so each kind of
// exchange has to find its element through that one attribute.
VDHtmlForm::Element field(const QString &id, const QString &name, const QString &type, const QString &value,
                          bool checked = false)
{
    VDHtmlForm::Element e;
    e.id = id;
    e.name = name;
    e.type = type;
    e.value = value;
    e.checked = checked;
    return e;
}

// A group of three option buttons or check boxes named name, with values
// a, b, c; checked lists the ones checked ("ac").
void addGroup(VDHtmlForm &form, const QString &name, const QString &type, const QString &checked)
{
    // The middle value is a capital B, so that a row with "b" shows whether the exchange ignores
    // case. checked holds small letters, hence the toLower().
    for (const QString &v : {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")})
        form.Append(field(QString(), name, type, v, checked.contains(v.toLower())));
}

// Gives the checked values in small letters, in the order Find returns them: a and c checked give
// "ac", none gives an empty string.
QString checkedOf(const VDHtmlForm &form, const QString &name)
{
    QString out;
    for (int i : form.Find(name)) {
        if (form.At(i).checked)
            out += form.At(i).value.toLower();
    }
    return out;
}

// A dialog of ours that runs application commands on a target.
struct CommandDialog : VDHtmlDialog {
    RecordingTarget target;
    // Keeps appcmd for the recording target and passes the rest on; without the call to the base
    // class the other commands that arrive here would be lost.
    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &posted) override
    {
        if (command.IsCommand(QStringLiteral("appcmd")))
            return command.SendCommandMsg(&target);
        return VDHtmlDialog::OnHtmlCommand(command, posted);
    }
};

} // namespace

// Qt Test finds the slots by name, so a data slot must be called exactly like its test plus _data.
// The class is declared in a .cpp file, so its moc output has to be included at the end.
class tst_VDHtmlDialogLogic : public QObject {
    Q_OBJECT
private slots:
    void radioAndCheckBoxes_data();
    void radioAndCheckBoxes();
    void textValues_data();
    void textValues();
    void unreadableFieldFailsAndTakesFocus_data();
    void unreadableFieldFailsAndTakesFocus();
    void navigation_data();
    void navigation();
    void helpTopicStaysInItsBook_data();
    void helpTopicStaysInItsBook();
};

// checkedBefore and checkedAfter are written as checkedOf gives them. The variable is one value
// for option buttons and a list joined with ";" for check boxes.
void tst_VDHtmlDialogLogic::radioAndCheckBoxes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("checkedBefore");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("checkedAfter");
    QTest::addColumn<QString>("variableAfter");
    // Option buttons: to the page the matching button (any case) is checked.
    QTest::newRow("radio to page") << "radio" << false << "a" << "b" << "b" << "b";
    // A value that no button has leaves the page alone: a stays checked and the variable keeps x.
    QTest::newRow("radio to page, no match") << "radio" << false << "a" << "x" << "a" << "x";
    QTest::newRow("radio saved") << "radio" << true << "c" << "a" << "c" << "c";
    // With no button checked the variable is emptied; it does not keep its old a.
    QTest::newRow("radio saved, none checked empties") << "radio" << true << "" << "a" << "" << "";
    // Check boxes: exactly the boxes named by the ";" parts are checked.
    QTest::newRow("boxes to page") << "checkbox" << false << "b" << "A;c" << "ac" << "A;c";
    // Split at ";", the text gives c and some empty parts, which match no box. So a and b lose
    // their check, and the variable itself is not tidied up.
    QTest::newRow("boxes to page, empty parts") << "checkbox" << false << "abc" << ";;c;" << "c" << ";;c;";
    // The values of the checked boxes replace the old x, joined with ";" and with none at the end.
    QTest::newRow("boxes saved") << "checkbox" << true << "ac" << "x" << "ac" << "a;c";
    QTest::newRow("boxes saved, none checked") << "checkbox" << true << "" << "a;b" << "" << "";
}

void tst_VDHtmlDialogLogic::radioAndCheckBoxes()
{
    QFETCH(QString, type);
    QFETCH(bool, save);
    QFETCH(QString, checkedBefore);
    QFETCH(QString, variable);
    VDHtmlForm form;
    addGroup(form, QStringLiteral("g"), type, checkedBefore);
    VDHtmlDataExchange dx;
    dx.m_bSaveAndValidate = save;
    // dx only points at the form, so what the exchange does to the page can be read from form
    // afterwards.
    dx.m_pForm = &form;
    if (type == QLatin1String("radio"))
        VDHtmlDialog::DDX_DHtml_Radio_Value(&dx, QStringLiteral("g"), variable);
    else
        VDHtmlDialog::DDX_DHtml_CheckBox_Value(&dx, QStringLiteral("g"), variable);
    // In the saving rows checkedAfter equals checkedBefore: reading the page must not change it.
    QTEST(checkedOf(form, QStringLiteral("g")), "checkedAfter");
    QTEST(variable, "variableAfter");
    // A value without a match and a group with nothing checked are ordinary results, not failures.
    QVERIFY(!dx.m_bFailed);
}

void tst_VDHtmlDialogLogic::textValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QString>("expected"); // the value read, written back to the page
    // Numbers in the pattern's Italian form: no grouping in the field, and a
    // "." typed is a decimal mark.
    QTest::newRow("amount comma") << "double" << "1234,5" << "1234,50";
    QTest::newRow("amount point typed") << "double" << "1234.5" << "1234,50";
    // In a whole number the point is a grouping mark, unlike in the amount above: "-1.234" is read
    // as -1234 and written back without the point.
    QTest::newRow("long") << "long" << "-1.234" << "-1234";
    // Day comes before month, and the two-digit year 25 is read as 2025. Writing back pads day and
    // month to two digits.
    QTest::newRow("date") << "date" << "1/2/25" << "01/02/2025";
    // Text crosses unchanged, with the blanks at both ends.
    QTest::newRow("text") << "text" << " as typed " << " as typed ";
}

void tst_VDHtmlDialogLogic::textValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, pageText);
    VDHtmlForm form;
    form.Append(field(QStringLiteral("f"), QString(), QStringLiteral("text"), pageText));
    VDHtmlDataExchange dx;
    dx.m_pForm = &form;
    const QString number = QStringLiteral("#.##0,00"), date = QStringLiteral("gg/MM/aaaa");
    double d = 0;
    long l = 0;
    QDateTime t;
    QString s;
    // The same calls serve both directions, because only m_bSaveAndValidate tells them which way
    // to go. The variables live outside the lambda, so the value read by the first call is the one
    // written by the second.
    auto exchange = [&] {
        if (kind == QLatin1String("double"))
            VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), d, number);
        else if (kind == QLatin1String("long"))
            VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), l);
        else if (kind == QLatin1String("date"))
            VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), t, date);
        else
            VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), s);
    };
    dx.m_bSaveAndValidate = true;
    exchange();
    QVERIFY(!dx.m_bFailed);
    // Until here the field holds the text as typed; the second exchange replaces it with the
    // formatted value, and that is what expected is compared with.
    dx.m_bSaveAndValidate = false;
    exchange();
    QTEST(form.At(0).value, "expected");
}

void tst_VDHtmlDialogLogic::unreadableFieldFailsAndTakesFocus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("double") << "double";
    QTest::newRow("long") << "long";
    QTest::newRow("date") << "date";
}

// The same dx goes through a field that cannot be read and then through a good one, to show that a
// failure leaves the variable alone, gives one message, moves the focus and ends the exchange.
void tst_VDHtmlDialogLogic::unreadableFieldFailsAndTakesFocus()
{
    QFETCH(QString, kind);
    VDHtmlForm form;
    form.Append(field(QStringLiteral("f"), QString(), QStringLiteral("text"), QStringLiteral("abc")));
    // This field could be read without trouble, so if later still says "before" at the end, the
    // cause is the failure of f.
    form.Append(field(QStringLiteral("g"), QString(), QStringLiteral("text"), QStringLiteral("kept")));
    VDHtmlDataExchange dx;
    dx.m_bSaveAndValidate = true;
    dx.m_pForm = &form;
    // Has to exist before the failing call, since it collects the texts of the messages shown.
    VPromptScript prompt;
    // The starting values differ from 0 and from an empty date, so a variable reset by the failed
    // reading would show.
    double d = 7;
    long l = 7;
    QDateTime t(QDate(2020, 1, 1), QTime());
    if (kind == QLatin1String("double"))
        VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), d, QStringLiteral("#.##0,00"));
    else if (kind == QLatin1String("long"))
        VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), l);
    else
        VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("f"), t, QStringLiteral("gg/MM/aaaa"));
    QString later = QStringLiteral("before");
    VDHtmlDialog::DDX_DHtml_Text_Value(&dx, QStringLiteral("g"), later);
    QVERIFY(dx.m_bFailed);
    QCOMPARE(form.Focus(), QStringLiteral("f"));
    QCOMPARE(prompt.Texts().size(), 1);
    QCOMPARE(d, 7.0);
    QCOMPARE(l, 7L);
    QCOMPARE(t, QDateTime(QDate(2020, 1, 1), QTime()));
    // The exchange stops at the field that failed.
    QCOMPARE(later, QStringLiteral("before"));
}

// source is the page the request comes from. cancelled is the result of OnBeforeNavigate: true
// means the browser must not go to the address, whether or not a command was run.
void tst_VDHtmlDialogLogic::navigation_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("posted");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QStringList>("help"); // pages shown and texts searched
    const QString own = QStringLiteral("qrc:/test/dialog.htm");
    const QString outside = QStringLiteral("file:///tmp/elsewhere/page.htm");
    QTest::newRow("appcmd") << "quarzel:appcmd(32775)" << own << QByteArray() << true << QList<int>{32775}
                            << QStringList();
    QTest::newRow("appcmd in capitals") << "QUARZEL:appcmd(32775)" << own << QByteArray() << true
                                        << QList<int>{32775} << QStringList();
    // A command from a page outside the program is not run, yet the navigation is cancelled all
    // the same.
    QTest::newRow("appcmd from outside") << "quarzel:appcmd(32775)" << outside << QByteArray() << true
                                         << QList<int>{} << QStringList();
    // Here the source address is empty; it does not count as a page of the program, so the command
    // is not run.
    QTest::newRow("appcmd from a frame") << "quarzel:appcmd(32775)" << QString() << QByteArray() << true
                                         << QList<int>{} << QStringList();
    // The posted data is form encoded: the field a is passed over, "+" becomes a blank and "%21"
    // becomes "!", which gives "muro a secco!".
    QTest::newRow("helpfind") << "quarzel:helpfind" << own << QByteArray("a=1&textfind=muro+a+secco%21") << true
                              << QList<int>{} << QStringList{"muro a secco!"};
    // An empty search text is cancelled like the others but starts no search.
    QTest::newRow("helpfind empty") << "quarzel:helpfind" << own << QByteArray("textfind=") << true << QList<int>{}
                                    << QStringList();
    QTest::newRow("helpindex") << "quarzel:helpindex" << own << QByteArray() << true << QList<int>{}
                               << QStringList{"index.htm"};
    // The topic is what follows ".chm::/", with "%20" decoded to a blank. Unlike a command, it is
    // also shown when the link stands on an outside page.
    QTest::newRow("help topic") << "file:///x/guidarapida.chm::/Capitoli%20e%20voci.htm" << outside << QByteArray()
                                << true << QList<int>{} << QStringList{"Capitoli e voci.htm"};
    QTest::newRow("help topic, empty") << "guidarapida.chm::/" << own << QByteArray() << true << QList<int>{}
                                       << QStringList{};
    // Although it contains ".chm::/", an address with this scheme is not taken as a help topic and
    // the navigation goes on.
    QTest::newRow("help store address") << "mk:@MSITStore:c:/guida.chm::/a.htm" << own << QByteArray() << false
                                        << QList<int>{} << QStringList();
    QTest::newRow("plain page") << "qrc:/test/other.htm" << own << QByteArray() << false << QList<int>{}
                                << QStringList();
}

void tst_VDHtmlDialogLogic::navigation()
{
    QFETCH(QString, address);
    QFETCH(QString, source);
    QFETCH(QByteArray, posted);
    // The test puts no pages in this folder: only the addresses handed to the viewer matter.
    QTemporaryDir help;
    VHelpSetPath(help.path());
    RecordingViewer viewer;
    // The recording viewer is a local, so the previous one must be back in place before this
    // function ends. That is done right after the call and before the checks, because a failing
    // check returns at once.
    VHelpViewer *previous = VHelpViewer::Install(&viewer);
    CommandDialog dialog;
    const bool cancelled = dialog.OnBeforeNavigate(QUrl(address), QUrl(source), posted);
    VHelpViewer::Install(previous);
    QTEST(cancelled, "cancelled");
    QTEST(dialog.target.run, "commands");
    // The help column holds both kinds of result, so page names come first and searched texts
    // after them.
    QStringList seen;
    for (const QUrl &page : std::as_const(viewer.shown))
        seen.append(page.fileName());
    seen += viewer.found;
    QTEST(seen, "help");
    // The file name alone does not tell where a page lies. The "/" after the folder keeps out a
    // neighbour whose name merely begins the same.
    for (const QUrl &page : std::as_const(viewer.shown))
        QVERIFY(page.toLocalFile().startsWith(help.path() + QStringLiteral("/")));
}

void tst_VDHtmlDialogLogic::helpTopicStaysInItsBook_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page"); // relative to the help folder, empty: refused
    QTest::newRow("topic") << "Quarzel" << "/a/b.htm" << "Quarzel/a/b.htm";
    // Backslashes are turned into slashes, so both ways of writing a topic give the same page.
    QTest::newRow("backslashes") << "Quarzel" << "\\a\\b.htm" << "Quarzel/a/b.htm";
    // The ".." parts would lead out of the book's folder, so no address is given at all.
    QTest::newRow("climbs out") << "Quarzel" << "/../../etc/passwd" << "";
    // The book must be a plain name: one with a folder in it is refused even when the topic is a
    // good one.
    QTest::newRow("book with folder") << "../x" << "/a.htm" << "";
    QTest::newRow("no topic") << "Quarzel" << "/" << "";
}

void tst_VDHtmlDialogLogic::helpTopicStaysInItsBook()
{
    QFETCH(QString, book);
    QFETCH(QString, topic);
    QFETCH(QString, page);
    VHelpSetPath(QStringLiteral("/guida"));
    const QUrl url = VHelpTopicUrl(book, topic);
    // A refusal is an empty address. Both sides are brought to an empty string for it, since
    // "/guida/" with an empty page added would never match.
    QCOMPARE(url.isEmpty() ? QString() : url.toLocalFile(), page.isEmpty() ? QString() : "/guida/" + page);
}

VTEST_CLASS(tst_VDHtmlDialogLogic)
#include "tst_VDHtmlDialogLogic.moc"
