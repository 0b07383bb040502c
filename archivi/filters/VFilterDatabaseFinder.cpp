/*
 * Keeps one finder for the whole process; a lookup gives null without calling it when the identity
 * is empty.
 */
#include "VFilterDatabaseFinder.h"

namespace {
VFilterDatabaseFinder &finder()
{
    static VFilterDatabaseFinder f;
    return f;
}
} // namespace

void VFilterSetDatabaseFinder(VFilterDatabaseFinder f)
{
    finder() = std::move(f);
}

VFilterDatabaseFinder VFilterGetDatabaseFinder()
{
    return finder();
}

VdbDatabase *VFilterFindDatabase(const QString &identity)
{
    return finder() && !identity.isEmpty() ? finder()(identity) : nullptr;
}
