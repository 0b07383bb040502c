#pragma once
#include "lumolink_export.h"
#include "CQrzDocParInfos.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The category-to-attribute grid of the measurement generation, without
// its widget: which attribute of the model fills each of the 20
// categories of the measurement archive (rows 0-19) and its zone (row 20).
//
// Codes 0-8 are the fixed attributes (0 none, 1 creation phase, 2 level,
// 3 category, 4 family, 5 type, 6 demolition phase, 7 element id,
// 8 workset); any other code is the id of a project parameter of the file.
class LUMOLINK_EXPORT CGeneraCatGrid {
public:
    struct RowData {
        QString name;
        int code = 0;
    };
    static constexpr int kRighe = 21;
    static constexpr int kZona = 20;
    // Code of the heading above the project parameters (choosing it gives 0).
    static constexpr int kIntestazione = 100;
    // Column ids of the grid.
    enum Colonne { colNome = 100, colTipo = 101, colEsempio = 102 };

    // Builds the list and the 21 rows with their first codes.
    void Load(const CQrzDocParInfos &parametri);

    const QStringList &GetListTexts() const { return m_testi; }
    int GetCodeAt(int position) const;
    // List position of a code; -1 when the list lacks it.
    int GetPosition(int code) const { return m_codePos.value(code, -1); }
    QString GetCodeText(int code) const;
    QString GetExampleText(int code) const;
    bool IsValidCode(int code) const;
    // Whether the code names a project parameter held by the grid.
    bool IsParametro(int code) const { return code > 8 && m_parametri.contains(code); }

    // The user's choice of list position in a row: the row takes its code
    // and every other row holding that code falls back to 0. Returns the
    // rows whose code changed, the row itself first.
    QList<int> Choose(int row, int position);

    // The rows, read and written directly by the dialog.
    QList<RowData> rows;

private:
    QStringList m_testi;
    QHash<int, int> m_codePos;
    QHash<int, int> m_posCode;
    QHash<int, CQrzDocParInfos::CQrzDocParInfo> m_parametri;
};
