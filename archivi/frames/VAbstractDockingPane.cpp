/*
 * Keeps the pane interface's virtual destructor out of line, in one place.
 */
#include "VAbstractDockingPane.h"

VAbstractDockingPane::~VAbstractDockingPane() = default;
