/*
 * Routes prompts to one installed object, held in an atomic pointer, and works out buttons and
 * default answers from the type bits. A null pointer stands for the headless prompt, so Install
 * can return null and accept it back later.
 */
#include "VPrompt.h"
#include "VPromptHeadless.h"

#include <QList>
#include <atomic>

namespace {
std::atomic<VPrompt *> s_installed{nullptr};
}

VPrompt::~VPrompt() = default;

void VPrompt::Notify(const QString &text, unsigned icon, std::function<void()> answered)
{
    // The mask drops button bits passed in icon, so the box keeps its single OK.
    MessageBox(text, MB_OK | (icon & MB_ICONMASK));
    if (answered)
        answered();
}

VPrompt &VPrompt::Current()
{
    if (VPrompt *p = s_installed.load())
        return *p;
    static VPromptHeadless headless;
    return headless;
}

VPrompt *VPrompt::Install(VPrompt *prompt)
{
    return s_installed.exchange(prompt);
}

QList<int> VPrompt::ButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int VPrompt::DefaultAnswer(unsigned type)
{
    const QList<int> buttons = ButtonsOf(type);
    // MB_DEFBUTTON2 is 0x100 and gives index 1, which is IDNO for MB_YESNO; MB_DEFBUTTON3 there
    // gives 2, past the end, and falls back to IDYES.
    const qsizetype index = qsizetype((type & MB_DEFMASK) >> 8);
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}
