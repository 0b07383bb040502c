#pragma once
#include "lumolink_export.h"
#include "CFindPage.h"
#include "CFindThreadArts.h"

// Price-list articles: by number, by code or by description text.
class LUMOLINK_EXPORT CFindPageArts : public CFindPage {
    Q_OBJECT
public:
    explicit CFindPageArts(QList<CFindBank> banks, QObject *parent = nullptr);
    QStringList GetHeadings() const override;
    QList<int> GetWidths() const override;
    int GetTextColumn() const override { return 3; }
    bool IsCriterionEmpty() const override;

    // The pattern of the number edit.
    static QString NumberFormat();
    const CFindThreadArts::Criteria &GetCriteria() const { return m_criteria; }
    void SetMode(int mode);
    // The number typed; empty when the edit is.
    void SetNumber(double number, bool empty);
    void SetCode(const QString &code);
    void SetText(const QString &text);

protected:
    CFindThread *CreateWorker() override;

private:
    CFindThreadArts::Criteria m_criteria;
    bool m_numberEmpty = true;
};
