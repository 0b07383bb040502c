/*
 * Hands itself over as the model its frame window uses.
 */
#include "VDockingPaneFrameBase.h"

VDockingPaneFrameBase::VDockingPaneFrameBase(QWidget *parent)
    : VDockingPaneFrameWindow(this, parent)
{
}
