/*
 * Holds the values of a highlighter's property window and passes them by reference to one shared
 * runner, so the window's edits land in m_values for the filter to write.
 */
#include "VEvidenziatoriFilterPropData.h"

namespace {

VEvidenziatoriFilterPropData::Runner &runner()
{
    static VEvidenziatoriFilterPropData::Runner r;
    return r;
}

} // namespace

VEvidenziatoriFilterPropData::VEvidenziatoriFilterPropData(VFilterDBTree *owner, int commandType, qint32 id)
    : VFilterDBTreePropertyData(owner, commandType, id)
{
}

VEvidenziatoriFilterPropData::~VEvidenziatoriFilterPropData() = default;

void VEvidenziatoriFilterPropData::SetRunner(Runner r)
{
    runner() = std::move(r);
}

bool VEvidenziatoriFilterPropData::DoModal()
{
    // An empty std::function would throw when called, hence the test.
    return runner() ? runner()(*this) : false;
}
