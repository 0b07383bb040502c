#pragma once
#include "dedezov_export.h"
#include "VGridDbReferenceColumn3.h"

#include <QStringList>

#include <functional>

class VCapitoliStandardTable;

// A grid cell holding a standard chapter: shows its code and text; its
// button opens the chapter tree (limited to one main type when one is set)
// to pick from. It follows the changes of the chapters.
class DEDEZOV_EXPORT VCapitoliStandardDbColumn : public VGridDbReferenceColumn3 {
public:
    explicit VCapitoliStandardDbColumn(VdbLongColumn &column);
    ~VCapitoliStandardDbColumn() override;

    // 0: every chapter; 1..9 the chapters of that main type.
    void SetType(unsigned char type) { m_nType = type; }
    unsigned char GetType() const { return m_nType; }

    // Asks the column to load its choices again.
    void LoadCapitoli();
    void LoadCapitoli(VCapitoliStandardTable &table);
    // Nothing for a missing or closed database.
    void LoadCapitoli(VdbDatabase *database);

    // table: the changed (open) chapter table, or 0 to read the database.
    void OnLoad(VdbDatabase *database, long table) override;

    // The cell button asks for the picker; the chapter picked becomes the
    // cell's value.
    int GetColumnFlags() const override;
    int OnEditEvent(int event, int row, int col) override;
    // The lines the picker shows (a tab per level, then "code - text") and
    // the line of the chapter `id` (-1 when none).
    QStringList GetLines(long id, int &current) const;

    // The picker window: the lines and the line shown first; the line
    // chosen, or -1 when the user cancelled. The library's widgets install it.
    using Selector = std::function<int(const QStringList &lines, int first)>;
    static void SetSelector(Selector selector);

private:
    unsigned char m_nType = 0;
};
