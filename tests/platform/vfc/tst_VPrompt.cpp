#include "vtest.h"
#include "VArchiveException.h"
#include "VByteBuffer.h"
#include "VFileException.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"
#include "VStringBuffer.h"
#include "VUserException.h"
#include <QTemporaryDir>
#include <QtTest>

class tst_VPrompt : public QObject {
    Q_OBJECT
private slots:
    void headlessAnswersTheDefaultButton_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << unsigned(VPrompt::MB_OK) << int(VPrompt::IDOK);
        QTest::newRow("yesno") << unsigned(VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) << int(VPrompt::IDYES);
        QTest::newRow("yesno def2") << unsigned(VPrompt::MB_YESNO | VPrompt::MB_DEFBUTTON2) << int(VPrompt::IDNO);
        QTest::newRow("yesnocancel def3") << unsigned(VPrompt::MB_YESNOCANCEL | VPrompt::MB_DEFBUTTON3) << int(VPrompt::IDCANCEL);
        // There are only two buttons, so a third default does not exist and the answer falls back
        // to the first, OK.
        QTest::newRow("okcancel def3 too far") << unsigned(VPrompt::MB_OKCANCEL | VPrompt::MB_DEFBUTTON3) << int(VPrompt::IDOK);
        QTest::newRow("retrycancel") << unsigned(VPrompt::MB_RETRYCANCEL) << int(VPrompt::IDRETRY);
    }
    void headlessAnswersTheDefaultButton()
    {
        QFETCH(unsigned, type);
        QFETCH(int, answer);
        QCOMPARE(VPrompt::Current().MessageBox(QStringLiteral("domanda"), type), answer);
    }

    void scriptRecordsAndAnswersThenRestores()
    {
        VPrompt *before = &VPrompt::Current();
        {
            // Constructing the script makes it the current prompt and leaving the inner block puts
            // the former one back, so the block decides how long it is in force.
            VPromptScript script;
            script.Answer(VPrompt::IDNO);
            QCOMPARE(&VPrompt::Current(), static_cast<VPrompt *>(&script));
            QCOMPARE(VPrompt::Current().MessageBox(QStringLiteral("uno"), VPrompt::MB_YESNO), int(VPrompt::IDNO));
            // The single queued answer was used by the first question, so this one gets the
            // default button, Yes.
            QCOMPARE(VPrompt::Current().MessageBox(QStringLiteral("due"), VPrompt::MB_YESNO), int(VPrompt::IDYES));
            QCOMPARE(script.Texts(), (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
        }
        QCOMPARE(&VPrompt::Current(), before);
    }

    // A notice is answered by a person only: without a screen it is only
    // logged; a prompt of its own shows it as a message with OK alone.
    void noticeIsAnsweredByAPersonOnly()
    {
        int answered = 0;
        // The callback stands for a person's reply. No one can reply here, so it must not run and
        // the count stays 0; under the script below it runs once.
        VPrompt::Current().Notify(QStringLiteral("nota"), VPrompt::MB_ICONINFORMATION, [&answered] { ++answered; });
        QCOMPARE(answered, 0);
        VPromptScript script;
        VPrompt::Current().Notify(QStringLiteral("nota"), VPrompt::MB_ICONEXCLAMATION, [&answered] { ++answered; });
        QCOMPARE(answered, 1);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("nota")});
        QCOMPARE(script.Types(), QList<unsigned>{VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION});
    }

    void reportErrorShowsTheMessage()
    {
        VPromptScript script;
        VArchiveException(VArchiveException::EndOfFile, QStringLiteral("fine")).ReportError();
        VUserException().ReportError(); // already shown or cancelled: nothing
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("fine")});
        // The type also holds button bits, so the mask leaves only the icon for the comparison.
        // With an empty list value(0) gives 0 instead of failing on the index.
        QCOMPARE(script.Types().value(0) & VPrompt::MB_ICONMASK, unsigned(VPrompt::MB_ICONSTOP));
    }

    void progressStopsOnCancel()
    {
        VProgressHeadless progress;
        progress.SetRange(0, 3);
        QVERIFY(progress.StepIt());
        progress.Cancel();
        // Cancelling does not interrupt anything by itself: the loop doing the work learns of it
        // from the false result of StepIt and has to stop.
        QVERIFY(!progress.StepIt());
        // A position past the range is held at its upper end, so 10 becomes 3.
        progress.SetPos(10);
        QCOMPARE(progress.GetPos(), qint64(3));
    }

    void stringBufferInsertsAtPositions()
    {
        VStringBuffer b;
        b.Insert(QStringLiteral("ac"));
        // The result is the position just after the inserted character: b goes in at 1, the text
        // becomes abc, and 2 is returned, not the length 3.
        QCOMPARE(b.Insert(u'b', 1), 2);
        b.InsertNumber(-12);
        // Position 99 is far past the end, so the text is appended and no gap is filled in.
        b.Insert(QStringLiteral("!"), 99);
        QCOMPARE(b.GetString(), QStringLiteral("abc-12!"));
    }

    void byteBufferFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blob.bin"));
        // The zero byte at the start and the 0xff at the end show that the file is handled as raw
        // bytes; a text conversion would lose or change them.
        VByteBuffer out(QByteArray("\x00\x01\xff", 3));
        out.SaveFile(path);
        VByteBuffer in;
        in.LoadFile(path);
        QVERIFY(in == out);
        try {
            // A file that cannot be opened raises an exception whose message names it, so the user
            // can tell which file failed.
            in.LoadFile(dir.filePath(QStringLiteral("missing.bin")));
            QFAIL("no exception");
        } catch (const VFileException &e) {
            QVERIFY(e.message().contains(QStringLiteral("missing.bin")));
        }
    }
};
VTEST_CLASS(tst_VPrompt)
#include "tst_VPrompt.moc"
