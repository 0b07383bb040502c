/*
 * Keeps one maker of controls for the whole program and passes requests to it; until one is
 * installed, requests get null.
 */
#include "VFilterControlFactory.h"

namespace {
VFilterControlFactory &factory()
{
    // Built on first use, so a maker can be installed even while other static objects are being
    // set up.
    static VFilterControlFactory f;
    return f;
}
} // namespace

void VFilterSetControlFactory(VFilterControlFactory f)
{
    factory() = std::move(f);
}

QObject *VFilterCreateControl(VFilterItem &item, VFilterControlKind kind)
{
    return factory() ? factory()(item, kind) : nullptr;
}
