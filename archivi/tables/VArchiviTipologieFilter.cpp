/*
 * Builds the tree filter over VArchiviTipologieTable with its clipboard format name.
 */
#include "VArchiviTipologieFilter.h"

VArchiviTipologieFilter::VArchiviTipologieFilter() : VArchiviTableFilter<VArchiviTipologieTable>("VarnelCorpTipologiaLavoro") {}

VArchiviTipologieFilter::~VArchiviTipologieFilter() = default;
