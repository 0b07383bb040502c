/*
 * Runs the laws side of the TAG summary around one shared object that other code reaches through
 * Show. At start-up a registrar hands Show to the archive library, and SetWindow installs the
 * function that displays the summary. Show makes the object if needed and passes it to that
 * function; the buttons ask the user and then call the base class's Substitute or
 * DelElementsWithoutRef.
 */
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviResource.h"

#include "VPrompt.h"

#include <QCoreApplication>

namespace {

constexpr int kLeggiMsgNoWindow = 8048;

constexpr int kLeggiMsgSost = 15239;
constexpr int kLeggiMsgDel = 15241;

VArchiviRiepilogoLeggi::Window &leggiWindow()
{
    // Made on first use, so SetWindow works even while other static objects are still being built.
    static VArchiviRiepilogoLeggi::Window w;
    return w;
}

// The archive library's VArchiviLeggi() reaches the summary through here.
struct leggiRegistrar {
    leggiRegistrar() { VArchiviSetLeggiWindow([] { return VArchiviRiepilogoLeggi::Show(); }); }
} s_leggiRegistrar;

} // namespace

VArchiviRiepilogoLeggi *VArchiviRiepilogoLeggi::s_pLeggi = nullptr;

VArchiviRiepilogoLeggi::VArchiviRiepilogoLeggi(VdbDatabase *database)
    : VArchiviRiepilogoTags(VArchiviTagSide_p::Leggi(), database)
{
}

VArchiviRiepilogoLeggi::~VArchiviRiepilogoLeggi()
{
    // A summary other than the shared one leaves the pointer alone.
    if (s_pLeggi == this)
        s_pLeggi = nullptr;
}

void VArchiviRiepilogoLeggi::ReplaceLegge(VEditorDocument &document, const QString &oldText, const QString &newText)
{
    Replace(VArchiviTagSide_p::Leggi(), document, oldText, newText);
}

int VArchiviRiepilogoLeggi::OnBnClickedBtnSost()
{
    if (!IsChangeEnabled())
        return 0;
    if (VArchiviResource().MessageBoxId(kLeggiMsgSost, VPrompt::MB_YESNO | VPrompt::MB_ICONSTOP) != VPrompt::IDYES)
        return 0;
    return Substitute(false);
}

int VArchiviRiepilogoLeggi::OnBnClickedBtnDel()
{
    if (!IsChangeEnabled())
        return 0;
    // Laws other jobs cite may go too: Return answers No.
    const unsigned type = VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2;
    if (VArchiviResource().MessageBoxId(kLeggiMsgDel, type) != VPrompt::IDYES)
        return 0;
    return DelElementsWithoutRef();
}

int VArchiviRiepilogoLeggi::Show()
{
    if (!leggiWindow()) {
        // A program without windows (or before it installs them) cannot show it.
        VArchiviResource().MessageBoxId(kLeggiMsgNoWindow, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    // Remembers whether this call made the summary: if the window then does not show, a new one is
    // deleted and an earlier one kept.
    const bool made = !s_pLeggi;
    if (made) {
        s_pLeggi = new VArchiviRiepilogoLeggi(VArchiviGetCurDatabase(0));
        // Its databases close while the application is still up.
        static const bool cleanup = [] {
            // Registered once per process, though the summary may be made and destroyed several
            // times.
            qAddPostRoutine(&VArchiviRiepilogoLeggi::Destroy);
            return true;
        }();
        Q_UNUSED(cleanup);
    }
    const int shown = leggiWindow()(*s_pLeggi);
    if (!shown && made)
        Destroy();
    return shown ? 1 : 0;
}

void VArchiviRiepilogoLeggi::Destroy()
{
    // Deleting null does nothing, so the post routine may run after the summary has already been
    // ended.
    delete s_pLeggi;
    s_pLeggi = nullptr;
}

void VArchiviRiepilogoLeggi::SetWindow(Window w)
{
    leggiWindow() = std::move(w);
}
