#pragma once
#include "veditor_export.h"
#include "VEditorColor.h"
#include <QByteArray>
#include <QList>

// The definition of one table row: cell boundaries and backgrounds. Border
// and padding controls that the model does not interpret are kept verbatim,
// so that a table keeps its look through a read and write.
struct VEDITOR_EXPORT VEditorTableCell {
    int right = 0; // right boundary in twips
    VEditorColor background = VEditorColorAuto;
    QByteArray extra; // uninterpreted cell controls, RTF text

    bool operator==(const VEditorTableCell &) const = default;
};

struct VEDITOR_EXPORT VEditorTableRow {
    int gap = 0;  // half the space between cells (\trgaph)
    int left = 0; // position of the row's left edge (\trleft)
    int alignment = 0; // 0 left, 1 centre, 2 right
    QByteArray extra; // uninterpreted row controls, RTF text
    QList<VEditorTableCell> cells;

    bool operator==(const VEditorTableRow &) const = default;
};
