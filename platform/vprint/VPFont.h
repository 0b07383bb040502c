#pragma once
#include "vprint_export.h"
#include <QHash>
#include <QString>

struct VEditorCharFormat;
class VEditorDocument;

// The font of a piece of printed text, as the layout measures it and the
// painter draws it.
struct VPRINT_EXPORT VPFont {
    QString family;   // empty: the layer's default family
    int size = 24;    // half-points, as rich texts count them
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    // Height of the em in twips.
    double EmTwips() const { return size * 10.0; }

    bool operator==(const VPFont &) const = default;

    // The font of a character format of a document (super- and subscript
    // print at two thirds of the size).
    static VPFont FromFormat(const VEditorDocument &document, const VEditorCharFormat &format);
};

inline size_t qHash(const VPFont &f, size_t seed = 0)
{
    return qHashMulti(seed, f.family, f.size, f.bold, f.italic);
}
