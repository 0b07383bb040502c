/*
 * Maps list positions to attribute codes for a grid that gives each row one attribute. Load must
 * come first: it fills the position and code tables, the parameters and the starting rows that the
 * other methods read. Positions 0 to 8 are fixed; when there are parameters, 9 is their heading
 * and they follow from 10. Choose then leaves a code other than 0 in one row only.
 */
#include "CGeneraCatGrid.h"
#include "GeneraTesti_p.h"

namespace {

// List position -> code of the fixed attributes.
const int kFixed[9] = {0, 1, 6, 2, 3, 4, 5, 7, 8};

} // namespace

void CGeneraCatGrid::Load(const CQrzDocParInfos &parametri)
{
    m_codePos.clear();
    m_posCode.clear();
    m_testi.clear();
    m_parametri.clear();
    for (int pos = 0; pos < 9; ++pos) {
        m_testi << GetCodeText(kFixed[pos]);
        m_codePos.insert(kFixed[pos], pos);
        m_posCode.insert(pos, kFixed[pos]);
    }
    if (!parametri.infos.isEmpty()) {
        m_testi << GeneraTesti::Testo(GeneraTesti::GrigliaParametri);
        // The heading gets no entry in m_posCode, so choosing position 9 reads as code 0.
        m_codePos.insert(kIntestazione, 9);
        for (const auto &p : parametri.infos) {
            const int pos = int(m_testi.size());
            m_testi << QLatin1Char('\t') + p.name;
            m_codePos.insert(p.id, pos);
            m_posCode.insert(pos, p.id);
            m_parametri.insert(p.id, p);
        }
    }
    rows.clear();
    for (int k = 0; k < kRighe; ++k) {
        RowData r;
        r.name = k == kZona ? GeneraTesti::Testo(GeneraTesti::GrigliaZona)
                            : GeneraTesti::Testo(GeneraTesti::GrigliaCategorie).arg(k + 1);
        // Position 0 is skipped, so row k takes position k + 1: for k = 1 that is position 2, code
        // 6. A code outside 1 to 8 becomes 0.
        const int code = k < kZona ? GetCodeAt(k + 1) : 0;
        r.code = code >= 1 && code <= 8 ? code : 0;
        rows << r;
    }
}

int CGeneraCatGrid::GetCodeAt(int position) const
{
    if (position >= 0 && position < 9)
        return kFixed[position];
    return m_posCode.value(position, 0);
}

QString CGeneraCatGrid::GetCodeText(int code) const
{
    if (code >= 0 && code <= 8)
        return GeneraTesti::Testo(GeneraTesti::GrigliaNessunDato + code);
    if (const auto it = m_parametri.constFind(code); it != m_parametri.cend())
        return it->name;
    return GeneraTesti::Testo(GeneraTesti::GrigliaNessunDato);
}

QString CGeneraCatGrid::GetExampleText(int code) const
{
    return code >= 1 && code <= 8 ? GeneraTesti::Testo(GeneraTesti::GrigliaEsempioBase + code) : QString();
}

bool CGeneraCatGrid::IsValidCode(int code) const
{
    return (code >= 0 && code <= 8) || m_parametri.contains(code);
}

QList<int> CGeneraCatGrid::Choose(int row, int position)
{
    QList<int> changed;
    if (row < 0 || row >= rows.size())
        return changed;
    const int code = GetCodeAt(position);
    rows[row].code = code;
    changed << row;
    if (code == 0)
        return changed;
    // Choosing code 1 for row 3 while row 0 has it sets row 0 to 0 and returns 3, 0.
    for (int r = 0; r < rows.size(); ++r) {
        if (r != row && rows[r].code == code) {
            rows[r].code = 0;
            changed << r;
        }
    }
    return changed;
}
