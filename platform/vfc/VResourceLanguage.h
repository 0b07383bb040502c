#pragma once
#include "vfc_export.h"
#include <QString>

// Texts of one module (a library or the program) by numeric id, in the
// language chosen for the process. The tables are the files
// resources/strings/<module>/*.tsv, lines "id<TAB>Italian<TAB>English"
// (blank lines and lines starting with "#" are skipped; "\n", "\r", "\t" and
// "\\" in a text stand for a line break, a carriage return, a tab and a
// backslash). An English text
// left empty falls back to the Italian one.
class VFC_EXPORT VResourceLanguage {
public:
    enum Language { Italian = 0, English = 1 };

    explicit VResourceLanguage(QString module);

    // The module whose table this object reads.
    const QString &GetResourceHandle() const { return m_module; }
    // The text of id in the current language; defaultText when the module
    // has no such id (never an error: a missing text must not stop a command).
    QString LoadString(int id, const QString &defaultText = QString()) const;
    bool HasString(int id) const;
    // Shows the text of id through the user-prompt service.
    int MessageBoxId(int id, unsigned type = 0, int helpId = -1) const;

    static int MessageBox(const QString &text, unsigned type = 0, int helpId = -1);
    static Language GetLanguage();
    static void SetLanguage(Language language);
    // "English"/"Inglese"/"en..." select English; anything else Italian.
    static Language LanguageFromName(const QString &name);

    // The text of id in module, in the given language, or null when unknown.
    static QString Lookup(const QString &module, int id, Language language);

private:
    QString m_module;
};
