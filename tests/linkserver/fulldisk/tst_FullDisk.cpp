#include "vtest.h"

#include "DemoBanks.h"

#include "CAssignDataFile.h"
#include "CImportExportQS.h"
#include "CRicalcolaElementi.h"
#include "VArchiviEventiCategoria.h"
#include "VArchiviModelFile.h"
#include "VByteBuffer.h"
#include "VException.h"
#include "VPOutputPdf.h"
#include "VPPage.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VTestChild.h"
#include "VdbConnectionString.h"
#include "VdbCredentials.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray fdRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool fdWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// One writer of a user's file, set up in the child before the limit falls.
// Write answers whether the writer said it succeeded, and why it did not.
class Writer {
public:
    virtual ~Writer() = default;
    // The file's name in the folder, and what it holds before the writer runs.
    virtual QString Name() const = 0;
    virtual QByteArray Old() const { return QByteArrayLiteral("the user's old file\r\n"); }
    virtual bool Write(const QString &path, QString &why) = 0;
};

// `records` elements: the file of many is cut while it is written, that of
// one only when it is committed.
class Recalculation : public Writer {
public:
    explicit Recalculation(int records = 1) : m_records(records) {}
    DemoBanks banks;
    QString Name() const override { return QStringLiteral("elementi.txt"); }
    QByteArray Old() const override
    {
        const QByteArray id = QByteArray::number(qlonglong(banks.demo().IdArticoloDieci()));
        QByteArray file;
        for (int i = 1; i <= m_records; ++i)
            file += "1\r\nT1\r\n[1!A!1!\xA7" "1|" + id + "|0|2| | | | |#.##0,00\r\nE" + QByteArray::number(i) + "\r\n\r\n";
        return file;
    }
    bool Write(const QString &path, QString &why) override
    {
        VPromptScript prompt;
        const bool ok = CRicalcolaElementi(banks.app.get(), path).Run() == 1;
        why = prompt.Texts().join(u'\n');
        return ok;
    }

private:
    int m_records;
};

class AssignDataResult : public Writer {
public:
    QString Name() const override { return QStringLiteral("assegna.txt"); }
    bool Write(const QString &path, QString &why) override
    {
        CAssignDataContent content;
        for (int i = 0; i < 20; ++i) {
            CQrzElemInfo e;
            e.elemKey = QStringLiteral("E%1").arg(i);
            e.typeKey = QStringLiteral("T1");
            content.elementi.append(e);
        }
        content.tipi.insert(QStringLiteral("T1"), CQrzElemInfo());
        return CAssignDataFile::Save(path, content, {}, &why);
    }
};

class QuickSetResult : public Writer {
public:
    QString Name() const override { return QStringLiteral("rapide.txt"); }
    bool Write(const QString &path, QString &why) override
    {
        VPromptScript prompt;
        CImportExportQS quickSet(nullptr, path, 0);
        const bool ok = quickSet.Save(path, {}) == 1;
        why = prompt.Texts().join(u'\n');
        return ok;
    }
};

class PdfPrint : public Writer {
public:
    QString Name() const override { return QStringLiteral("stampa.pdf"); }
    bool Write(const QString &path, QString &why) override
    {
        VPOutputPdf pdf(path, QStringLiteral("Prova"));
        bool ok = pdf.Begin(VPPageSetup());
        for (int i = 1; ok && i <= 20; ++i) {
            VPPage page;
            page.number = i;
            ok = pdf.Page(page);
        }
        ok = ok && pdf.End();
        why = pdf.GetError();
        return ok;
    }
};

class ReferenceFile : public Writer {
public:
    DemoBanks banks;
    ReferenceFile()
    {
        for (int i = 0; i < 50; ++i)
            banks.app->GetOwnDatabase().Execute(
                QStringLiteral("INSERT INTO EventiCategoria (Id, InsOrder, Nome) VALUES (%1, %1, 'Categoria %1')").arg(1000 + i));
    }
    QString Name() const override { return QStringLiteral("eventi.cat"); }
    bool Write(const QString &path, QString &why) override
    {
        VPromptScript prompt;
        const bool ok = VArchiviEventiCategoria(&banks.app->GetOwnDatabase()).ExportFile(path) == 1;
        why = prompt.Texts().join(u'\n');
        return ok;
    }
};

class ExportedBytes : public Writer {
public:
    QString Name() const override { return QStringLiteral("esportato.bin"); }
    bool Write(const QString &path, QString &why) override
    {
        try {
            VByteBuffer(QByteArray(4096, 'x')).SaveFile(path);
            return true;
        } catch (const VException &e) {
            why = e.message();
            return false;
        }
    }
};

// An archive's export file (the model-file form the export wizard writes).
class ArchiveExport : public Writer {
public:
    QString Name() const override { return QStringLiteral("archivio.dsx"); }
    bool Write(const QString &path, QString &why) override
    {
        return VArchiviModelFile::Write(path, 4, QStringLiteral("Prezzario"), QByteArray(8192, 'r'), &why);
    }
};

class Settings : public Writer {
public:
    int changes = 0;
    QString Name() const override { return QStringLiteral("Prova.ini"); }
    QByteArray Old() const override { return QByteArrayLiteral("[Sezione]\nVoce=vecchia\n"); }
    bool Write(const QString &path, QString &why) override
    {
        VRegistry::SetConfigRoot(QFileInfo(path).absolutePath());
        VRegistry registry(QStringLiteral("Prova"));
        // Long enough that the file is cut, not merely left unwritten.
        const bool ok = registry.WriteProfileString(QStringLiteral("Sezione"), QStringLiteral("Voce"),
                                                    QString(4000, QLatin1Char('a' + char(changes++ % 26))));
        why = ok ? QString() : QStringLiteral("not written");
        return ok;
    }
};

// The mark that the user was told no keyring took his password, written
// beside the connection (and the password) in the program's settings.
class KeyringMark : public Writer {
public:
    QString Name() const override { return QStringLiteral("LumoServerN.ini"); }
    QByteArray Old() const override
    {
        return QByteArrayLiteral("[Database]\nConnectionString=\"Provider=PostgreSQL;Data Source=server;Port=5432;"
                                 "Initial Catalog=lavoro;User ID=mario;Password=segreta\"\n");
    }
    bool Write(const QString &path, QString &why) override
    {
        const VdbConnectionString connection(QStringLiteral("Provider=PostgreSQL;Data Source=server;Port=5432;User ID=mario"));
        const bool ok = VdbCredentials::SetRefusalTold(connection, path, true);
        why = ok ? QString() : QStringLiteral("not written");
        return ok;
    }
};

std::unique_ptr<Writer> makeWriter(const QString &kind)
{
    if (kind == QLatin1String("recalculation"))
        return std::make_unique<Recalculation>();
    if (kind == QLatin1String("large recalculation"))
        return std::make_unique<Recalculation>(40000);
    if (kind == QLatin1String("assign-data result"))
        return std::make_unique<AssignDataResult>();
    if (kind == QLatin1String("quick-set result"))
        return std::make_unique<QuickSetResult>();
    if (kind == QLatin1String("pdf print"))
        return std::make_unique<PdfPrint>();
    if (kind == QLatin1String("reference file"))
        return std::make_unique<ReferenceFile>();
    if (kind == QLatin1String("exported bytes"))
        return std::make_unique<ExportedBytes>();
    if (kind == QLatin1String("archive export"))
        return std::make_unique<ArchiveExport>();
    if (kind == QLatin1String("keyring mark"))
        return std::make_unique<KeyringMark>();
    return std::make_unique<Settings>();
}

// What the child tells: how the write under the limit ended.
enum ChildEnd { ReportedFailure = 0, ReportedSuccess = 1, SetupFailed = 2, Crashed = 3, OldFileChanged = 4, LeftFiles = 5 };

QStringList fdFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// In the child: the writer once with room (it must succeed, or the case
// proves nothing), the old file put back, then again with a file-size limit
// below what it writes. SIGXFSZ is ignored, so that a write past the limit
// fails with EFBIG as one on a full disk fails with ENOSPC.
[[noreturn]] void runChild(const QString &kind, const QString &folder, int out)
{
    int end = Crashed;
    QString why;
    try {
        std::unique_ptr<Writer> writer = makeWriter(kind);
        const QString path = QDir(folder).filePath(writer->Name());
        QString first;
        if (!fdWrite(path, writer->Old()) || !writer->Write(path, first)) {
            why = QStringLiteral("the writer failed with room: ") + first;
            end = SetupFailed;
        } else {
            const rlim_t limit = std::max<rlim_t>(1, rlim_t(QFileInfo(path).size() / 2));
            if (!fdWrite(path, writer->Old())) {
                end = SetupFailed;
            } else {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit r {};
                ::getrlimit(RLIMIT_FSIZE, &r);
                r.rlim_cur = limit;
                ::setrlimit(RLIMIT_FSIZE, &r);
                end = writer->Write(path, why) ? ReportedSuccess : ReportedFailure;
                // Reading and listing are not limited.
                if (end == ReportedFailure && fdRead(path) != writer->Old())
                    end = OldFileChanged;
                else if (end == ReportedFailure && fdFiles(folder) != QStringList{writer->Name()})
                    end = LeftFiles;
                if (end != ReportedFailure)
                    why += QStringLiteral("\nfile: ") + QString::fromLatin1(fdRead(path).left(200).toPercentEncoding())
                        + QStringLiteral("\nfolder: ") + fdFiles(folder).join(u',');
            }
        }
    } catch (const VException &e) {
        why = e.message();
    } catch (const std::exception &e) {
        why = QString::fromLocal8Bit(e.what());
    }
    VTestChild::Say(out, why.toUtf8());
    ::_exit(end);
}

} // namespace

// Every writer of a user's file on a disk that takes no more: it says it
// failed and why, keeps the old file as it was and leaves nothing beside it.
class tst_FullDisk : public QObject {
    Q_OBJECT

private slots:
    void writersKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"recalculation", "large recalculation", "assign-data result", "quick-set result", "pdf print", "reference file",
                                 "exported bytes", "archive export", "settings", "keyring mark"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void writersKeepTheOldFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("utente"));
        QVERIFY(QDir().mkpath(folder));
        const VTestChild child = VTestChild::Run([&](int out) -> int { runChild(kind, folder, out); });
        const int status = child.status;
        QVERIFY2(child.ended, "the writer did not end");
        const QString why = QString::fromUtf8(child.said);
        QVERIFY2(WIFEXITED(status), qPrintable(why));
        QVERIFY2(WEXITSTATUS(status) != ReportedSuccess, qPrintable(QStringLiteral("reported as a success: ") + why));
        QVERIFY2(WEXITSTATUS(status) != OldFileChanged, qPrintable(QStringLiteral("the old file is lost: ") + why));
        QVERIFY2(WEXITSTATUS(status) != LeftFiles, qPrintable(QStringLiteral("files left beside it: ") + why));
        QVERIFY2(WEXITSTATUS(status) == ReportedFailure, qPrintable(why));
        QVERIFY2(!why.isEmpty(), "no reason given");
        // The reason is the disk's, not some other failure on the way.
        if (kind != QLatin1String("settings") && kind != QLatin1String("keyring mark"))
            QVERIFY2(why.contains(QStringLiteral("File too large")), qPrintable(why));
    }
};

VTEST_CLASS(tst_FullDisk)
#include "tst_FullDisk.moc"
