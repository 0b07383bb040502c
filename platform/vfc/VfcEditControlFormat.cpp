#include "VfcEditControlFormat.h"

#include <map>

namespace {
// Edit controls live on the user-interface thread only: no lock.
std::map<int, std::function<void()>> &listeners()
{
    static std::map<int, std::function<void()>> l;
    return l;
}
int nextId = 1;
} // namespace

VfcEditControlFormat::~VfcEditControlFormat() = default;

void VfcEditControlFormat::RefreshAllEditControls()
{
    // A copy, so that a listener may remove itself while being called.
    const auto current = listeners();
    for (const auto &entry : current)
        entry.second();
}

int VfcEditControlFormat::AddRefreshListener(std::function<void()> listener)
{
    const int id = nextId++;
    listeners().emplace(id, std::move(listener));
    return id;
}

void VfcEditControlFormat::RemoveRefreshListener(int id)
{
    listeners().erase(id);
}
