/*
 * Keeps the pane manager interface's virtual destructor out of line, in one place.
 */
#include "VAbstractDockingPaneManager.h"

VAbstractDockingPaneManager::~VAbstractDockingPaneManager() = default;
