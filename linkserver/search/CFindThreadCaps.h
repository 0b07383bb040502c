#pragma once
#include "lumolink_export.h"
#include "CFindThread.h"

// Worker of the specification page: every article whose rich text holds
// the text, at any depth.
class LUMOLINK_EXPORT CFindThreadCaps : public CFindThread {
    Q_OBJECT
public:
    CFindThreadCaps(QList<CFindBank> banks, QString text);
    // The run reads the members of this class: it has left before they go.
    ~CFindThreadCaps() override;

    // The internal code of a row as GUID text (upper case, braces).
    static QString GuidText(const QVariant &value);

protected:
    long GetArchiveType() const override { return 4; }
    CFindThread *CloneForBank(QList<CFindBank> banks) const override { return new CFindThreadCaps(std::move(banks), m_text); }
    void SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati) override;

private:
    QString m_text;
};
