/*
 * Shows the page qrc:/test/dialog.htm in a real browser window and checks what passes between it
 * and the dialog: field values, clicks, command links and a posted search. TestDialog supplies the
 * values, sets the answers to clicks and records what reached it. load() comes first in each test
 * and returns only when the page's script is connected to the window. The browser works on its own
 * time, so the effects of a click are waited for with a time limit instead of being read at once.
 */
#include "vtest.h"
#include "VTestWorkWait.h"
#include "HtmlTestDoubles.h"

#include "VCommandTarget.h"
#include "VDHtmlDataExchange.h"
#include "VDHtmlDialog.h"
#include "VDHtmlDialogWnd.h"
#include "VDHtmlView.h"
#include "VHTTPCommand.h"
#include "VHelpPath.h"
#include "VHelpViewer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QHash>
#include <QtTest>

namespace {

// The test's HTML dialog: every kind of field, and application commands.
struct TestDialog : VDHtmlDialog {
    QString name = QStringLiteral("Muro");
    double amount = 20.5;
    QDateTime date{QDate(2024, 12, 31), QTime()};
    long count = 1234;
    QString choice = QStringLiteral("B");
    // The page has boxes for 10, 20 and 30; leaving out the middle one gives a pattern that
    // neither all nor none could produce.
    QList<long> opts{10, 30};
    QStringList clicks;
    // The click handler's answer by element id (not handled by default).
    QHash<QString, long> answers;
    RecordingTarget target;

    // One list of calls serves both directions: UpdateData(false) writes these members to the
    // page, UpdateData(true) reads them back. The order counts when a field cannot be read,
    // because the exchange stops there and the later members keep their values.
    void DoDataExchange(VDHtmlDataExchange *dx) override
    {
        DDX_DHtml_Text_Value(dx, QStringLiteral("name"), name);
        DDX_DHtml_Text_Value(dx, QStringLiteral("amount"), amount, QStringLiteral("#.##0,00"));
        DDX_DHtml_Text_Value(dx, QStringLiteral("date"), date, QStringLiteral("gg/MM/aaaa"));
        DDX_DHtml_Text_Value(dx, QStringLiteral("count"), count);
        DDX_DHtml_Radio_Value(dx, QStringLiteral("choice"), choice);
        DDX_DHtml_CheckBox_Value(dx, QStringLiteral("opts"), opts);
    }
    // Notes the click before answering, so cancelled clicks are recorded too. An id without an
    // entry in answers counts as not handled, and the page's own action goes on.
    long OnHtmlOnClick(const QString &id) override
    {
        clicks.append(id);
        return answers.value(id, DISP_E_MEMBERNOTFOUND);
    }
    // Application commands end in the recording target. The help search must go on to the base
    // class, which hands it to the installed viewer.
    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &posted) override
    {
        if (command.IsCommand(QStringLiteral("appcmd")))
            return command.SendCommandMsg(&target);
        return VDHtmlDialog::OnHtmlCommand(command, posted);
    }
};

// Gives false if either wait runs out, each after 30 seconds, so callers must check the result
// before they touch the page.
bool load(VDHtmlDialogWnd &window, const QUrl &url)
{
    // The spy is set up before Navigate so that the signal cannot be missed.
    QSignalSpy loaded(window.View(), &VDHtmlView::documentComplete);
    window.View()->Navigate(url);
    // Loaded, and its script in touch with the window.
    return loaded.wait(30000) && QTest::qWaitFor([&] { return window.View()->IsConnected(); }, 30000);
}

// A click where a user clicks: on the link at the page's top left.
void clickLink(VDHtmlView *view)
{
    // The web view takes its input through a child widget, its focus proxy; a click sent to the
    // view itself would not reach the page.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    // The point depends on the layout of dialog.htm: the link has to stay under it.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 20));
}

// A Qt message handler is a plain function and cannot capture anything, so the list and the
// previous handler are kept at file level.
QStringList s_warnings;
QtMessageHandler s_previousHandler = nullptr;
// Passes each message on, so the test log stays complete. s_previousHandler is called without a
// check and must be set while this handler is installed.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        s_warnings.append(text);
    s_previousHandler(type, context, text);
}

} // namespace

class tst_VDHtmlDialogWeb : public QObject {
    Q_OBJECT
private slots:
    void fieldsGoBothWays();
    void commandLinkRunsFromOwnPageOnly();
    void helpSearchPostsItsForm();
    void clickHandlerDecidesTheElementsAction_data();
    void clickHandlerDecidesTheElementsAction();
};

void tst_VDHtmlDialogWeb::fieldsGoBothWays()
{
    TestDialog dialog;
    VDHtmlDialogWnd window(&dialog);
    window.show();
    QVERIFY(load(window, QUrl(QStringLiteral("qrc:/test/dialog.htm"))));
    QVERIFY(dialog.UpdateData(false));
    QWebEnginePage *page = window.View()->page();
    QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('amount').value")), QStringLiteral("20,50"));
    QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('date').value")), QStringLiteral("31/12/2024"));
    QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('count').value")), QStringLiteral("1234"));
    // One digit for each box in page order: 10 checked, 20 not, 30 checked gives "101".
    QCOMPARE(evaluate(page, QStringLiteral("[].map.call(document.getElementsByName('opts'),"
                                           "function(e){return e.checked?'1':'0';}).join('')")),
             QStringLiteral("101"));
    // The page changes every field with its own script.
    evaluate(page, QStringLiteral("change(); 'ok'"));
    QVERIFY(dialog.UpdateData(true));
    QCOMPARE(dialog.name, QStringLiteral("Muro bis"));
    QCOMPARE(dialog.amount, 1234.5);
    QCOMPARE(dialog.date, QDateTime(QDate(2025, 2, 1), QTime()));
    QCOMPARE(dialog.count, -7L);
    QCOMPARE(dialog.choice, QStringLiteral("c"));
    // The extra parentheses keep the comma inside the braces from being taken as one between the
    // macro's arguments.
    QCOMPARE(dialog.opts, (QList<long>{20, 30}));
    // Written back in the Italian form.
    QVERIFY(dialog.UpdateData(false));
    QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('amount').value")), QStringLiteral("1234,50"));
    QCOMPARE(evaluate(page, QStringLiteral("document.getElementById('date').value")), QStringLiteral("01/02/2025"));
}

// The same link is tried from the program's own page, where its command runs, and then with a
// source outside the program, where it must not.
void tst_VDHtmlDialogWeb::commandLinkRunsFromOwnPageOnly()
{
    TestDialog dialog;
    VDHtmlDialogWnd window(&dialog);
    window.resize(400, 300);
    window.show();
    // Simulated clicks need a window that is really on the screen, so this comes before the page
    // is used.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(load(window, QUrl(QStringLiteral("qrc:/test/dialog.htm"))));
    clickLink(window.View());
    QTRY_COMPARE_WITH_TIMEOUT(dialog.target.run, QList<int>{32775}, VTestWorkWaitMs(10000));
    // value(0) gives an empty string while the list is still empty, so it can be asked again and
    // again until the click arrives.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.clicks.value(0), QStringLiteral("run"), VTestWorkWaitMs(10000));

    // The same page from a folder that is not the program's.
    QTemporaryDir outside;
    // The copy has the same content as the program's page, so only its address can make the
    // difference.
    QFile::copy(QStringLiteral(":/test/dialog.htm"), outside.filePath(QStringLiteral("dialog.htm")));
    // An outside page does not even load: the program's windows show its
    // own pages only.
    s_warnings.clear();
    // Installed just before Navigate, so that the warning about the refusal is caught.
    s_previousHandler = qInstallMessageHandler(collect);
    window.View()->Navigate(QUrl::fromLocalFile(outside.filePath(QStringLiteral("dialog.htm"))));
    // The refusal is recognised by the word "refused" in a warning; a change to that message has
    // to be followed here.
    QTRY_VERIFY_WITH_TIMEOUT(!s_warnings.filter(QStringLiteral("refused")).isEmpty(), VTestWorkWaitMs(10000));
    qInstallMessageHandler(s_previousHandler);

    // Reached all the same (a page of the help folder that links out, say),
    // its command links are ignored: the window is told the page is one it
    // did not load from the program.
    dialog.target.run.clear();
    // True means the navigation is cancelled, which happens even though the command is not run.
    // The list was cleared first because the earlier click had left 32775 in it.
    QVERIFY(dialog.OnBeforeNavigate(QUrl(QStringLiteral("quarzel:appcmd(32775)")),
                                    QUrl::fromLocalFile(outside.filePath(QStringLiteral("dialog.htm"))), {}));
    QVERIFY(dialog.target.run.isEmpty());
}

void tst_VDHtmlDialogWeb::helpSearchPostsItsForm()
{
    QTemporaryDir help;
    VHelpSetPath(help.path());
    RecordingViewer viewer;
    VHelpViewer *previous = VHelpViewer::Install(&viewer);
    TestDialog dialog;
    VDHtmlDialogWnd window(&dialog);
    window.show();
    QVERIFY(load(window, QUrl(QStringLiteral("qrc:/test/dialog.htm"))));
    // The button is clicked by script, which sends the page's form. The 'ok' at the end gives
    // evaluate a plain text as result.
    evaluate(window.View()->page(), QStringLiteral("document.getElementById('go').click(); 'ok'"));
    QTRY_COMPARE_WITH_TIMEOUT(viewer.found, QStringList{QStringLiteral("muratura e intonaco")}, VTestWorkWaitMs(10000));
    // Put back before the local viewer is destroyed.
    VHelpViewer::Install(previous);
}

void tst_VDHtmlDialogWeb::clickHandlerDecidesTheElementsAction_data()
{
    QTest::addColumn<long>("answer");
    QTest::addColumn<bool>("goesOn");
    // Not handled and 0 have the same effect on the page; of these three answers only 1 stops the
    // action.
    QTest::newRow("not handled") << VDHtmlDialog::DISP_E_MEMBERNOTFOUND << true;
    QTest::newRow("handled, action allowed") << 0L << true;
    QTest::newRow("handled, action cancelled") << 1L << false;
}

void tst_VDHtmlDialogWeb::clickHandlerDecidesTheElementsAction()
{
    QFETCH(long, answer);
    QFETCH(bool, goesOn);
    TestDialog dialog;
    // The link and the check box get the same answer, so each row covers both kinds of element.
    dialog.answers = {{QStringLiteral("run"), answer}, {QStringLiteral("agree"), answer}};
    VDHtmlDialogWnd window(&dialog);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(load(window, QUrl(QStringLiteral("qrc:/test/dialog.htm"))));
    QWebEnginePage *page = window.View()->page();

    // A check box: ticked, and its own click handler run, only when the
    // handler lets it.
    const QString agree = QStringLiteral("document.getElementById('agree')");
    // Gives the middle of the box as "x,y", measured from the top left of the visible page. These
    // numbers serve as widget coordinates as long as the page is shown unzoomed.
    const QString at = evaluate(page, QStringLiteral("(function(){var r=%1.getBoundingClientRect();"
                                                     "return Math.round(r.left+r.width/2)+','+"
                                                     "Math.round(r.top+r.height/2);})()").arg(agree));
    const QStringList xy = at.split(QLatin1Char(','));
    // Checked before xy[0] and xy[1] are used: an answer without a comma gives fewer than two
    // parts.
    QCOMPARE(xy.size(), 2);
    QWidget *target = window.View()->focusProxy() ? window.View()->focusProxy() : window.View();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.clicks, QStringList{QStringLiteral("agree")}, VTestWorkWaitMs(10000));
    // The title shows whether the box's own click handler ran: "spuntata" after it, "Prova"
    // before. A cancelled click must leave both tick and title as they were.
    const QString ticked = goesOn ? QStringLiteral("true spuntata") : QStringLiteral("false Prova");
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, agree + QStringLiteral(".checked+' '+document.title")), ticked, VTestWorkWaitMs(10000));

    // A command link: run only when the handler lets it.
    clickLink(window.View());
    QTRY_COMPARE_WITH_TIMEOUT(dialog.clicks.size(), 2, VTestWorkWaitMs(10000));
    if (goesOn) {
        QTRY_COMPARE_WITH_TIMEOUT(dialog.target.run, QList<int>{32775}, VTestWorkWaitMs(10000));
    } else {
        // A later click the handler lets through arrives after anything the
        // cancelled one could have set off.
        dialog.answers.clear();
        // With answers empty this click is not handled, so it ticks the box that the cancelled
        // click left unticked. Once the tick shows, an empty command list means the link's command
        // was really held back.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, agree + QStringLiteral(".checked+''")), QStringLiteral("true"), VTestWorkWaitMs(10000));
        QVERIFY(dialog.target.run.isEmpty());
    }
}

VTEST_CLASS(tst_VDHtmlDialogWeb)
#include "tst_VDHtmlDialogWeb.moc"
