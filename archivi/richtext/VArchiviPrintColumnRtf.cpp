/*
 * Adds an alignment to the numbered column, stores it after the base properties and opens a
 * property sheet supplied from outside.
 */
#include "VArchiviPrintColumnRtf.h"

#include "VArchive.h"

namespace {
// Constructed on first use, so a sheet can install itself even during static initialization. While
// none is installed, Property returns 0.
VArchiviPrintColumnRtf::PropertyDialog &propertyDialog()
{
    static VArchiviPrintColumnRtf::PropertyDialog d;
    return d;
}
} // namespace

VArchiviPrintColumnRtf::VArchiviPrintColumnRtf(long id, const QString &name) : VPColumnRtfNumera(id, name) {}

VArchiviPrintColumnRtf::~VArchiviPrintColumnRtf() = default;

int VArchiviPrintColumnRtf::Property(QObject *parent)
{
    return propertyDialog() ? propertyDialog()(*this, parent) : 0;
}

void VArchiviPrintColumnRtf::SetPropertyDialog(PropertyDialog dialog)
{
    propertyDialog() = std::move(dialog);
}

void VArchiviPrintColumnRtf::SerializeProperty(VArchive &archive, unsigned version)
{
    VPColumnRtfNumera::SerializeProperty(archive, version);
    if (archive.IsStoring()) {
        archive << quint8(1) << qint32(m_nAlignment);
        return;
    }
    if (version > 102) {
        quint8 marker = 0;
        // The byte's value is not used, but it must be consumed or the alignment would be read one
        // byte too early.
        archive >> marker;
    }
    qint32 alignment = -1;
    archive >> alignment;
    m_nAlignment = alignment;
}
