#pragma once
#include "lumolink_export.h"
#include "CFindThread.h"

// Worker of the maintenance page: units by code, title or description, of
// every type or of one; by description also the technical sheets,
// requirements, anomalies and interventions below them.
class LUMOLINK_EXPORT CFindThreadMans : public CFindThread {
    Q_OBJECT
public:
    enum Where { whereCodice = 0, whereTitolo = 1, whereDescrizione = 2 };
    static constexpr int kEveryType = 10;
    struct Criteria {
        int where = whereCodice;
        int typeFilter = kEveryType; // a unit type, or kEveryType
        QString text;
    };

    CFindThreadMans(QList<CFindBank> banks, Criteria criteria);
    // The run reads the members of this class: it has left before they go.
    ~CFindThreadMans() override;

    // Whether a node of that type passes the unit-type filter.
    static bool PassesType(int tipologia, int typeFilter);

protected:
    long GetArchiveType() const override { return 7; }
    CFindThread *CloneForBank(QList<CFindBank> banks) const override { return new CFindThreadMans(std::move(banks), m_criteria); }
    void BeginRun() override;
    void SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati) override;

private:
    struct Node {
        qint64 id;
        int image;
        QString typeName;
        QString codeInternal;
    };
    int Count(const QByteArray &rtf) const;
    void SearchUnit(VdbDatabase &db, const Node &node, long idArchivio, const QString &path, quint8 bancaDati);
    void SearchDetails(VdbDatabase &db, const Node &node, long idArchivio, const QString &path, quint8 bancaDati);
    void AddRow(const Node &node, const QStringList &columns, long idArchivio, const QString &path, quint8 bancaDati);

    Criteria m_criteria;
    QString m_lower;
    QString m_descrizioneScheda;
    QString m_usoScheda;
};
