#pragma once
#include "lumolink_export.h"
#include "CFindThread.h"

#include "VdbValues.h"

#include <QSet>

// Worker of the safety page: phases by name (through the database's upper
// case and LIKE) or by the words of their rich text, of every type or of
// one, each phase once if asked.
class LUMOLINK_EXPORT CFindThreadSics : public CFindThread {
    Q_OBJECT
public:
    enum Where { whereNome = 0, whereTesto = 1 };
    struct Criteria {
        int where = whereTesto;
        int typeIndex = 0; // 0 every type, else 1 + the type's display position
        QString text;
        bool eachOnce = false;
    };

    CFindThreadSics(QList<CFindBank> banks, Criteria criteria);
    // The run reads the members of this class: it has left before they go.
    ~CFindThreadSics() override;

    // The phase type of a type index; 255 (any) for index 0.
    static int TypeOfIndex(int typeIndex);
    // Sum of the phase name's Windows-1252 bytes, each 0 to 255.
    static unsigned TextWeight(const QString &text);
    // Six images per phase type, from its display position on.
    static int ImageOfType(int type);

    // The statement and its values for one archive (a test reads them).
    QString BuildQuery(const VdbDatabase &db, long idArchivio, VdbValues &values) const;

protected:
    long GetArchiveType() const override { return 5; }
    CFindThread *CloneForBank(QList<CFindBank> banks) const override { return new CFindThreadSics(std::move(banks), m_criteria); }
    // Each phase once: a bank's worker lists a phase once within its bank,
    // this drops it in later banks.
    bool KeepRow(const CFindRow &row) override;
    void BeginRun() override;
    void SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati) override;

private:
    Criteria m_criteria;
    QSet<QString> m_listed;
};
