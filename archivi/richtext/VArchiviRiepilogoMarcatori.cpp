/*
 * Keeps the shared markers summary and offers its two bulk changes to the texts. Both buttons
 * check that changes are allowed, ask, and go through SostituisciMarcatori to the base class's
 * Substitute, with false to put substitutions in and true to take the markers out. Show needs the
 * window function that SetWindow installs; without it the user gets a message and no summary is
 * made.
 */
#include "VArchiviRiepilogoMarcatori.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviResource.h"

#include "VPrompt.h"

#include <QCoreApplication>

namespace {

constexpr int kMarcMsgNoWindow = 8048;

constexpr int kMarcMsgSost = 8042;
constexpr int kMarcMsgDel = 8044;

VArchiviRiepilogoMarcatori::Window &marcWindow()
{
    // A local static, ready whenever SetWindow first asks for it, whatever the order of static
    // construction.
    static VArchiviRiepilogoMarcatori::Window w;
    return w;
}

// Its constructor runs at start-up and registers a callback; the summary itself is not made until
// Show runs.
struct marcRegistrar {
    marcRegistrar() { VArchiviSetMarcatoriWindow([] { return VArchiviRiepilogoMarcatori::Show(); }); }
} s_marcRegistrar;

} // namespace

VArchiviRiepilogoMarcatori *VArchiviRiepilogoMarcatori::s_pMarcatori = nullptr;

VArchiviRiepilogoMarcatori::VArchiviRiepilogoMarcatori(VdbDatabase *database)
    : VArchiviRiepilogoTags(VArchiviTagSide_p::Marcatori(), database)
{
}

VArchiviRiepilogoMarcatori::~VArchiviRiepilogoMarcatori()
{
    // Clears the shared pointer just when the shared summary itself goes, so a separate instance
    // cannot unset it.
    if (s_pMarcatori == this)
        s_pMarcatori = nullptr;
}

void VArchiviRiepilogoMarcatori::ReplaceMarcatore(VEditorDocument &document, const QString &oldText,
                                                  const QString &newText)
{
    Replace(VArchiviTagSide_p::Marcatori(), document, oldText, newText);
}

int VArchiviRiepilogoMarcatori::SostituisciMarcatori(bool remove)
{
    return Substitute(remove);
}

int VArchiviRiepilogoMarcatori::OnBnClickedBtnSost()
{
    if (!IsChangeEnabled())
        return 0;
    if (VArchiviResource().MessageBoxId(kMarcMsgSost, VPrompt::MB_YESNO | VPrompt::MB_ICONSTOP) != VPrompt::IDYES)
        return 0;
    return SostituisciMarcatori(false);
}

int VArchiviRiepilogoMarcatori::OnBnClickedBtnDel()
{
    if (!IsChangeEnabled())
        return 0;
    // The marked text goes with the markers: Return answers No.
    const unsigned type = VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2;
    if (VArchiviResource().MessageBoxId(kMarcMsgDel, type) != VPrompt::IDYES)
        return 0;
    // True removes the spans from the texts, unlike the laws button, which deletes unused table
    // rows.
    return SostituisciMarcatori(true);
}

int VArchiviRiepilogoMarcatori::Show()
{
    if (!marcWindow()) {
        // A program without windows (or before it installs them) cannot show it.
        VArchiviResource().MessageBoxId(kMarcMsgNoWindow, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    const bool made = !s_pMarcatori;
    if (made) {
        s_pMarcatori = new VArchiviRiepilogoMarcatori(VArchiviGetCurDatabase(0));
        // Its databases close while the application is still up.
        static const bool cleanup = [] {
            qAddPostRoutine(&VArchiviRiepilogoMarcatori::Destroy);
            return true;
        }();
        Q_UNUSED(cleanup);
    }
    const int shown = marcWindow()(*s_pMarcatori);
    // A summary that was there before this call survives a window that does not show.
    if (!shown && made)
        Destroy();
    return shown ? 1 : 0;
}

void VArchiviRiepilogoMarcatori::Destroy()
{
    delete s_pMarcatori;
    s_pMarcatori = nullptr;
}

void VArchiviRiepilogoMarcatori::SetWindow(Window w)
{
    marcWindow() = std::move(w);
}
