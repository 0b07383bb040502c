#include "vtest.h"
#include "VCommand.h"
#include "VException.h"
#include "VPromptScript.h"

#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// What a program's application object does with what a handler threw.
bool throughLastStop(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        return VCommand::LastStop();
    }
}

// A prompt that, while its message is up, meets the same failures again
// (events that run under a modal message).
class NestedPrompt : public VPromptScript {
public:
    std::function<void()> whileUp;
    int MessageBox(const QString &text, unsigned type, int helpId) override
    {
        if (whileUp)
            std::exchange(whileUp, nullptr)();
        return VPromptScript::MessageBox(text, type, helpId);
    }
};

} // namespace

// The last stop of a failure that left a window's handler: what every
// program with windows shares.
class tst_VCommandLastStop : public QObject {
    Q_OBJECT
private slots:
    void systemFailuresAreToldOnceInAWhile()
    {
        VPromptScript prompt;
        const auto lost = [] { throw VException(QStringLiteral("server perso\nSELECT 1"), __FILE__, __LINE__); };
        const auto other = [] { throw VException(QStringLiteral("file illeggibile")); };
        QVERIFY(throughLastStop(lost));
        QVERIFY(throughLastStop(lost)); // the same again at once: not shown
        QVERIFY(throughLastStop(other));
        QCOMPARE(prompt.Texts(), (QStringList{QStringLiteral("server perso\nSELECT 1"), QStringLiteral("file illeggibile")}));
        // Anything else is not the system's: it goes on up.
        QVERIFY(!throughLastStop([] { throw std::runtime_error("altro"); }));
        QCOMPARE(prompt.Texts().size(), 2);
    }

    void shownAgainAfterTheQuietTime()
    {
        const qint64 now = 5'000'000'000'000;
        QVERIFY(VCommand::LastStopShows(QStringLiteral("caduta"), now));
        QVERIFY(!VCommand::LastStopShows(QStringLiteral("caduta"), now + VCommand::kQuietMs - 1));
        QVERIFY(VCommand::LastStopShows(QStringLiteral("caduta"), now + VCommand::kQuietMs));
    }

    void noneWhileOneIsUp()
    {
        NestedPrompt prompt;
        bool nestedStopped = false;
        prompt.whileUp = [&] {
            nestedStopped = throughLastStop([] { throw VException(QStringLiteral("un'altra caduta")); });
        };
        QVERIFY(throughLastStop([] { throw VException(QStringLiteral("caduta sotto un messaggio")); }));
        QVERIFY(nestedStopped);
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("caduta sotto un messaggio")});
    }
};

VTEST_CLASS(tst_VCommandLastStop)
#include "tst_VCommandLastStop.moc"
