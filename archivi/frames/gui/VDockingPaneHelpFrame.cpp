/*
 * Finds a text from an id in its own entry list and the language of the nearest enclosing frame
 * that has one.
 */
#include "VDockingPaneHelpFrame.h"

#include "VDockingPaneFramePaneInfo.h"
#include "VResourceLanguage.h"

QString VDockingPaneHelpFrame::ActivityName() const
{
    using P = VDockingPaneFramePaneInfo;
    const P *help = GetFirstEntry();
    if (!help || help[1].nType == P::End || help[2].nType == P::End)
        return {};
    // A right edge of 0x00010065 gives 0x65, so the id is 101.
    const int id = help[2].rcPane.right & 0xFFFF;
    const VResourceLanguage *language = nullptr;
    for (QWidget *p = parentWidget(); p && !language; p = p->parentWidget()) {
        if (auto *frame = dynamic_cast<VDockingPaneFrameBaseModel *>(p))
            language = frame->GetResourceLanguage();
    }
    return id > 0 && language ? language->LoadString(id) : QString();
}
