#pragma once
// What the measurement-generation benchmarks share: the demo data of the
// asked size made by the generator in a folder of their own, the data banks
// named in a configuration profile of their own, the job's measurement
// archive, a prompt that answers No to the question at the end, keeps the
// report and counts errors and warnings, and the start of their main().
// Header only: each benchmark is one executable.
#include "DemoData.h"

#include "CLumoServerApp.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

class BenchQuiet : public VPrompt {
public:
    BenchQuiet() { m_previous = VPrompt::Install(this); }
    ~BenchQuiet() override { VPrompt::Install(m_previous); }
    int MessageBox(const QString &text, unsigned type, int) override
    {
        if ((type & MB_TYPEMASK) == MB_YESNO) {
            report = text;
            return IDNO;
        }
        const unsigned icon = type & MB_ICONMASK;
        if (icon == MB_ICONSTOP || icon == MB_ICONEXCLAMATION) {
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
            ++others;
        }
        return DefaultAnswer(type);
    }
    QString report;
    int others = 0;

private:
    VPrompt *m_previous;
};

class BenchGeneraDemo {
public:
    // Makes the demo at that size; false (and why on stderr) when it fails.
    bool Make(int articoli, int elementi, const QString &profile)
    {
        QElapsedTimer t;
        t.start();
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumo_demodata"));
        if (!m_dir.isValid() || QProcess::execute(generator, {m_dir.path(), QString::number(articoli), QString::number(elementi)}) != 0) {
            std::fprintf(stderr, "demo data not generated\n");
            return false;
        }
        seconds = t.nsecsElapsed() / 1e9;
        VConfigRegistry::SetConfigProfileName(profile + QString::number(QCoreApplication::applicationPid()));
        m_configFile = VConfigRegistry().GetFileName();
        DemoData::WriteBankSettings(m_dir.path());
        return true;
    }
    ~BenchGeneraDemo()
    {
        VArchiviDatabases::Instance().FreeAll();
        if (!m_configFile.isEmpty())
            QFile::remove(m_configFile);
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString GeneraFile() const { return DemoData::GeneraFile(m_dir.path()); }
    // The program's application object on the demo job.
    void Open(CLumoServerApp &app) const { app.GetOwnDatabase().Open(DemoData::JobFile(m_dir.path())); }
    QString Program() const { return m_dir.filePath(QStringLiteral("LumoServerN")); }
    static long Misure(CLumoServerApp &app)
    {
        long archive = 0;
        app.GetOwnDatabase().Lookup(archive, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        return archive;
    }
    // Seconds the generator took.
    double seconds = 0;

private:
    QTemporaryDir m_dir;
    QString m_configFile;
};

// What a benchmark measures with: the demo, the program's application object
// on the demo job, its measurement archive and the prompt.
struct BenchGenera {
    BenchGeneraDemo &demo;
    CLumoServerApp &app;
    BenchQuiet &prompt;
    int articoli;
    int elementi;
    long archive;
};

// The main() of a benchmark: the size arguments ([articles elements], 1,000
// and 100,000 by default), the demo of that size under the profile, the
// application on it; `measure` answers the exit code. 2 for bad arguments,
// 3 without demo data, 1 for a database failure.
template <class Measure>
int BenchGeneraMain(int argc, char **argv, const QString &profile, Measure measure)
{
    const int articoli = argc > 2 ? std::atoi(argv[1]) : 1000;
    const int elementi = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (articoli <= 0 || elementi <= 0)
        return 2;
    BenchGeneraDemo demo;
    if (!demo.Make(articoli, elementi, profile))
        return 3;
    BenchQuiet prompt;
    try {
        CLumoServerApp app(demo.Program());
        demo.Open(app);
        const int rc = measure(BenchGenera{demo, app, prompt, articoli, elementi, BenchGeneraDemo::Misure(app)});
        app.CloseOpenArchives();
        return rc;
    } catch (const VException &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullMessage()));
        return 1;
    }
}
