#pragma once
#include <QList>
#include <QString>

// One section of a number pattern, parsed: literal pieces in order, with
// markers where the integer digits and the decimals go.
struct VNumberSection {
    enum PieceKind { Literal, Integer, Decimal };
    struct Piece {
        PieceKind kind;
        QString text;
    };
    QList<Piece> pieces;
    int integerPlaces = 0; // digit placeholders before the decimal separator
    int integerMin = 0;    // of which always shown (from the first "0" on)
    int decimalPlaces = 0; // placeholders after the decimal separator
    int decimalMin = 0;    // of which always shown (up to the last "0")
    bool grouping = false;
    bool hasDecimal = false;
    int percent = 0;
    QChar fill;
    int colour = 0;

    bool hasDigits() const { return integerPlaces + decimalPlaces > 0; }
    long digits() const { return decimalPlaces + 2L * percent; }
};

// Parses the section starting at pos (after any ";" there) up to the next
// ";" or the end, leaving pos on it. False when the section is unreadable.
bool VNumberParseSection(const QString &pattern, int &pos, VNumberSection &section);

// Up to three sections (positive, negative, zero); false when unreadable.
bool VNumberParseSections(const QString &pattern, QList<VNumberSection> &sections);

// Index into the sections for the value, and whether a "-" must be put
// before the positive form (one-section patterns).
int VNumberChooseSection(double value, const QList<VNumberSection> &sections, bool &minus);

// The digits of |value| as the section shows them, without sign.
QString VNumberRender(double value, const VNumberSection &section);
