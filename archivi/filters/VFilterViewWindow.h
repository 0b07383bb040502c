#pragma once
#include "dedezov_export.h"
#include "VFilterItemHost.h"
#include "VFilterStatusInfo.h"
#include <QList>
#include <QPoint>
#include <QStringList>

class VCmdUI;
class VFilterInPlace;
class VMenuResource;

// What the filter pane's logic asks of its window: focus, the in-place
// control, menus, dialogs and drop effects. The widget implements it; the
// defaults are those of a pane without a screen (always focused, a headless
// in-place control, no dialogs), so the logic runs in tests as it is.
class DEDEZOV_EXPORT VFilterViewWindow {
public:
    virtual ~VFilterViewWindow();

    virtual bool HasFocus() const;
    virtual void SetFocus();
    // Makes the control that edits the node in place: an edit field (edit
    // types 0 and 1) or a combo box (2 editable, 3 a drop-down list) with
    // its choices. The pane fills in its text or selection and destroys it.
    virtual VFilterInPlace *CreateInPlace(VFilterNode node, int editType, const QStringList &choices);
    virtual void DestroyInPlace(VFilterInPlace *control);
    // Places the control over its node; with ensureVisible the node is
    // scrolled into view first.
    virtual void MoveInPlace(bool ensureVisible, bool repaint);
    // Gives the focus to the control when it is visible; false when not.
    virtual bool FocusInPlace();
    // The foundation's edit mode around the open control.
    virtual void BeginEditMode();
    virtual void EndEditMode();
    // The commands of the Edit menu while the control is open: true when
    // the control answered (its answer is final).
    virtual bool InPlaceCmdMsg(int id, VCmdUI *update);
    // A validation that failed: the focus goes back to the control.
    virtual void EditError();

    // A command for the pane's parent frame (the pane has no site).
    virtual void SendToParentFrame(int command);
    // A passing note with a library string.
    virtual void ShowPopupInfo(int stringId);
    // The show/hide dialog over the records; true on OK (records changed).
    virtual bool RunShowHideDialog(QList<VFilterStatusInfo> &records);
    // A node's menu at the point (screen coordinates); the chosen command,
    // 0 when none. While it shows, the pane answers its command states.
    virtual unsigned TrackMenu(const VMenuResource &menu, QPoint point, VFilterNode node);
    // The effect a drop takes out of the effects offered; 0 cancels.
    virtual int AskDropEffect(int effects);
    virtual void SetDropHighlight(VFilterNode node);
    // The wait cursor around long work.
    virtual void BeginWait();
    virtual void EndWait();
};
