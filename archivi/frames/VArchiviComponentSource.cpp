/*
 * Supplies the defaults for a type without references or components: the caller's lists stay
 * unchanged.
 */
#include "VArchiviComponentSource.h"

VArchiviComponentSource::~VArchiviComponentSource() = default;

void VArchiviComponentSource::ArchiveTypeReference(QList<long> &) const
{
}

void VArchiviComponentSource::GetSupportedComponents(VArchiviComponents &) const
{
}
