/*
 * Checks how texts are found by module name and numeric id, how they follow the language in use,
 * and what comes back when there is no text. The language and the current resource module are
 * state shared by the whole process. The language is therefore put back to Italian after each test
 * function, while the module is restored by the scopes that changed it. Message boxes are answered
 * by a scripted prompt, so no test waits for a user.
 */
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
    // QTest runs this after every test function, failed ones included, so a switch to English
    // cannot leak into the next one.
    void cleanup() { VResourceLanguage::SetLanguage(VResourceLanguage::Italian); }

    void textsFollowTheLanguage()
    {
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        // The string object is made once and read under both languages: the text is looked up when
        // asked for, not fixed at construction.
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
        // The English label equals the source text, which translate also returns when no
        // translator knows it. A leftover Italian translator would still give "Annulla".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Folder"));
    }

    // The tables' escapes: \n, \r and \t as the characters, a doubled
    // backslash as one, and any other escaped character as itself.
    void escapesInTables_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        // The expected literal is itself escaped for C++: the loaded text holds a single backslash
        // between two quotes.
        QTest::newRow("doubled backslash") << "Dedezov" << 15967
                                           << "Il nome \"%1\" contiene \"\\\": il nome di un archivio non può contenerlo";
        // Two spaces stand together before "o": the escaped one loses its backslash and stays a
        // space.
        QTest::newRow("escaped space") << "Dedezov" << 15121
                                       << "Nome di cartella non valido: non può essere vuoto né contenere  o /.";
        QTest::newRow("leading returns") << "Dedezov" << 15388 << "\rSì\rNo";
        QTest::newRow("new lines") << "Dedezov" << 15169
                                   << "Data: %1\nRevisione: %2\nVersione: %3.%4\nDimensione: %5 KB\nNote: %6";
        QTest::newRow("no escape") << "vfc" << 100 << "Fine inattesa dell'archivio.";
    }
    void escapesInTables()
    {
        QFETCH(QString, module);
        QFETCH(int, id);
        QFETCH(QString, expected);
        QCOMPARE(VResourceLanguage(module).LoadString(id), expected);
    }

    void unknownIdGivesTheDefault()
    {
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        QVERIFY(!vfc.HasString(987654));
        QCOMPARE(vfc.LoadString(987654, QStringLiteral("riserva")), QStringLiteral("riserva"));
        QVERIFY(vfc.LoadString(987654).isEmpty());
        // A VResourceString has no default to give, so a missing id shows itself as "#" and the
        // number, where LoadString without a default gives an empty text.
        QCOMPARE(VResourceString(vfc, 987654).GetString(), QStringLiteral("#987654"));
        // A module name without a table can still be constructed; each lookup then falls back to
        // the default.
        const VResourceLanguage none(QStringLiteral("NoSuchModule"));
        QCOMPARE(none.LoadString(1, QStringLiteral("x")), QStringLiteral("x"));
    }

    void useResourceScopesNest()
    {
        const VResourceLanguage a(QStringLiteral("A")), b(QStringLiteral("B"));
        QCOMPARE(VUseResource::Current().GetResourceHandle(), QStringLiteral("vfc"));
        {
            // Each scope makes its module current and its destructor brings back the one before,
            // so scopes must end in the reverse order of their start: vfc, A, B, A, vfc.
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
        // The answer has to be queued before the box is asked for. The call passes text id 1, the
        // buttons and help id 42.
        prompt.Answer(VPrompt::IDNO);
        const VResourceLanguage vfc(QStringLiteral("vfc"));
        QCOMPARE(vfc.MessageBoxId(1, VPrompt::MB_YESNO, 42), int(VPrompt::IDNO));
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Operazione annullata dall'utente.")});
        // value(0) gives a default on an empty list, so a lost help id fails the comparison
        // instead of stopping the program.
        QCOMPARE(prompt.HelpIds().value(0), 42);
    }

    void languageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::newRow("English") << "English" << int(VResourceLanguage::English);
        // Language names are taken in either language and without regard to case.
        QTest::newRow("Inglese") << "inglese" << int(VResourceLanguage::English);
        QTest::newRow("en_GB") << "en_GB" << int(VResourceLanguage::English);
        QTest::newRow("Italiano") << "Italiano" << int(VResourceLanguage::Italian);
        // An empty name falls back to Italian.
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
