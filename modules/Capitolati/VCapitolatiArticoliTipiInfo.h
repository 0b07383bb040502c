#pragma once
#include <QList>
#include <QString>

// One recoding rule of an element type: a code and what it becomes.
struct CapitolatiArtTipoCodInfo {
    QString da;
    QString a;
};
using CapitolatiArtTipoCodInfoArray = QList<CapitolatiArtTipoCodInfo>;

// An element type of a specifications archive as the type table caches it.
class VCapitolatiArticoliTipiInfo {
public:
    VCapitolatiArticoliTipiInfo() = default;
    VCapitolatiArticoliTipiInfo(long idArchivio, long id, const QString &nome, long colore)
        : m_idArchivio(idArchivio), m_id(id), m_nome(nome), m_colore(colore)
    {
    }

    long m_idArchivio = 0;
    long m_id = 0;
    QString m_nome;
    long m_colore = 0;
    CapitolatiArtTipoCodInfoArray m_ricodifica;
};
