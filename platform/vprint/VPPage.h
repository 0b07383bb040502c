#pragma once
#include "vprint_export.h"
#include "VPItem.h"
#include <QList>
#include <QString>

// A line of text holding a page-number field: when the numbers are put in,
// its texts are measured again and the line keeps its alignment.
struct VPRINT_EXPORT VPFieldLine {
    enum Align { Left, Center, Right };
    int align = Left;
};

// A laid-out page: what the painter draws, nothing more.
class VPRINT_EXPORT VPPage {
public:
    int number = 0; // the number printed on it
    int count = 0;  // pages of the run, once known
    QList<VPItem> items;
    QList<VPFieldLine> fieldLines;

    void Add(const VPItem &item) { items.append(item); }
    void Add(const QList<VPItem> &more) { items.append(more); }
    // The texts of the page in reading order (top to bottom, then left to
    // right), lines separated by "\n": what a reader of the page sees.
    QString Text() const;
    bool IsEmpty() const { return items.isEmpty(); }
};
