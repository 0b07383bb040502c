#pragma once
#include "vfc_export.h"
#include "VResourceLanguage.h"

// A text known by id, fetched from its module's table in the current
// language each time it is used (so a language switch shows at once).
class VFC_EXPORT VResourceString {
public:
    VResourceString(const VResourceLanguage &language, int id) : m_language(&language), m_id(id) {}

    int GetId() const { return m_id; }
    // The text; "#<id>" when the table lacks the id, so the gap shows.
    QString GetString() const;
    operator QString() const { return GetString(); }

private:
    const VResourceLanguage *m_language;
    int m_id;
};
