#pragma once
#include "lumolink_export.h"
#include "CFindPage.h"
#include "CFindThreadSics.h"

// Safety phases: by name or text, of one type or all, each once if asked.
class LUMOLINK_EXPORT CFindPageSics : public CFindPage {
    Q_OBJECT
public:
    explicit CFindPageSics(QList<CFindBank> banks, QObject *parent = nullptr);
    QStringList GetHeadings() const override;
    QList<int> GetWidths() const override;
    int GetTextColumn() const override { return 0; }
    bool IsCriterionEmpty() const override { return m_criteria.text.isEmpty(); }

    // "Tutti", then the phase types in display order.
    static QStringList TypeNames();
    const CFindThreadSics::Criteria &GetCriteria() const { return m_criteria; }
    void SetWhere(int where);
    void SetTypeIndex(int index);
    void SetText(const QString &text);
    void SetEachOnce(bool eachOnce);

protected:
    CFindThread *CreateWorker() override;

private:
    CFindThreadSics::Criteria m_criteria;
};
