#pragma once
#include "lumolink_export.h"
#include "CQrzAssignedParam.h"

#include <QHash>

// The parameters that the rows of one article (data bank, archive, article)
// name in their expressions, by parameter name.
class LUMOLINK_EXPORT CQrzArtAssignedParams {
public:
    CQrzArtAssignedParams() { Reset(); }

    void SetKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo);
    void Reset();

    // Whether one of the record's own rows of this article names the
    // parameter: the name as a case-sensitive part of its formula, equal
    // parts, length, width or height.
    bool IsParamUsedByArticle(const CQrzElemInfo &record, const QString &name) const;
    // Whether the parameter is recorded for at least one element.
    bool HasParam(const QString &name) const;
    void AddParamUse(const QString &idText, int id, const CQrzElemInfo::CQrzParamInfo &param);
    // Takes the element from the parameter (the parameter goes with its last
    // element); false when the parameter was not recorded.
    bool RemoveParamUse(const QString &idText, const QString &name);

    quint8 GetBancaDati() const { return m_bancaDati; }
    qint32 GetIdArchivio() const { return m_idArchivio; }
    qint32 GetIdArticolo() const { return m_idArticolo; }
    const QHash<QString, CQrzAssignedParam> &GetParams() const { return m_params; }

private:
    quint8 m_bancaDati;
    qint32 m_idArchivio;
    qint32 m_idArticolo;
    QHash<QString, CQrzAssignedParam> m_params;
};
