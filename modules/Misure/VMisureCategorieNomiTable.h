#pragma once
#include "misure_export.h"
#include <QString>

class VdbDatabase;

// The names of the 20 categories of a measurement archive
// (MisureCategorieNomi). An index without a stored name has the module's
// default name, "Categoria" and its number.
class MISURE_EXPORT VMisureCategorieNomiTable {
public:
    static constexpr int kCategorie = 20;

    VMisureCategorieNomiTable(VdbDatabase *database, long idArchivio);

    // Index 0-19; reads the names when first asked.
    QString GetCategoriaName(int index);
    // Stores the name of index 0-19 (replacing the stored one).
    void SetCategoriaName(int index, const QString &name);
    static QString GetDefaultName(int index);

private:
    void Load();

    VdbDatabase *m_pDatabase;
    long m_idArchivio;
    bool m_loaded = false;
    QString m_names[kCategorie];
};
