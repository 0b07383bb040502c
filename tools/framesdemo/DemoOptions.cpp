/*
 * Fills a stack-built options sheet page by page, then blocks in exec until it closes.
 */
#include "DemoOptions.h"

#include "VArchiviOptionSheet.h"

void DemoShowOptions(QWidget *parent)
{
    VArchiviOptionSheet sheet(parent);
    VArchiviOptionAdvanced(&sheet);
    VArchiviOptionBancheDati(&sheet);
    VArchiviOptionConnection(&sheet);
    VArchiviOptionDirectory(&sheet);
    sheet.exec();
}
