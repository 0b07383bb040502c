#include "VDockingPaneSection.h"

VDockingPaneSection::~VDockingPaneSection() = default;
