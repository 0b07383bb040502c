#pragma once
#include "lumolink_export.h"
#include "CQrzAssignedParam.h"

#include <QList>
#include <QVarLengthArray>

// The parameters that the rows of one article (data bank, archive, article)
// name in their expressions. An article's rows name few parameters: they
// are kept in a short list, looked up by name.
class LUMOLINK_EXPORT CQrzArtAssignedParams {
public:
    // The texts of a record's rows of one article, in which names are looked for.
    using Texts = QVarLengthArray<const QString *, 16>;

    CQrzArtAssignedParams() { Reset(); }

    void SetKey(quint8 bancaDati, qint32 idArchivio, qint32 idArticolo);
    void Reset();

    // Whether one of the record's own rows of this article names the
    // parameter: the name as a case-sensitive part of its formula, equal
    // parts, length, width or height.
    bool IsParamUsedByArticle(const CQrzElemInfo &record, const QString &name) const;
    // The same test for many names: the texts gathered once.
    Texts GetArticleTexts(const CQrzElemInfo &record) const;
    static bool IsNameIn(const Texts &texts, const QString &name);

    // Whether the parameter is recorded for at least one element.
    bool HasParam(const QString &name) const;
    // element: the record's place in the map's element table.
    void AddParamUse(int element, int id, const CQrzElemInfo::CQrzParamInfo &param);
    // Takes the element from the parameter (the parameter goes with its last
    // element); false when the parameter was not recorded.
    bool RemoveParamUse(int element, const QString &name);

    quint8 GetBancaDati() const { return m_bancaDati; }
    qint32 GetIdArchivio() const { return m_idArchivio; }
    qint32 GetIdArticolo() const { return m_idArticolo; }
    const QList<CQrzAssignedParam> &GetParams() const { return m_params; }
    // Null when the parameter is not recorded.
    const CQrzAssignedParam *FindParam(const QString &name) const;

private:
    qsizetype IndexOf(const QString &name) const;

    quint8 m_bancaDati;
    qint32 m_idArchivio;
    qint32 m_idArticolo;
    QList<CQrzAssignedParam> m_params;
};
