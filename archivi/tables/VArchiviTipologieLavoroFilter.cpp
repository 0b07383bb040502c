/*
 * Ties the generic table filter to the types of work and their drag format.
 */
#include "VArchiviTipologieLavoroFilter.h"

VArchiviTipologieLavoroFilter::VArchiviTipologieLavoroFilter() : VArchiviTableFilter<VArchiviTipologieLavoroTable>("VarnelCorpTipologiaLavoro") {}

VArchiviTipologieLavoroFilter::~VArchiviTipologieLavoroFilter() = default;
