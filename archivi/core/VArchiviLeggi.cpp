/*
 * Keeps one replaceable function for each of the two windows and calls it on request, answering 0
 * while none is installed.
 */
#include "VArchiviLeggi.h"

namespace {
std::function<int()> &leggi()
{
    // Built on first use, so a setter may run during static initialization.
    static std::function<int()> f;
    return f;
}
std::function<int()> &marcatori()
{
    static std::function<int()> f;
    return f;
}
} // namespace

int VArchiviLeggi()
{
    return leggi() ? leggi()() : 0;
}

int VArchiviMarcatori()
{
    return marcatori() ? marcatori()() : 0;
}

void VArchiviSetLeggiWindow(std::function<int()> show)
{
    leggi() = std::move(show);
}

void VArchiviSetMarcatoriWindow(std::function<int()> show)
{
    marcatori() = std::move(show);
}

std::function<int()> VArchiviGetLeggiWindow()
{
    return leggi();
}

std::function<int()> VArchiviGetMarcatoriWindow()
{
    return marcatori();
}
