#pragma once
#include "dedezov_export.h"
#include "VPColumnRtfNumera.h"
#include <functional>

class QObject;

// The numbered rich-text column of the archive prints, with an alignment of
// its own (-1 until one is chosen).
class DEDEZOV_EXPORT VArchiviPrintColumnRtf : public VPColumnRtfNumera {
public:
    VArchiviPrintColumnRtf(long id, const QString &name);
    ~VArchiviPrintColumnRtf() override;

    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int alignment) { m_nAlignment = alignment; }

    // The column's property sheet (type, size, carry, border, alignment);
    // 1 when it ended with OK. The sheet installs itself.
    int Property(QObject *parent);
    using PropertyDialog = std::function<int(VArchiviPrintColumnRtf &, QObject *)>;
    static void SetPropertyDialog(PropertyDialog dialog);

    // The base properties, then (when writing) the byte 1 and the alignment
    // as int32. Data of version 103 and later carry the byte before the
    // alignment; older data hold the alignment right after the base.
    void SerializeProperty(VArchive &archive, unsigned version) override;

private:
    int m_nAlignment = -1;
};
