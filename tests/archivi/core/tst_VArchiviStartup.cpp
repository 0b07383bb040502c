/*
 * Checks what the library sets up at start-up: registered message and clipboard numbers, texts in
 * two languages, the version string and the two summary windows. Much of this is static state of
 * the process, so a test that changes the language or installs a window puts it back before it
 * ends.
 */
#include "vtest.h"
#include "VArchiviLeggi.h"
#include "VArchiviStartup.h"
#include "VArchiviVersion.h"
#include "VPromptScript.h"
#include "VRegisteredNames.h"
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class tst_VArchiviStartup : public QObject {
    Q_OBJECT
private slots:
    void namesAreRegisteredOnce()
    {
        using S = VArchiviStartup;
        // s_cfRecycledArchiviBin is left out because it equals s_cfRecycledArchivi and would break
        // the test for distinct numbers below.
        const QList<unsigned> ids{S::s_nMsgSearchNotify, S::s_msgCreate, S::s_msgDestroy, S::s_msgHide,
                                  S::s_msgShow, S::s_msgSaveData, S::s_msgPaneNotify, S::s_msgLoadToolbar,
                                  S::s_msgLock, S::s_msgLayoutRestore, S::s_msgLayoutLoad, S::s_msgLayoutDefault,
                                  S::s_msgRibbonBarShow, S::s_msgCommandBarOwner, S::s_msgCommandBarResource,
                                  S::s_msgCreateControl, S::s_msgWizardClose, S::s_evtApply, S::s_cfSicurezzaFasi,
                                  S::s_cfCapitolatiArticoli, S::s_cfModelli, S::s_cfArchivi, S::s_cfRecycledArchivi,
                                  S::s_nClipboardFormat};
        // The range Windows uses for registered messages and clipboard formats.
        for (unsigned id : ids)
            QVERIFY(id >= 0xC000 && id <= 0xFFFF);
        // A set drops duplicates, so equal sizes mean that no two names share a number.
        QCOMPARE(QSet<unsigned>(ids.begin(), ids.end()).size(), ids.size());
        // Both holders of the recycled-archives format agree, and so does any
        // later registration of the name.
        QCOMPARE(S::s_cfRecycledArchiviBin, S::s_cfRecycledArchivi);
        // Registering a known name returns its existing number.
        QCOMPARE(VRegisterClipboardFormat(QStringLiteral("VarnelCorpArchivi")), S::s_cfArchivi);
        QCOMPARE(VRegisteredNames::Name(S::s_msgLock), QStringLiteral("VDockingPaneFrame::LOCK"));
    }

    // Every text the library reads at start-up is in its tables (15412, the
    // mark of an empty value, is empty on purpose).
    void startupTextsExist()
    {
        QList<int> ids{15272, 15273, 15237, 15037, 15274, 15275, 15524, 15525, 15276,
                       15049, 15048, 15050, 15051, 15225, 15224, 15226, 15411, 15412, 15087, 15086,
                       8009, 9017, 9018, 8005};
        for (int id = 15012; id <= 15047; ++id) ids << id;
        for (int id = 15214; id <= 15223; ++id) ids << id;
        for (int id = 15201; id <= 15208; ++id) ids << id;
        for (int id = 15082; id <= 15085; ++id) ids << id;
        for (int id = 15088; id <= 15112; ++id) ids << id;
        for (int id = 15315; id <= 15319; ++id) ids << id;
        for (int id : ids) {
            const QString it = VResourceLanguage::Lookup(QStringLiteral("Dedezov"), id, VResourceLanguage::Italian);
            const QString en = VResourceLanguage::Lookup(QStringLiteral("Dedezov"), id, VResourceLanguage::English);
            // A null string means that the id is missing from the table, an empty one that it is
            // there without text. Only 15412 may be empty, but it too must exist.
            QVERIFY2(!it.isNull() && !en.isNull(), qPrintable(QString::number(id)));
            QVERIFY2(id == 15412 || (!it.isEmpty() && !en.isEmpty()), qPrintable(QString::number(id)));
        }
    }

    // The globals keep an id and look the text up at each GetString, so the same object answers in
    // the new language as soon as it is set. Italian is set again because the other tests share
    // the setting.
    void globalsReadTheCurrentLanguage()
    {
        QCOMPARE(VArchiviStartup::s_lpszErrorWaitArchiveName.GetId(), 15225);
        QCOMPARE(VArchiviStartup::s_ProgramNames[3].GetId(), 15037);
        QCOMPARE(VArchiviStartup::s_CategoryTypeNames[5].GetString(), QStringLiteral("Sconosciuto"));
        VResourceLanguage::SetLanguage(VResourceLanguage::English);
        QCOMPARE(VArchiviStartup::s_CategoryTypeNames[5].GetString(), QStringLiteral("Unknown"));
        VResourceLanguage::SetLanguage(VResourceLanguage::Italian);
    }

    void versionIsStable()
    {
        const char *a = VArchiviVersion();
        // QCOMPARE compares the characters of two C strings, not their addresses.
        QCOMPARE(a, VArchiviVersion());
        QVERIFY2(QRegularExpression(QStringLiteral("^Dedezov \\(\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}\\)$"))
                     .match(QString::fromLatin1(a)).hasMatch(), a);
    }

    void summaryWindowsWaitForTheirOwner()
    {
        // The rich-text layer installs both summaries when the library loads;
        // without the library of windows nothing can show them: they answer
        // 0 and say why.
        {
            VPromptScript prompt;
            QCOMPARE(VArchiviLeggi(), 0);
            QCOMPARE(VArchiviMarcatori(), 0);
            QCOMPARE(prompt.Texts().size(), 2);
        }
        int shown = 0;
        // The window's return value is passed on to the caller, and each call shows it anew. It
        // captures a local by reference, so the empty function below has to remove it before the
        // test ends.
        VArchiviSetLeggiWindow([&] { ++shown; return 1; });
        QCOMPARE(VArchiviLeggi(), 1);
        QCOMPARE(VArchiviLeggi(), 1);
        QCOMPARE(shown, 2);
        VArchiviSetLeggiWindow({});
        QCOMPARE(VArchiviLeggi(), 0);
    }
};
VTEST_CLASS(tst_VArchiviStartup)
#include "tst_VArchiviStartup.moc"
