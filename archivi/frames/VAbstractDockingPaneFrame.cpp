#include "VAbstractDockingPaneFrame.h"

VAbstractDockingPaneFrame::~VAbstractDockingPaneFrame() = default;
