#pragma once
#include "dedezov_export.h"
#include <QList>

class VPrintOptionPrint;

// Which pages a print's settings sheet shows: with the chooser, all of them
// (the chooser first); without it, only those whose code is not hidden, in
// the order of the print's codes. Answers the indexes of the pages kept,
// among pageCount pages added in code order.
DEDEZOV_EXPORT QList<int> VPrintOptionSheetPages(const VPrintOptionPrint &print, int pageCount, bool withChooser);
