#include "vtest.h"
#include "TestWebServer.h"

#include "VArchiviConnection.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviInternet.h"
#include "VArchiviResource.h"
#include "VArchiviWebArchiveList.h"
#include "VConfigRegistry.h"
#include "VProgress.h"
#include "VPromptScript.h"
#include "VTestSecretStore.h"

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QTreeWidget>
#include <QtTest>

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

    void useService() { VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"), m_server.Url()); }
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
    void failedDownloadsLeaveNothing();
    void errorsOfTheService_data();
    void errorsOfTheService();
    void refusedCertificate();
    void proxyLogin_data();
    void proxyLogin();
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

void tst_VArchiviWebNetwork::failedDownloadsLeaveNothing()
{
    VPromptScript prompt;
    VArchiviWebArchiveList list;
    QList<VArchiviWebArchiveList::ArchivioInfo_t> entries;
    VArchiviWebArchiveList::Parse(listReply(), entries);
    // A missing file, a cut transfer and a size the service announced wrong.
    entries[0].AUrl = m_server.Url(QStringLiteral("/f/nowhere.dce"));
    entries[1].ADim = 12; // "sicurezza" has 9 bytes
    for (auto &e : entries)
        e.checked = 1;
    list.SetList(entries);
    prompt.Answer(VPrompt::IDOK);
    QVERIFY(list.DownloadArchives());
    QCOMPARE(QDir(downloadFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QStringList files;
    QVERIFY(!list.GetDownloadedFiles(files));
    QVERIFY(prompt.Texts().contains(VArchiviHttpStatusText(404)));
    QVERIFY(prompt.Texts().join(QLatin1Char('|')).contains(VArchiviLoadString(15985)));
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
    QVERIFY(prompt.Texts().contains(VArchiviLoadString(15167)));
    QVERIFY(m_server.requests.isEmpty());
}

void tst_VArchiviWebNetwork::proxyLogin_data()
{
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<QStringList>("typed"); // passwords the user types, in turn; "" cancels
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<int>("asked");
    QTest::newRow("stored login") << "giusta" << QStringList() << true << 0;
    QTest::newRow("typed after the stored one") << "sbagliata" << QStringList{"giusta"} << true << 1;
    QTest::newRow("typed wrong, then right") << "sbagliata" << QStringList{"no", "giusta"} << true << 2;
    QTest::newRow("cancelled") << "sbagliata" << QStringList{""} << false << 1;
}

void tst_VArchiviWebNetwork::proxyLogin()
{
    QFETCH(QString, storedPassword);
    QFETCH(QStringList, typed);
    QFETCH(bool, fetched);
    QFETCH(int, asked);
    TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
    QVERIFY(proxy.Start());
    SetProxyUse(1);
    SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
    SetProxyUserName(QStringLiteral("mario"));
    QVERIFY(SetProxyUserPassword(storedPassword));
    int calls = 0;
    const auto previous = VArchiviSetLoginPrompt([&](QString &user, QString &password) {
        if (calls >= typed.size() || typed[calls++].isEmpty())
            return false;
        user = QStringLiteral("mario");
        password = typed[calls - 1];
        return true;
    });
    VPromptScript prompt;
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    std::unique_ptr<VArchiviInternetFile> file;
    VArchiviGetInternetFile(file, m_server.Url(QStringLiteral("/f/sic.dsi")), session.get(), VArchiviInternetTransferBinary);
    VArchiviSetLoginPrompt(previous);
    QVERIFY(file);
    int status = 0;
    QVERIFY(file->QueryInfoStatusCode(status));
    QCOMPARE(status == 200, fetched);
    if (fetched)
        QCOMPARE(file->ReadAll(), QByteArray("sicurezza"));
    else
        QCOMPARE(status, 407);
    QCOMPARE(calls, asked);
    // What the user typed served this request only.
    QCOMPARE(GetProxyUserPassword(), storedPassword);
    QVERIFY(proxy.connects <= VArchiviProxyAttempts);
}

VTEST_CLASS(tst_VArchiviWebNetwork)
#include "tst_VArchiviWebNetwork.moc"
