/*
 * Keeps page indexes whose code is not hidden; pages beyond the last code have none and are always
 * kept.
 */
#include "VPrintOptionSheetPages.h"

#include "VPrintOptionPrint.h"

QList<int> VPrintOptionSheetPages(const VPrintOptionPrint &print, int pageCount, bool withChooser)
{
    QList<int> pages;
    const QString codes = print.GetAllView();
    for (int i = 0; i < pageCount; ++i)
        if (withChooser || i >= codes.size() || print.IsView(codes.at(i)))
            pages << i;
    return pages;
}
