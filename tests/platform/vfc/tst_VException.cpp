/*
 * Follows an exception from its text to the user and the log. Inside VCommand::Run, failures are
 * reported or thrown, a prompt put in place of the real one collects what would be shown, and a Qt
 * message handler collects what is logged. The test then compares the two lists.
 */
#include "vtest.h"
#include "VCommand.h"
#include "VException.h"
#include "VPrompt.h"
#include <QtTest>

namespace {

// The messages the program logs while it lives.
QStringList *g_log = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Qt takes a plain function here, without any data of its own, so the list is reached through
// g_log. The message is also passed on, so that the usual output still gets it.
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_log)
        g_log->append(message);
    g_previousHandler(type, context, message);
}

// Records the messages shown, answers the default.
class ShownPrompt : public VPrompt {
public:
    // Install hands back the prompt in place until now, and the destructor restores it, so the
    // replacement lasts as long as this object.
    ShownPrompt() : m_previous(VPrompt::Install(this)) {}
    ~ShownPrompt() override { VPrompt::Install(m_previous); }
    int MessageBox(const QString &text, unsigned type = MB_OK, int = -1) override
    {
        shown << text;
        return DefaultAnswer(type);
    }
    QStringList shown;

private:
    VPrompt *m_previous;
};

} // namespace

class tst_VException : public QObject {
    Q_OBJECT
private slots:
    void fullMessageNamesThePlace()
    {
        VException plain(QStringLiteral("errore"));
        QCOMPARE(plain.fullMessage(), QStringLiteral("errore"));
        VException placed(QStringLiteral("errore"), "a.cpp", 12);
        QCOMPARE(placed.fullMessage(), QStringLiteral("errore (a.cpp:12)"));
    }

    // Within one command a failure is shown once however often it comes;
    // the log says which were shown and which were not.
    void theLogSaysWhatTheUserSaw()
    {
        ShownPrompt prompt;
        QStringList log;
        g_log = &log;
        g_previousHandler = qInstallMessageHandler(keepLog);
        // The first two failures share their first line and count as the same one, though the
        // second line and the place differ. The third is thrown out of the command and must be
        // shown as well, without a ReportError here.
        VCommand::Run([] {
            VException("Il server è caduto.\nprima istruzione", "a.cpp", 1).ReportError();
            VException("Il server è caduto.\nseconda istruzione", "b.cpp", 2).ReportError();
            throw VException("Un'altra cosa.", "c.cpp", 3);
        });
        // The handler is taken back before g_log is cleared and the local list goes away.
        qInstallMessageHandler(g_previousHandler);
        g_log = nullptr;
        QCOMPARE(prompt.shown, QStringList({QStringLiteral("Il server è caduto.\nprima istruzione"), QStringLiteral("Un'altra cosa.")}));
        const QStringList shown = log.filter(QStringLiteral("error shown to the user"));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(0).contains(QStringLiteral("prima istruzione")), qPrintable(shown.at(0)));
        QVERIFY2(shown.at(1).contains(QStringLiteral("Un'altra cosa.")), qPrintable(shown.at(1)));
        const QStringList repeated = log.filter(QStringLiteral("not shown again"));
        QCOMPARE(repeated.size(), 1);
        QVERIFY2(repeated.first().contains(QStringLiteral("seconda istruzione (b.cpp:2)")), qPrintable(repeated.first()));
    }
};
VTEST_CLASS(tst_VException)
#include "tst_VException.moc"
