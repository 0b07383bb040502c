/*
 * Turns a colour stored as 0x00BBGGRR into "#RRGGBB" text for a grid cell, and typed text back
 * into the stored number.
 */
#include "VEvidenziatoriColorColumn.h"

#include "VException.h"

VEvidenziatoriColorColumn::VEvidenziatoriColorColumn(VdbLongColumn &column) : VGridDbLongColumn(column, VGridColumn::kindColour) {}

// Swaps the red and blue bytes and leaves green in place; bits above the low 24 are dropped.
// Stored 255 is 0x0000FF and gives 0xFF0000.
quint32 VEvidenziatoriColorColumn::ToRgb(long stored)
{
    const quint32 v = quint32(stored) & 0xFFFFFF;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

long VEvidenziatoriColorColumn::FromRgb(quint32 rgb)
{
    return long(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

QString VEvidenziatoriColorColumn::FormatValue(const QVariant &value, quint32 *colour) const
{
    // A negative number counts as no colour, just like null: the text is empty and colour keeps
    // what it held.
    if (!value.isValid() || value.isNull() || value.toLongLong() < 0)
        return QString();
    const quint32 rgb = ToRgb(long(value.toLongLong()));
    if (colour)
        *colour = rgb;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QVariant VEvidenziatoriColorColumn::ParseEdit(const QVariant &edit) const
{
    QString text = edit.toString().trimmed();
    text.remove(QChar(0x25A0));
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const quint32 rgb = text.toUInt(&ok, 16);
    // toUInt also takes shorter numbers such as "FFF", so the length has to be checked as well.
    if (!ok || text.size() != 6)
        V_THROW(VException, QStringLiteral("Colore non valido: scrivere #RRGGBB / Not a colour: write #RRGGBB"));
    return qlonglong(FromRgb(rgb));
}
