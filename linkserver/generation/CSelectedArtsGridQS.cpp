/*
 * Makes the article grid a plain view by answering its edit, removal, menu and data-loading calls
 * with nothing, while SetTypesRow notes the types row and has the grid refresh itself.
 */
#include "CSelectedArtsGridQS.h"

CSelectedArtsGridQS::CSelectedArtsGridQS(CAssignDataSite *site)
    : CSelectedArtsGrid(site)
{
    SetHideImporto(1);
}

CSelectedArtsGridQS::~CSelectedArtsGridQS() = default;

void CSelectedArtsGridQS::SetTypesRow(int row)
{
    m_row = row;
    UpdateRowsState();
    // Nothing here changes data: no row may be edited, removed or moved.
    RowResetAttrib(15);
    RowResetDefaultAttrib(15);
}

int CSelectedArtsGridQS::OnEditCell(int, int)
{
    return 0;
}

int CSelectedArtsGridQS::RowRemove(int, int, int)
{
    return 0;
}

void CSelectedArtsGridQS::OnRowTrackMenuLoad(QList<int> &commands, int)
{
    // The base class is not called, so the menu has no commands.
    commands.clear();
}

int CSelectedArtsGridQS::RowHasData(VGridDataObject &)
{
    return 0;
}

int CSelectedArtsGridQS::RowDataLoad(VGridDataObject &)
{
    return 0;
}
