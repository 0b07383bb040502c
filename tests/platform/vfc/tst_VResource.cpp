#include "vtest.h"
#include "VResourceLanguage.h"
#include "VResourceString.h"
#include "VQtTexts.h"
#include "VUseResource.h"
#include "VPromptScript.h"
#include <QtTest>

// Reads the foundation library's own table (resources/strings/vfc).
class tst_VResource : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { VResourceLanguage::SetLanguage(VResourceLanguage::Italian); }

    void textsFollowTheLanguage()
    {
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        const VResourceString s(vfc, 100);
        QCOMPARE(s.GetString(), QStringLiteral("Fine inattesa dell'archivio."));
        VResourceLanguage::SetLanguage(VResourceLanguage::English);
        QCOMPARE(QString(s), QStringLiteral("Unexpected end of the archive."));
    }

    // Qt's own labels (standard buttons, file dialogs) follow the language
    // too, and switching back leaves no Italian behind.
    void qtTextsFollowTheLanguage()
    {
        QVERIFY(VQtTexts::Install(VResourceLanguage::Italian));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
        // The file dialog's type column asks under a context Qt's own file lacks.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
                 QStringLiteral("Cartella"));
        QVERIFY(VQtTexts::Install(VResourceLanguage::English));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Folder"));
    }

    void unknownIdGivesTheDefault()
    {
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        QVERIFY(!vfc.HasString(987654));
        QCOMPARE(vfc.LoadString(987654, QStringLiteral("riserva")), QStringLiteral("riserva"));
        QVERIFY(vfc.LoadString(987654).isEmpty());
        QCOMPARE(VResourceString(vfc, 987654).GetString(), QStringLiteral("#987654"));
        const VResourceLanguage none(QStringLiteral("NoSuchModule"));
        QCOMPARE(none.LoadString(1, QStringLiteral("x")), QStringLiteral("x"));
    }

    void useResourceScopesNest()
    {
        const VResourceLanguage a(QStringLiteral("A")), b(QStringLiteral("B"));
        QCOMPARE(VUseResource::Current().GetResourceHandle(), QStringLiteral("vfc"));
        {
            VUseResource useA(a);
            {
                VUseResource useB(b);
                QCOMPARE(VUseResource::Current().GetResourceHandle(), QStringLiteral("B"));
            }
            QCOMPARE(VUseResource::Current().GetResourceHandle(), QStringLiteral("A"));
        }
        QCOMPARE(VUseResource::Current().GetResourceHandle(), QStringLiteral("vfc"));
    }

    void messageBoxByIdGoesThroughThePrompt()
    {
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDNO);
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        QCOMPARE(vfc.MessageBoxId(1, VPrompt::MB_YESNO, 42), int(VPrompt::IDNO));
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Operazione annullata dall'utente.")});
        QCOMPARE(prompt.HelpIds().value(0), 42);
    }

    void languageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::newRow("English") << "English" << int(VResourceLanguage::English);
        QTest::newRow("Inglese") << "inglese" << int(VResourceLanguage::English);
        QTest::newRow("en_GB") << "en_GB" << int(VResourceLanguage::English);
        QTest::newRow("Italiano") << "Italiano" << int(VResourceLanguage::Italian);
        QTest::newRow("empty") << "" << int(VResourceLanguage::Italian);
    }
    void languageNames()
    {
        QFETCH(QString, name);
        QFETCH(int, language);
        QCOMPARE(int(VResourceLanguage::LanguageFromName(name)), language);
    }
};
VTEST_CLASS(tst_VResource)
#include "tst_VResource.moc"
