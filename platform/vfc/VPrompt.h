#pragma once
#include "vfc_export.h"
#include <QString>

#include <functional>

// The user-prompt service: every message box and question of the system goes
// through the one installed prompt, so that tests script the answers and
// nothing blocks when there is no screen. The default prompt is headless
// (VPromptHeadless); the desktop program installs a dialog-based one.
//
// Types and answers keep the classic message-box values, since the callers
// pass and compare them as numbers.
class VFC_EXPORT VPrompt {
public:
    enum Buttons : unsigned {
        MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
        MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
        MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
        MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0,
        MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
    };
    enum Answer { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

    virtual ~VPrompt();
    // Shows text with the buttons and icon of type; returns the answer.
    virtual int MessageBox(const QString &text, unsigned type = MB_OK, int helpId = -1) = 0;
    // Tells text with an OK alone and returns at once: whatever comes next
    // (a caller, the next call of a server) never waits for the answer.
    // `answered` runs once a person has answered it: never when it was only
    // logged, nor when the program ended first. A text still up is not shown
    // twice: its answer answers both. This form shows it as MessageBox does.
    virtual void Notify(const QString &text, unsigned icon = MB_ICONINFORMATION, std::function<void()> answered = {});

    // The prompt in use; the headless one until another is installed.
    static VPrompt &Current();
    // Installs prompt (not owned; null restores the headless one). Returns
    // the previous one so that a scope can put it back.
    static VPrompt *Install(VPrompt *prompt);

    // The buttons a type offers, in order, and the one pressed by default.
    static QList<int> ButtonsOf(unsigned type);
    static int DefaultAnswer(unsigned type);
};
