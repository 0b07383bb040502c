#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QString>

class CSelectedArtsGrid;
class VGridData;
class VParserExpression;

// One expression column of the selected-articles grid (equal parts, the
// three dimensions, the quantity formula): each cell holds the row's
// expression and its value over the element's parameters, evaluated again
// whenever it is shown and on every edit.
class LUMOLINK_EXPORT CSelectedArtsQuantitaColumn {
public:
    CSelectedArtsQuantitaColumn(CSelectedArtsGrid *grid, int id);

    int GetId() const { return m_nId; }
    bool IsQuantita() const;
    // The row's expression of this column.
    CQrzSharedText &Expression(CQrzElemInfo::CQrzArtInfo &art) const;
    const CQrzSharedText &Expression(const CQrzElemInfo::CQrzArtInfo &art) const;

    // The exchange of an element row's cell: display, editor and store.
    void DataExchange(VGridData &data, CQrzElemInfo &record, int index);
    // The exchange of a type row (or a row shown with the amount hidden):
    // the expressions only checked for syntax, never evaluated.
    void DataExchangeTipo(VGridData &data, CQrzElemInfo &record, int index);

    // Empties the row's formula and quantity, computes the quantity from the
    // row's texts with the parser, and writes it into the formula.
    static void CalcQuantita(CQrzElemInfo::CQrzArtInfo &art, VParserExpression &parser);
    // Whether any of the four dimensions is written.
    static bool HasDimension(const CQrzElemInfo::CQrzArtInfo &art);
    // The characters that separate the exchange file's fields: an
    // expression holding one would break the element's assignment text.
    static QString ForbiddenCharacters();
    // Throws the grid's refusal when text holds one of them.
    static void CheckDelimiters(const QString &text);

private:
    // The value of an expression over the element's parameters; 0 for no
    // number. Parser errors reach the caller.
    double Evaluate(const QString &text, const CQrzElemInfo &record, const CQrzElemInfo::CQrzArtInfo &art) const;
    void StoreEdit(VGridData &data, CQrzElemInfo &record, int index);

    CSelectedArtsGrid *m_pGrid;
    int m_nId;
};
