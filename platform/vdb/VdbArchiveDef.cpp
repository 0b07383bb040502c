/*
 * Keeps schema definitions in a singly linked list threaded through the objects themselves,
 * searched from the head, with no locking. Tables, upgrade steps and procedures are stored as the
 * pointers given, so the strings and arrays behind them must outlive the definition.
 */
#include "VdbArchiveDef.h"

VdbArchiveDef *VdbArchiveDef::s_pFirstArchiveDef = nullptr;

VdbArchiveDef::VdbArchiveDef(const char *name, int version)
    : m_lpszName(name), m_nVersion(version)
{
}

VdbArchiveDef::~VdbArchiveDef()
{
    // Must happen before the object dies, or its neighbour in the list would point to freed
    // memory.
    Unlink();
    Clear();
}

VdbArchiveDef *VdbArchiveDef::Find(const QString &name)
{
    // The list starts at the latest linked definition, so that one wins when two share a name.
    for (VdbArchiveDef *d = s_pFirstArchiveDef; d; d = d->m_pNext)
        if (d->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void VdbArchiveDef::Link()
{
    // Without this, linking the head again would make it its own successor and Find could loop
    // forever.
    Unlink();
    m_pNext = s_pFirstArchiveDef;
    s_pFirstArchiveDef = this;
}

void VdbArchiveDef::Unlink()
{
    if (s_pFirstArchiveDef == this) {
        s_pFirstArchiveDef = m_pNext;
        m_pNext = nullptr;
        return;
    }
    for (VdbArchiveDef *d = s_pFirstArchiveDef; d; d = d->m_pNext) {
        if (d->m_pNext == this) {
            d->m_pNext = m_pNext;
            m_pNext = nullptr;
            return;
        }
    }
}

void VdbArchiveDef::Clear()
{
    m_aTables.clear();
    m_aSubDefs.clear();
    m_aExecute.clear();
    m_aProcedures.clear();
    m_aProcedures2.clear();
}

void VdbArchiveDef::AddTable(const char *name, const VdbFieldDef *fields, const VdbIndexDef *indexes)
{
    m_aTables.push_back({name, fields, indexes});
}

void VdbArchiveDef::AddExecute(int version, const char *sql, VdbExecuteCallback callback, int flag)
{
    m_aExecute.push_back({version, sql, callback, flag});
}

void VdbArchiveDef::AddProcedure(int kind, const char *name, const char *text)
{
    m_aProcedures.push_back({kind, name, text});
}

const VdbTableDef *VdbArchiveDef::FindTable(const QString &name) const
{
    for (const VdbTableDef &t : m_aTables)
        if (QString::fromUtf8(t.name).compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}
