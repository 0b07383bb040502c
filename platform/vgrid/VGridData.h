#pragma once
#include "vgrid_export.h"
#include "VException.h"

#include <QString>
#include <QVariant>

// One exchange of a value between a grid cell and what stands behind it
// (a data column, or the grid itself): the grid fills a VGridData with the
// kind, the cell and, for an edit, the editor's value, and hands it to
// DataExchange.
class VGRID_EXPORT VGridData {
public:
    // What the exchange asks for. Kinds that fill the editor, that take its
    // value, and the rest (display) are told apart by the Is* tests.
    enum Kind {
        kindDisplay = 0,       // the text the cell shows
        kindEditGet = 1,       // fill the editor
        kindEditSet = 2,       // take the editor's value
        kindInPlaceGet = 4,    // fill the in-place editor
        kindInPlaceSet = 5,    // take the in-place editor's value
        kindCopyGet = 6,       // the value copied to the clipboard
        kindPasteSet = 7,      // take a pasted value and redraw the cell
        kindFindGet = 8,       // the value a search compares
        kindTip = 14,          // the cell's tooltip
        kindCanEdit = 15,      // may the cell be edited: result 1 when yes
    };
    // Flags of a taking exchange.
    enum Flags {
        flagStored = 0x01,  // the column stored the value
        flagEmpty = 0x02,   // the stored value is empty
        flagChanged = 0x04, // the editor's value differs from what it was given
    };

    VGridData(int kind, int row, int col) : m_kind(kind), m_row(row), m_col(col) {}

    int GetKind() const { return m_kind; }
    int GetRow() const { return m_row; }
    int GetCol() const { return m_col; }
    bool IsGet() const { return m_kind == kindEditGet || m_kind == kindInPlaceGet || m_kind == kindCopyGet || m_kind == kindFindGet; }
    bool IsSet() const { return m_kind == kindEditSet || m_kind == kindInPlaceSet || m_kind == kindPasteSet; }
    bool IsDisplay() const { return !IsGet() && !IsSet() && m_kind != kindCanEdit; }

    // Display: the text, its colour (0 = the grid's) and whether it is null.
    QString text;
    quint32 colour = 0; // 0xRRGGBB + 0xFF000000 when set
    bool null = false;
    // Editing: the editor's value (a QString for text editors, a bool for a
    // check box, an int for a list).
    QVariant value;
    int flags = 0;
    int result = 0;

    bool IsChanged() const { return flags & flagChanged; }
    void SetNull(bool isNull = true) { null = isNull; }
    // Display of a number with a display pattern: its text and its colour.
    void SetNumber(double number, const QString &pattern);

    // A refused value: the grid shows the message and keeps the editor open.
    class Error : public VException {
    public:
        using VException::VException;
    };
    [[noreturn]] static void ThrowError(const QString &message) { throw Error(message); }

private:
    int m_kind;
    int m_row;
    int m_col;
};
