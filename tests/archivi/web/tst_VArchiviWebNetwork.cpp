#include "vtest.h"
#include "VTestWorkWait.h"
#include "TestWebServer.h"

#include "VArchiviAggiornaSuite.h"
#include "VArchiviConnection.h"
#include "FakeArchiviType.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviInternet.h"
#include "VArchiviResource.h"
#include "VArchiviWebArchiveList.h"
#include "VConfigRegistry.h"
#include "VGuiServices.h"
#include "VProgress.h"
#include "VPromptScript.h"
#include "VTestFileSizeLimit.h"
#include "VTestSecretStore.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QWizard>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>

#include <limits>


namespace {
const QByteArray kHead = "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n";

// Counts the progress texts, so a test sees that a download showed progress.
class CountingProgress : public VProgress {
public:
    static inline QStringList texts;
    void SetTitle(const QString &) override {}
    void SetText(const QString &text) override { texts.append(text); }
    void SetRange(qint64, qint64) override {}
    void SetPos(qint64 pos) override { m_pos = pos; }
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override { return false; }

private:
    qint64 m_pos = 0;
};

// A progress window whose user presses Cancel a while after it opened.
class CancellingProgress : public CountingProgress {
public:
    static inline int afterMs = 300;
    CancellingProgress() { m_clock.start(); }
    bool CheckCancel() override { return m_clock.elapsed() >= afterMs; }

private:
    QElapsedTimer m_clock;
};

// A progress window that takes its time now and then (a repaint, a busy
// machine): the network is then faster than the reader.
class SlowProgress : public CountingProgress {
public:
    void SetText(const QString &) override
    {
        if (++m_calls % 64 == 0)
            QThread::msleep(2);
    }

private:
    int m_calls = 0;
};

const QByteArray kNetworkUpdateHead = "(c) 2004 Varnel Corp Srl QuarzelUpdate - All Rights Reserved\n[FileVersion]1\n";

// Asks the archive list service or the update service, as the user's
// operation does; whether nothing was listed.
bool listsNothing(bool archiveList)
{
    if (archiveList) {
        VArchiviWebArchiveList list;
        list.LoadArchiveList();
        return list.List().isEmpty();
    }
    VArchiviAggiornaSuiteClass check;
    check.FetchUpdates();
    return check.Actions().isEmpty();
}

// The largest resident size the process reached since the last reset (in
// KB), and the reset: the peak of one piece of work, whatever came before.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QString downloadFolder()
{
    QString folder;
    VArchiviWebArchiveList::GetDownloadPath(folder, false);
    return folder;
}
} // namespace

class tst_VArchiviWebNetwork : public QObject {
    Q_OBJECT
private:
    TestWebServer m_server;
    QSslConfiguration m_systemTls;

    void useService()
    {
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"), m_server.Url());
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("UpdateService"), m_server.Url());
    }
    // A GET of a test file through proxy on a new session, the stored proxy
    // login of mario holding storedPassword and prompt answering the login
    // dialog.
    std::unique_ptr<VArchiviInternetFile> getThroughProxy(TestProxy &proxy, const QString &storedPassword, VArchiviLoginPrompt prompt,
                                                          std::unique_ptr<VArchiviInternetSession> &session)
    {
        if (!proxy.Start() || !SetProxyUserPassword(storedPassword))
            return {};
        SetProxyUse(1);
        SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
        SetProxyUserName(QStringLiteral("mario"));
        const VArchiviLoginPrompt previous = VArchiviSetLoginPrompt(std::move(prompt));
        VArchiviGetInternetSession(session);
        std::unique_ptr<VArchiviInternetFile> file;
        VArchiviGetInternetFile(file, m_server.Url(QStringLiteral("/f/sic.dsi")), session.get(), VArchiviInternetTransferBinary);
        VArchiviSetLoginPrompt(previous);
        return file;
    }
    // The two update requests answer one action each.
    void serveUpdates()
    {
        const QStringList urls = VArchiviAggiornaSuiteClass::RequestUrls(m_server.Url(), VArchiviAggiornaSuiteClass::LibraryBuildDate());
        const QString base = m_server.Url();
        m_server.routes.insert(urls[0].mid(base.size()), {200, kNetworkUpdateHead + "[NewRecord]\n[TTipo]2\n[TCmd]copia  \n[TDst]/opt/q\n"});
        m_server.routes.insert(urls[1].mid(base.size()), {200, kNetworkUpdateHead + "[NewRecord]\n[TTipo]1\n[TCmd]avvia\n[TWait]0\n"});
    }

    QByteArray listReply() const
    {
        return kHead + "[NewRecord]\n[TArch]0\n[ANome]prezzi.dce\n[ADim]5000\n[AUrl]" + m_server.Url(QStringLiteral("/f/prezzi.dce")).toLatin1()
             + "\n[NewRecord]\n[TArch]5\n[ANome]../sic.dsi\n[AUrl]" + m_server.Url(QStringLiteral("/f/sic.dsi")).toLatin1()
             + "\n[NewRecord]\n[TArch]5\n[ANome]rotto.dsi\n[ADim]4000\n[AUrl]" + m_server.Url(QStringLiteral("/f/rotto.dsi")).toLatin1() + "\n";
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listAndDownload();
    void partOfTheList_data();
    void partOfTheList();
    void failedDownloadsLeaveNothing();
    void errorsOfTheService_data();
    void errorsOfTheService();
    void refusedCertificate();
    void serviceOutOfReachIsToldOnce_data();
    void serviceOutOfReachIsToldOnce();
    void bodyTimeIsCapped_data();
    void bodyTimeIsCapped();
    void proxyLogin_data();
    void proxyLogin();
    void proxyThatNeverAccepts();
    void cancelBeforeTheProxyAsks_data();
    void cancelBeforeTheProxyAsks();
    void quietServerRunsOutOfTime_data();
    void quietServerRunsOutOfTime();
    void slowServerRunsOutOfTime_data();
    void slowServerRunsOutOfTime();
    void cancelWhileWaiting_data();
    void cancelWhileWaiting();
    void oversizedReplies_data();
    void oversizedReplies();
    void downloadGoesToDiskAsItComes();
    void updateCheckHandsOver();
    void handOverWriteFailureIsTold();
};

void tst_VArchiviWebNetwork::initTestCase()
{
    // Only this test trusts the throw-away certificate of its own server.
    m_systemTls = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = m_systemTls;
    trusting.addCaCertificate(TestWebServer::Certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    QVERIFY(!TestWebServer::Certificate().isNull());
    QVERIFY(m_server.Start());
    m_server.routes.insert(QStringLiteral("/f/prezzi.dce"), {200, QByteArray(5000, 'p'), false});
    m_server.routes.insert(QStringLiteral("/f/sic.dsi"), {200, QByteArray("sicurezza"), false});
    m_server.routes.insert(QStringLiteral("/f/rotto.dsi"), {200, QByteArray(4000, 'r'), true});
}

void tst_VArchiviWebNetwork::init()
{
    QDir(downloadFolder()).removeRecursively();
    m_server.routes.insert(QStringLiteral("/Archive/GetArchiveList.asp"), {200, listReply(), false});
    m_server.requests.clear();
    SetProxyUse(0);
    useService();
}

void tst_VArchiviWebNetwork::cleanupTestCase()
{
    QSslConfiguration::setDefaultConfiguration(m_systemTls);
}

void tst_VArchiviWebNetwork::listAndDownload()
{
    VPromptScript prompt;
    CountingProgress::texts.clear();
    const auto previous = VProgress::SetFactory([] { return std::make_unique<CountingProgress>(); });
    VArchiviImportWizardDlgWeb page;
    page.initializePage();
    VProgress::SetFactory(previous);
    QVERIFY(m_server.requests.size() >= 1);
    QVERIFY(m_server.requests[0].startsWith(QStringLiteral("/Archive/GetArchiveList.asp?TipoProg=")));
    QVERIFY(m_server.requests[0].contains(QStringLiteral("&TipoArch=")));

    // The tree: price lists first (first seen), then safety, lines checkable.
    QTreeWidget *tree = page.Tree();
    QVERIFY(tree->topLevelItemCount() >= 2);
    QTreeWidgetItem *prices = tree->topLevelItem(0);
    QCOMPARE(prices->text(0), VArchiviLoadString(15131));
    QCOMPARE(prices->child(0)->text(0), QStringLiteral("prezzi.dce"));
    QTreeWidgetItem *safety = tree->topLevelItem(1);
    QCOMPARE(safety->childCount(), 2);

    // Check the price list and the first safety archive, as a click on their boxes does.
    prices->child(0)->setCheckState(0, Qt::Checked);
    safety->child(0)->setCheckState(0, Qt::Checked);
    QCOMPARE(page.List().CheckedCount(), 2);
    QCOMPARE(page.List().CheckedSize(), 5000.0);

    prompt.Answer(VPrompt::IDOK);
    CountingProgress::texts.clear();
    VProgress::SetFactory([] { return std::make_unique<CountingProgress>(); });
    const bool moved = page.validatePage();
    VProgress::SetFactory(previous);
    QVERIFY2(moved, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    // Progress in KB of the announced size, and the download kept in its folder
    // whatever the folder steps of the name.
    QVERIFY(CountingProgress::texts.contains(VArchiviLoadString(15178).arg(QStringLiteral("prezzi.dce")).arg(0).arg(4).arg(0.0, 0, 'f', 1)));
    QFile prezzi(downloadFolder() + QStringLiteral("prezzi.dce"));
    QVERIFY(prezzi.open(QIODevice::ReadOnly));
    QCOMPARE(prezzi.readAll(), QByteArray(5000, 'p'));
    QFile sic(downloadFolder() + QStringLiteral("sic.dsi"));
    QVERIFY(sic.open(QIODevice::ReadOnly));
    QCOMPARE(sic.readAll(), QByteArray("sicurezza"));
    QStringList files;
    QVERIFY(page.GetDownloadedFiles(files));
    QCOMPARE(files, (QStringList{downloadFolder() + QStringLiteral("prezzi.dce"), downloadFolder() + QStringLiteral("sic.dsi")}));
}

// A list that fails part way still offers what came before the failure:
// Next downloads what is ticked, with that one request, and "Riprova" asks
// for the list again.
void tst_VArchiviWebNetwork::partOfTheList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("lastFails"); // else the second type fails
    QTest::newRow("500 on the last type") << 500 << true;
    QTest::newRow("404 on the last type") << 404 << true;
    QTest::newRow("500 on the second type") << 500 << false;
}

void tst_VArchiviWebNetwork::partOfTheList()
{
    QFETCH(int, status);
    QFETCH(bool, lastFails);
    FakeArchiviType prices(0, QStringLiteral("ele")), specifications(4, QStringLiteral("cap")), safety(5, QStringLiteral("sic"));
    const auto &types = VArchiviCreate::s_aArchiviCreate;
    QVERIFY(types.size() >= 3);
    const VArchiviCreate *fails = lastFails ? static_cast<VArchiviCreate *>(&safety) : &specifications;
    // The test's types list an archive each until the one that fails, which
    // answers with an error; the library's own types list nothing.
    const QString base = m_server.Url();
    QStringList listRequests, listed, routed;
    const auto forget = qScopeGuard([&] {
        for (const QString &path : std::as_const(routed))
            m_server.routes.remove(path);
    });
    for (VArchiviCreate *type : types) {
        const QString request = VArchiviWebArchiveList::RequestUrl(base, *type).mid(base.size());
        QVERIFY2(!listRequests.contains(request), "two archive types ask the same list");
        listRequests << request;
        routed << request;
        if (type == fails) {
            m_server.routes.insert(request, {status, "errore"});
            break;
        }
        if (type != &prices && type != &specifications) {
            m_server.routes.insert(request, {200, kHead});
            continue;
        }
        const QString name = QStringLiteral("archivio%1.dce").arg(type->GetType());
        const QString file = QStringLiteral("/f/") + name;
        m_server.routes.insert(request, {200, kHead + "[NewRecord]\n[TArch]" + QByteArray::number(type->GetType()) + "\n[ANome]"
                                                  + name.toLatin1() + "\n[ADim]300\n[AUrl]" + m_server.Url(file).toLatin1() + "\n"});
        m_server.routes.insert(file, {200, QByteArray(300, char('a' + listed.size()))});
        routed << file;
        listed << name;
    }
    QVERIFY(!listed.isEmpty());

    VPromptScript prompt;
    QWizard wizard;
    auto *page = new VArchiviImportWizardDlgWeb;
    auto *after = new QWizardPage;
    wizard.addPage(page);
    wizard.addPage(after);
    wizard.show(); // the page asks for the list as it first shows
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // One request per type up to the failure, which is told once and said
    // on the page beside "Riprova".
    QCOMPARE(m_server.requests, listRequests);
    QCOMPARE(prompt.Texts(), QStringList{VArchiviHttpStatusText(status)});
    QCOMPARE(page->List().List().size(), listed.size());
    auto *failure = page->findChild<QLabel *>(QStringLiteral("failure"));
    auto *retry = page->findChild<QPushButton *>(QStringLiteral("retry"));
    QVERIFY(failure && retry);
    QVERIFY2(failure->isVisible() && failure->text().contains(VArchiviHttpStatusText(status)), qPrintable(failure->text()));
    QVERIFY(retry->isVisible());

    // The first archive listed ticked, with the space bar on its line.
    QTreeWidget *tree = page->Tree();
    QTreeWidgetItem *first = tree->topLevelItem(0)->child(0);
    QVERIFY(first);
    QCOMPARE(first->text(0), listed.value(0));
    tree->setFocus();
    tree->setCurrentItem(first);
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(first->checkState(0), Qt::Checked);
    QCOMPARE(page->List().CheckedCount(), 1);

    // Next downloads it: its request alone, then the next page.
    m_server.requests.clear();
    prompt.Answer(VPrompt::IDOK);
    QTest::mouseClick(wizard.button(QWizard::NextButton), Qt::LeftButton);
    QCOMPARE(m_server.requests, QStringList{QStringLiteral("/f/") + listed.value(0)});
    QCOMPARE(prompt.Texts().size(), 2);
    QCOMPARE(prompt.Texts().value(1), VArchiviLoadString(15170));
    QCOMPARE(wizard.currentPage(), after);
    QStringList files;
    QVERIFY(page->GetDownloadedFiles(files));
    QCOMPARE(files, QStringList{downloadFolder() + listed.value(0)});
    QFile downloaded(files.value(0));
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), QByteArray(300, 'a'));

    // Back on the page, "Riprova" asks for the list again, once per type
    // up to the failure, which is told again.
    QTest::mouseClick(wizard.button(QWizard::BackButton), Qt::LeftButton);
    QCOMPARE(wizard.currentPage(), page);
    m_server.requests.clear();
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(m_server.requests, listRequests);
    QCOMPARE(prompt.Texts().size(), 3);
    QCOMPARE(page->List().List().size(), listed.size());
    QVERIFY(failure->isVisible() && retry->isVisible());
}

void tst_VArchiviWebNetwork::failedDownloadsLeaveNothing()
{
    VPromptScript prompt;
    VArchiviWebArchiveList list;
    QList<VArchiviWebArchiveList::ArchivioInfo_t> entries;
    VArchiviWebArchiveList::Parse(listReply(), entries);
    // A missing file, a cut transfer and a size the service announced wrong.
    entries[0].AUrl = m_server.Url(QStringLiteral("/f/nowhere.dce"));
    entries[1].ADim = 12; // "sicurezza" has 9 bytes
    // A name from the list with a NUL in it would reach the file system cut.
    VArchiviWebArchiveList::ArchivioInfo_t nul = entries[1];
    nul.ANome = QStringLiteral("sic.dsi") + QChar(0) + QStringLiteral(".exe");
    entries.append(nul);
    for (auto &e : entries)
        e.checked = 1;
    list.SetList(entries);
    prompt.Answer(VPrompt::IDOK);
    // Nothing downloaded: nothing to import, the page stays.
    QVERIFY(!list.DownloadArchives());
    QCOMPARE(QDir(downloadFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QStringList files;
    QVERIFY(!list.GetDownloadedFiles(files));
    QVERIFY(prompt.Texts().contains(VArchiviHttpStatusText(404)));
    QVERIFY(prompt.Texts().join(QLatin1Char('|')).contains(VArchiviLoadString(15985)));
    QVERIFY(prompt.Texts().contains(VArchiviLoadString(15981).arg(nul.ANome)));
}

void tst_VArchiviWebNetwork::errorsOfTheService_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hasFile");
    QTest::newRow("404") << "/nothing" << VArchiviHttpStatusText(404) << true;
    QTest::newRow("plain http") << "http://127.0.0.1:9/x" << VArchiviLoadString(15987).arg(QStringLiteral("http://127.0.0.1:9/x")) << false;
    QTest::newRow("not an address") << "https://" << VArchiviLoadString(15986).arg(QStringLiteral("https://")) << false;
}

void tst_VArchiviWebNetwork::errorsOfTheService()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    QFETCH(bool, hasFile);
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    std::unique_ptr<VArchiviInternetFile> file;
    const QString url = address.startsWith(QLatin1Char('/')) ? m_server.Url(address) : address;
    VArchiviGetInternetFile(file, url, session.get(), VArchiviInternetTransferBinary);
    QCOMPARE(bool(file), hasFile);
    if (file) {
        int status = 0;
        QVERIFY(file->QueryInfoStatusCode(status));
        VArchiviHttpStatusMessage(status);
    }
    QCOMPARE(prompt.Texts(), QStringList{message});
}

void tst_VArchiviWebNetwork::refusedCertificate()
{
    // The system's trust alone does not know the test's certificate.
    const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    QSslConfiguration::setDefaultConfiguration(m_systemTls);
    VPromptScript prompt;
    VArchiviWebArchiveList list;
    list.LoadArchiveList();
    QSslConfiguration::setDefaultConfiguration(trusting);
    QVERIFY(list.List().isEmpty());
    QVERIFY(prompt.Texts().value(0).startsWith(VArchiviLoadString(15167)));
    QVERIFY(m_server.requests.isEmpty());
}

// A service out of reach fails the list of every archive type alike: the
// user is told once, with the reason, not once or twice per type.
void tst_VArchiviWebNetwork::serviceOutOfReachIsToldOnce_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("nothing listens") << false;
    QTest::newRow("certificate refused") << true;
}

void tst_VArchiviWebNetwork::serviceOutOfReachIsToldOnce()
{
    QFETCH(bool, listening);
    const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const auto trustAgain = qScopeGuard([&trusting] { QSslConfiguration::setDefaultConfiguration(trusting); });
    if (listening) {
        QSslConfiguration::setDefaultConfiguration(m_systemTls);
    } else {
        // A port that was free a moment ago: nothing answers there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"),
                                             QStringLiteral("https://127.0.0.1:%1").arg(port));
    }
    // Several archive types, each asked for in turn.
    FakeArchiviType prices(0, QStringLiteral("ele")), specifications(4, QStringLiteral("cap")), safety(5, QStringLiteral("sic"));
    QVERIFY(VArchiviCreate::s_aArchiviCreate.size() > 3);
    VPromptScript prompt;
    VArchiviWebArchiveList list;
    list.LoadArchiveList();
    QVERIFY(list.List().isEmpty());
    QCOMPARE(prompt.Texts().size(), 1);
    QVERIFY2(prompt.Texts().value(0).startsWith(VArchiviLoadString(15167) + QLatin1Char('\n')), qPrintable(prompt.Texts().value(0)));
    QVERIFY(m_server.requests.isEmpty());
}

// The time a download is given grows with the size the list declares, up
// to a cap: a list that declares 10^9 bytes does not hold a slow download
// for 17 hours.
void tst_VArchiviWebNetwork::bodyTimeIsCapped_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("nothing") << qint64(0) << qint64(0);
    QTest::newRow("negative") << qint64(-5) << qint64(0);
    QTest::newRow("16 KB") << qint64(16 * 1024) << qint64(1024);
    QTest::newRow("50 MB") << qint64(50) * 1024 * 1024 << qint64(50) * 1024 * 1024 / 16;
    QTest::newRow("10^9 bytes") << qint64(1000000000) << VArchiviLongestBodyMs;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << VArchiviLongestBodyMs;
}

void tst_VArchiviWebNetwork::bodyTimeIsCapped()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, ms);
    QCOMPARE(VArchiviBodyTimeLimit(bytes), ms);
    QVERIFY(VArchiviLongestBodyMs <= 2 * 60 * 60 * 1000);
}

void tst_VArchiviWebNetwork::proxyLogin_data()
{
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<QStringList>("typed"); // passwords the user types, in turn; "" cancels
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("typingMs"); // how long the user takes to type; when set, beyond the quiet time and the request's time limit
    QTest::newRow("stored login") << "giusta" << QStringList() << true << 0 << 0;
    QTest::newRow("typed after the stored one") << "sbagliata" << QStringList{"giusta"} << true << 1 << 0;
    QTest::newRow("typed wrong, then right") << "sbagliata" << QStringList{"no", "giusta"} << true << 2 << 0;
    QTest::newRow("cancelled") << "sbagliata" << QStringList{""} << false << 1 << 0;
    QTest::newRow("typed slowly") << "sbagliata" << QStringList{"giusta"} << true << 1 << VArchiviQuietTimeLimit + 500;
}

void tst_VArchiviWebNetwork::proxyLogin()
{
    QFETCH(QString, storedPassword);
    QFETCH(QStringList, typed);
    QFETCH(bool, fetched);
    QFETCH(int, asked);
    QFETCH(int, typingMs);
    const int previousLimit = VArchiviSetRequestTimeLimit(typingMs > 0 ? typingMs / 2 : VArchiviRequestTimeLimit());
    TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
    int calls = 0;
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    const std::unique_ptr<VArchiviInternetFile> file = getThroughProxy(proxy, storedPassword, [&](QString &user, QString &password, bool) {
        if (calls >= typed.size() || typed[calls++].isEmpty())
            return false;
        user = QStringLiteral("mario");
        password = typed[calls - 1];
        QTest::qWait(typingMs);
        return true;
    }, session);
    VArchiviSetRequestTimeLimit(previousLimit);
    QVERIFY(file);
    int status = 0;
    QVERIFY2(file->QueryInfoStatusCode(status), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    QCOMPARE(status == 200, fetched);
    if (fetched)
        QCOMPARE(file->ReadAll(100), QByteArray("sicurezza"));
    else
        QCOMPARE(status, 407);
    QCOMPARE(calls, asked);
    // What the user typed served this request only.
    QCOMPARE(GetProxyUserPassword(), storedPassword);
    QVERIFY(proxy.connects <= VArchiviProxyAttempts);
}

// A proxy that refuses every login gets no more than the attempt limit of
// requests: the first without a login, the first resend with the stored
// login without asking, then the user's, never more than 19 times asked.
void tst_VArchiviWebNetwork::proxyThatNeverAccepts()
{
    TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
    int asked = 0;
    int askedBeforeStoredTried = 0;
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    const std::unique_ptr<VArchiviInternetFile> file = getThroughProxy(proxy, QStringLiteral("memorizzata"), [&](QString &user, QString &password, bool) {
        ++asked;
        if (proxy.authorizations.size() < 2)
            ++askedBeforeStoredTried;
        user = QStringLiteral("mario");
        password = QStringLiteral("sbagliata");
        return true;
    }, session);
    QVERIFY(file);
    int status = 0;
    QVERIFY(file->QueryInfoStatusCode(status));
    QCOMPARE(status, 407);
    QCOMPARE(proxy.connects, VArchiviProxyAttempts);
    QVERIFY(proxy.authorizations.value(0).isEmpty());
    QCOMPARE(proxy.authorizations.value(1), "Basic " + QByteArray("mario:memorizzata").toBase64());
    QCOMPARE(askedBeforeStoredTried, 0);
    QVERIFY2(asked >= 1 && asked <= VArchiviProxyAttempts - 1, qPrintable(QString::number(asked)));
    QVERIFY(m_server.requests.isEmpty());
}

// Cancel pressed in the progress window before the proxy asked for a
// login: no login window comes after it, and the request ends cancelled,
// without a message.
void tst_VArchiviWebNetwork::cancelBeforeTheProxyAsks_data()
{
    QTest::addColumn<QString>("storedUser");
    QTest::newRow("stored user") << "mario";
    QTest::newRow("no user stored") << "";
}

void tst_VArchiviWebNetwork::cancelBeforeTheProxyAsks()
{
    QFETCH(QString, storedUser);
    TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
    QVERIFY(proxy.Start());
    SetProxyUse(1);
    SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
    SetProxyUserName(storedUser);
    QVERIFY(SetProxyUserPassword(QString()));
    int asked = 0;
    const VArchiviLoginPrompt previous = VArchiviSetLoginPrompt([&asked](QString &, QString &, bool) {
        ++asked;
        return false;
    });
    CancellingProgress::afterMs = 0;
    CancellingProgress progress;
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    session->SetProgress(&progress);
    std::unique_ptr<VArchiviInternetFile> file;
    VArchiviGetInternetFile(file, m_server.Url(QStringLiteral("/f/sic.dsi")), session.get(), VArchiviInternetTransferBinary);
    VArchiviSetLoginPrompt(previous);
    QCOMPARE(asked, 0);
    QVERIFY(file);
    QVERIFY(file->Cancelled());
    QCOMPARE(prompt.Texts(), QStringList());
    QVERIFY(m_server.requests.isEmpty());
}

// A server that sends a byte now and then (each one restarts the 3 s
// transfer time-out) no longer holds the list or the update check for
// ever: the request ends at its overall time limit, and the user is told.
void tst_VArchiviWebNetwork::slowServerRunsOutOfTime_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("archive list") << "list";
    QTest::newRow("update check") << "update";
}

void tst_VArchiviWebNetwork::slowServerRunsOutOfTime()
{
    QFETCH(QString, operation);
    const int limit = 1500;
    const int previousLimit = VArchiviSetRequestTimeLimit(limit);
    const TestWebServer::Route slow{200, kHead + QByteArray(200, 'x'), false, 500};
    m_server.routes.insert(QStringLiteral("/Archive/GetArchiveList.asp"), slow);
    m_server.routes.insert(QStringLiteral("/QuarzelUpdate/GetUpdate.asp"), slow);
    VPromptScript prompt;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(listsNothing(operation == QLatin1String("list")));
    const qint64 took = clock.elapsed();
    VArchiviSetRequestTimeLimit(previousLimit);
    m_server.routes.remove(QStringLiteral("/QuarzelUpdate/GetUpdate.asp"));
    // The list stops at the first failed type; the update check makes two requests.
    const int requests = operation == QLatin1String("list") ? 1 : 2;
    QCOMPARE(m_server.requests.size(), requests);
    // Ended by the limit, not by the reply coming whole (a bound of the work
    // itself, not of the machine's speed).
    QVERIFY2(took < slow.body.size() * qint64(slow.trickleMs) / 2, qPrintable(QString::number(took)));
    QCOMPARE(prompt.Texts().count(VArchiviLoadString(15973)), requests);
}

// A server that goes quiet, before its answer (not even the secure
// handshake) or in the middle of it, ends the request after the quiet time,
// long before the request's own limit, and the user is told why.
void tst_VArchiviWebNetwork::quietServerRunsOutOfTime_data()
{
    QTest::addColumn<bool>("headersSent");
    QTest::newRow("silent from the start") << false;
    QTest::newRow("silent after the headers") << true;
}

void tst_VArchiviWebNetwork::quietServerRunsOutOfTime()
{
    QFETCH(bool, headersSent);
    // Accepts the connection and says nothing.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString url = headersSent ? m_server.Url(QStringLiteral("/f/muto.dce"))
                                    : QStringLiteral("https://127.0.0.1:%1/f/muto.dce").arg(silent.serverPort());
    m_server.routes.insert(QStringLiteral("/f/muto.dce"), {200, QByteArray(10, 'm'), false, 60000});
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    const VArchiviReplyResult got = VArchiviGetReply(session.get(), url, reply);
    const qint64 took = clock.elapsed();
    m_server.routes.remove(QStringLiteral("/f/muto.dce"));
    QCOMPARE(int(got), int(headersSent ? VArchiviReplyResult::Failed : VArchiviReplyResult::NoReply));
    const QString told = headersSent ? VArchiviLoadString(15973) : VArchiviLoadString(15167) + QLatin1Char('\n') + VArchiviLoadString(15973);
    QCOMPARE(prompt.Texts(), QStringList{told});
    // Ended by the quiet time, before the request's own limit.
    QVERIFY2(took < VArchiviRequestTimeLimit(), qPrintable(QString::number(took)));
}

// Cancel in the progress window ends a request that waits for a slow
// server, and the operation stops without an error message.
void tst_VArchiviWebNetwork::cancelWhileWaiting_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("archive list") << "list";
    QTest::newRow("update check") << "update";
    QTest::newRow("download") << "download";
}

void tst_VArchiviWebNetwork::cancelWhileWaiting()
{
    QFETCH(QString, operation);
    const TestWebServer::Route slow{200, kHead + QByteArray(500, 'x'), false, 400};
    m_server.routes.insert(QStringLiteral("/Archive/GetArchiveList.asp"), slow);
    m_server.routes.insert(QStringLiteral("/QuarzelUpdate/GetUpdate.asp"), slow);
    m_server.routes.insert(QStringLiteral("/f/lento.dce"), {200, QByteArray(500, 'l'), false, 400});
    CancellingProgress::afterMs = 600;
    const auto previous = VProgress::SetFactory([] { return std::make_unique<CancellingProgress>(); });
    VPromptScript prompt;
    QElapsedTimer clock;
    clock.start();
    QStringList expected;
    if (operation == QLatin1String("list")) {
        VArchiviWebArchiveList list;
        list.LoadArchiveList();
        QVERIFY(list.List().isEmpty());
    } else if (operation == QLatin1String("update")) {
        VArchiviAggiornaSuiteClass check;
        QCOMPARE(check.CheckUpdate(1), 0);
        QVERIFY(check.Actions().isEmpty());
    } else {
        VArchiviWebArchiveList list;
        VArchiviWebArchiveList::ArchivioInfo_t entry;
        entry.ANome = QStringLiteral("lento.dce");
        entry.AUrl = m_server.Url(QStringLiteral("/f/lento.dce"));
        entry.checked = 1;
        list.SetList({entry});
        prompt.Answer(VPrompt::IDOK);
        QVERIFY(!list.DownloadArchives());
        QVERIFY(!QFile::exists(downloadFolder() + entry.ANome));
        expected = QStringList{VArchiviLoadString(15170), VArchiviLoadString(15182)};
    }
    const qint64 took = clock.elapsed();
    VProgress::SetFactory(previous);
    m_server.routes.remove(QStringLiteral("/QuarzelUpdate/GetUpdate.asp"));
    // Ended by the Cancel, long before the slow reply would have come whole.
    QVERIFY2(took < slow.body.size() * qint64(slow.trickleMs) / 2, qPrintable(QString::number(took)));
    QCOMPARE(m_server.requests.size(), 1);
    QCOMPARE(prompt.Texts(), expected);
}

// A list or update reply beyond the limit is refused with a clear message,
// whether the server announced its size or not, and nothing of it is used.
void tst_VArchiviWebNetwork::oversizedReplies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("announced");
    QTest::newRow("list, size announced") << "/Archive/GetArchiveList.asp" << true;
    QTest::newRow("list, size not announced") << "/Archive/GetArchiveList.asp" << false;
    QTest::newRow("update, size announced") << "/QuarzelUpdate/GetUpdate.asp" << true;
    QTest::newRow("update, size not announced") << "/QuarzelUpdate/GetUpdate.asp" << false;
}

void tst_VArchiviWebNetwork::oversizedReplies()
{
    QFETCH(QString, path);
    QFETCH(bool, announced);
    // A valid reply with one record, then far more than the limit.
    QByteArray body = path.startsWith(QLatin1String("/Archive")) ? listReply() : kNetworkUpdateHead + "[NewRecord]\n[TCmd]copia\n";
    body += QByteArray(VArchiviMaxReplyBytes, '\n');
    TestWebServer::Route big{200, body};
    big.announced = announced;
    m_server.routes.insert(path, big);
    VPromptScript prompt;
    QVERIFY(listsNothing(path.startsWith(QLatin1String("/Archive"))));
    m_server.routes.remove(QStringLiteral("/QuarzelUpdate/GetUpdate.asp"));
    QVERIFY2(prompt.Texts().contains(VArchiviLoadString(15974).arg(VArchiviMaxReplyBytes / (1024 * 1024))),
             qPrintable(prompt.Texts().join(QLatin1Char('|'))));
}

// A large download goes to disk as it arrives: the memory the process
// needs does not grow with the size of the archive, also when the server
// (in a thread of its own here) sends faster than the reader takes.
void tst_VArchiviWebNetwork::downloadGoesToDiskAsItComes()
{
#ifdef VTEST_SANITIZED
    QSKIP("the address sanitizer keeps freed memory for a while");
#endif
    constexpr qint64 size = 160 * 1024 * 1024;
    QThread thread;
    auto *fast = new TestWebServer;
    fast->routes.insert(QStringLiteral("/f/grande.dce"), {200, {}, false, 0, size});
    fast->moveToThread(&thread);
    thread.start();
    bool started = false;
    QMetaObject::invokeMethod(fast, [fast, &started] { started = fast->Start(); }, Qt::BlockingQueuedConnection);
    VArchiviWebArchiveList list;
    VArchiviWebArchiveList::ArchivioInfo_t entry;
    entry.ANome = QStringLiteral("grande.dce");
    entry.AUrl = fast->Url(QStringLiteral("/f/grande.dce"));
    entry.ADim = int(size);
    entry.checked = 1;
    list.SetList({entry});
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDOK);
    const bool reset = resetPeak();
    const qint64 before = peakKb();
    const auto previous = VProgress::SetFactory([] { return std::make_unique<SlowProgress>(); });
    const bool downloaded = started && list.DownloadArchives();
    VProgress::SetFactory(previous);
    const qint64 grew = peakKb() - before;
    QMetaObject::invokeMethod(fast, [fast] { delete fast; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    QVERIFY(started);
    QVERIFY2(downloaded, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    QCOMPARE(QFileInfo(downloadFolder() + entry.ANome).size(), size);
    QFile::remove(downloadFolder() + entry.ANome);
    if (!reset)
        QSKIP("this system cannot reset the peak memory size");
    QVERIFY2(grew < 48 * 1024, qPrintable(QStringLiteral("%1 KB more at the peak").arg(grew)));
}

// The update check from the service's replies to the hand-over file that the
// updater program receives, the user answering the question with a click.
void tst_VArchiviWebNetwork::updateCheckHandsOver()
{
    serveUpdates();
    QTemporaryDir dir;
    const QString updater = dir.filePath(QStringLiteral("aggiorna.sh"));
    const QString received = dir.filePath(QStringLiteral("ricevuto"));
    {
        QFile script(updater);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n[ \"$1\" = //Open ] && cp \"$2\" \"" + QFile::encodeName(received) + ".part\" && mv \""
                     + QFile::encodeName(received) + ".part\" \"" + QFile::encodeName(received) + "\"\n");
    }
    QFile::setPermissions(updater, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("UpdaterProgram"), updater);
    SetAutoUpdateCheckOn(14);
    SetLastAutoUpdateDate(QDate(2000, 1, 1));

    VGuiServices::Install();
    QStringList questions;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&questions] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        questions.append(box->text());
        // A box without Yes is not the question: closed, it is named by the
        // comparison of the questions below rather than ending the test.
        if (auto *yes = box->findChild<QPushButton *>(QStringLiteral("IDYES")))
            QTest::mouseClick(yes, Qt::LeftButton);
        else
            box->reject();
    });
    answer.start(20);
    VArchiviAggiornaSuiteClass check([] { return QDate(2000, 2, 1); });
    const int started = check.CheckUpdate(0);
    answer.stop();
    VGuiServices::Uninstall();
    VConfigRegistry().DeleteEntry(QStringLiteral("Program"), QStringLiteral("UpdaterProgram"));

    QCOMPARE(questions, QStringList{VArchiviLoadString(15269)});
    QCOMPARE(started, 1);
    QCOMPARE(m_server.requests.size(), 2);
    QCOMPARE(GetLastAutoUpdateDate(), QDate(2000, 2, 1));
    // What the updater got: the actions of both replies, in order.
    QList<VArchiviAggiornaSuiteClass::Action_t> expected(2);
    expected[0].type = 2;
    expected[0].command = QStringLiteral("copia");
    expected[0].destination = QStringLiteral("/opt/q");
    expected[1].type = 1;
    expected[1].command = QStringLiteral("avvia");
    expected[1].wait = 0;
    QBuffer handOver;
    handOver.open(QIODevice::WriteOnly);
    QVERIFY(VArchiviAggiornaSuiteClass::WriteHandOver(handOver, expected));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), VTestWorkWaitMs(10000));
    QFile got(received);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll().toHex(), handOver.data().toHex());
    // It carries the logins: only its owner may read it.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(check.HandOverFile()) & others, QFileDevice::Permissions());
    QFile::remove(check.HandOverFile());
}

// The user said Yes, but the hand-over file cannot be written (a full disk
// here): the user hears why, and nothing is left in the temporary folder.
void tst_VArchiviWebNetwork::handOverWriteFailureIsTold()
{
    serveUpdates();
    VArchiviAggiornaSuiteClass check;
    check.FetchUpdates();
    QCOMPARE(check.Actions().size(), 2);
    QTemporaryDir temp;
    const VTestChildResult child = VTestWithFileSizeLimit(16, [&check, &temp] {
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        const int started = check.HandOver();
        return (QByteArray::number(started) + '\n' + prompt.Texts().join(QLatin1Char('\n')).toUtf8());
    });
    QCOMPARE(child.exitCode, 0);
    const QStringList lines = QString::fromUtf8(child.said).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("0"));
    QCOMPARE(lines.value(1), VArchiviLoadString(15269));
    const QString told = lines.mid(2).join(QLatin1Char('\n'));
    QVERIFY2(told.startsWith(VArchiviLoadString(15975).section(QLatin1Char('"'), 0, 0)), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("File too large")), qPrintable(told));
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

VTEST_CLASS(tst_VArchiviWebNetwork)
#include "tst_VArchiviWebNetwork.moc"
