#pragma once
#include "dedezov_export.h"
#include "VGridDbLongColumn.h"

// A colour cell of the highlighters: shows a swatch of the colour and
// "#RRGGBB", and takes a colour typed as "#RRGGBB" (or without "#"; a
// leading "■", which older copies of the cell carry, is passed over). The stored value
// is the colour of the suite's files: red in the low byte (0x00BBGGRR).
class DEDEZOV_EXPORT VEvidenziatoriColorColumn : public VGridDbLongColumn {
public:
    explicit VEvidenziatoriColorColumn(VdbLongColumn &column);

    // Between the stored value and 0xRRGGBB.
    static quint32 ToRgb(long stored);
    static long FromRgb(quint32 rgb);

protected:
    QString FormatValue(const QVariant &value, quint32 *colour) const override;
    QVariant ParseEdit(const QVariant &edit) const override;
};
