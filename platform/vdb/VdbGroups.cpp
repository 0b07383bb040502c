/*
 * Anchors the abstract interface by defining its virtual destructor out of line.
 */
#include "VdbGroups.h"

VdbGroups::~VdbGroups() = default;
