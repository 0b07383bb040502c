/*
 * Works on the caller's option list directly, so a deletion takes effect at once, while the use
 * flag is held in a copy that Ok writes back in page mode. A selection of -1 means no entry and
 * blocks Delete and Open.
 */
#include "VPrintOptionView.h"

#include "VArchiviPrint.h"
#include "VPrintOption.h"

VPrintOptionView::VPrintOptionView(VPrintOption &options, VArchivi *archive, Mode mode, int *useFlag)
    : m_options(options), m_pArchive(archive), m_mode(mode), m_pUseFlag(useFlag)
{
    // Without the check a dialog of its own would have nothing to offer: it
    // is always in use.
    m_bUse = mode == DialogMode || (useFlag && *useFlag);
    m_nSelected = options.IsEmpty() ? -1 : 0;
}

QStringList VPrintOptionView::GetNames() const
{
    QStringList names;
    for (int i = 0; i < m_options.GetSize(); ++i)
        names << m_options.GetPrint(i)->GetName();
    return names;
}

void VPrintOptionView::Select(int index)
{
    m_nSelected = index >= 0 && index < m_options.GetSize() ? index : -1;
}

void VPrintOptionView::Delete()
{
    if (!CanDelete())
        return;
    m_options.RemovePrint(m_nSelected);
    // Deleting index 2 of three entries leaves size 2 and selects 1; deleting the sole entry gives
    // -1.
    if (m_nSelected >= m_options.GetSize())
        m_nSelected = m_options.GetSize() - 1;
}

void VPrintOptionView::Open()
{
    if (CanOpen())
        VArchiviPrintOption(m_pArchive, m_options.GetPrint(m_nSelected)->GetName(), &m_options);
}

void VPrintOptionView::Ok()
{
    if (m_mode == PageMode && m_pUseFlag)
        *m_pUseFlag = m_bUse ? 1 : 0;
}
