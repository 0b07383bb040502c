#include "VArchiviComponents.h"

#include "archivi/frames/VArchiviComponentSource.h"

#include <vfc/VException.h>

namespace {

VArchiviComponents::TypeFinder &typeFinder()
{
    static VArchiviComponents::TypeFinder finder;
    return finder;
}

} // namespace

VArchiviComponents::VArchiviComponents() = default;

int VArchiviComponents::operator[](int index) const
{
    if (index < 0 || index >= m_codes.size())
        V_THROW(VException, QStringLiteral("component index %1 outside 0..%2").arg(index).arg(m_codes.size() - 1));
    return m_codes.at(index);
}

int VArchiviComponents::IsComponent(int code) const
{
    return m_codes.contains(code) ? 1 : 0;
}

void VArchiviComponents::Add(int code)
{
    if (!m_codes.contains(code))
        m_codes.append(code);
}

void VArchiviComponents::Remove(int code)
{
    m_codes.removeOne(code);
}

void VArchiviComponents::Change(int code)
{
    if (!m_codes.removeOne(code))
        m_codes.append(code);
}

void VArchiviComponents::Copy(const VArchiviComponents &other)
{
    if (&other != this)
        m_codes = other.m_codes;
}

void VArchiviComponents::LoadAllComponent(const VArchiviComponentSource *type)
{
    QSet<int> visited;
    LoadAllComponent(type, visited);
}

void VArchiviComponents::LoadAllComponent(int typeCode)
{
    LoadAllComponent(FindType(typeCode));
}

void VArchiviComponents::LoadAllComponent(const VArchiviComponentSource *type, QSet<int> &visited)
{
    if (!type)
        return;
    visited.insert(type->GetType());
    type->GetSupportedComponents(*this);
    QList<long> references;
    type->ArchiveTypeReference(references);
    for (long code : references) {
        // A type met before (itself, or one further up a cycle of
        // references) has given its components already.
        if (visited.contains(int(code)))
            continue;
        LoadAllComponent(FindType(int(code)), visited);
    }
}

void VArchiviComponents::SetTypeFinder(TypeFinder finder)
{
    typeFinder() = std::move(finder);
}

const VArchiviComponentSource *VArchiviComponents::FindType(int typeCode)
{
    const TypeFinder &finder = typeFinder();
    return finder ? finder(typeCode) : nullptr;
}
