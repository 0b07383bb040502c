/*
 * Makes a help view, creatable through its runtime class, that starts on its own activity page.
 */
#include "DemoHelpView.h"

#include "VRuntimeClass.h"

namespace {
QObject *make()
{
    return new DemoHelpView;
}
} // namespace

const VRuntimeClass DemoHelpView::Class{"DemoHelpView", &make, &VDockingPaneHelpView::Class};

DemoHelpView::DemoHelpView()
{
    Model().SetActivityPage(QStringLiteral("ComandiDemo.htm"));
}
