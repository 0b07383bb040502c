/*
 * Stands in for a real window: menus and dialogs report that nothing was chosen, display requests
 * do nothing, and the in-place control is a plain object in memory. CreateInPlace allocates that
 * control and DestroyInPlace frees it; in between, its two setters keep text and selection
 * consistent.
 */
#include "VFilterViewWindow.h"
#include "VClipboard.h"
#include "VFilterGrid.h"
#include "VFilterInPlace.h"

namespace {

// The in-place control of a pane without a screen: what a user would have
// typed or chosen is set by the caller.
class VFilterInPlaceHeadless : public VFilterInPlace {
public:
    explicit VFilterInPlaceHeadless(const QStringList &choices, bool editable)
        : m_choices(choices)
        , m_editable(editable)
    {
    }
    QString GetText() const override { return m_text; }
    void SetText(const QString &text) override
    {
        // Typed text is not looked up among the choices, so the selection drops to -1 even when
        // the text equals one of them.
        m_text = text;
        m_selection = -1;
    }
    int GetCurSel() const override { return m_selection; }
    void SetCurSel(int index) override
    {
        // An index outside the choices becomes -1. With two choices, SetCurSel(5) leaves an
        // editable control's typed text alone but empties that of a drop-down list, which can hold
        // nothing but a choice.
        m_selection = index >= 0 && index < m_choices.size() ? index : -1;
        if (m_selection >= 0 || !m_editable)
            m_text = m_selection >= 0 ? m_choices[m_selection] : QString();
    }

private:
    QStringList m_choices;
    bool m_editable;
    QString m_text;
    int m_selection = -1;
};

} // namespace

VFilterGrid::~VFilterGrid() = default;

VFilterViewWindow::~VFilterViewWindow() = default;

bool VFilterViewWindow::HasFocus() const
{
    return true;
}

void VFilterViewWindow::SetFocus() {}

VFilterInPlace *VFilterViewWindow::CreateInPlace(VFilterNode, int editType, const QStringList &choices)
{
    // The caller owns the result until it hands it to DestroyInPlace, whose delete matches this
    // new.
    return new VFilterInPlaceHeadless(choices, editType != VFilterItemHost::EditComboList);
}

void VFilterViewWindow::DestroyInPlace(VFilterInPlace *control)
{
    delete control;
}

void VFilterViewWindow::MoveInPlace(bool, bool) {}

bool VFilterViewWindow::FocusInPlace()
{
    return false;
}

void VFilterViewWindow::BeginEditMode() {}

void VFilterViewWindow::EndEditMode() {}

bool VFilterViewWindow::InPlaceCmdMsg(int, VCmdUI *)
{
    return false;
}

void VFilterViewWindow::EditError() {}

void VFilterViewWindow::SendToParentFrame(int) {}

void VFilterViewWindow::ShowPopupInfo(int) {}

bool VFilterViewWindow::RunShowHideDialog(QList<VFilterStatusInfo> &)
{
    // False leaves the records untouched, like a cancelled dialog.
    return false;
}

unsigned VFilterViewWindow::TrackMenu(const VMenuResource &, QPoint, VFilterNode)
{
    return 0;
}

int VFilterViewWindow::AskDropEffect(int effects)
{
    // Without a screen nobody is asked: a copy when offered, else the one effect.
    if (effects & VClipboard::DROPEFFECT_COPY)
        return VClipboard::DROPEFFECT_COPY;
    return effects;
}

void VFilterViewWindow::SetDropHighlight(VFilterNode) {}

void VFilterViewWindow::BeginWait() {}

void VFilterViewWindow::EndWait() {}
