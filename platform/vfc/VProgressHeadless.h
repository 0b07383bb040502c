#pragma once
#include "vfc_export.h"
#include "VProgress.h"

#include <atomic>

// Progress without a screen: keeps the values (a test reads them) and
// reports cancellation once Cancel was called, from any thread.
class VFC_EXPORT VProgressHeadless : public VProgress {
public:
    void SetTitle(const QString &title) override { m_title = title; }
    void SetText(const QString &text) override { m_text = text; }
    void SetRange(qint64 lower, qint64 upper) override;
    void SetPos(qint64 pos) override;
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override { return m_cancel.load(); }

    void Cancel() { m_cancel.store(true); }
    const QString &GetTitle() const { return m_title; }
    const QString &GetText() const { return m_text; }
    qint64 GetLower() const { return m_lower; }
    qint64 GetUpper() const { return m_upper; }

private:
    QString m_title;
    QString m_text;
    qint64 m_lower = 0;
    qint64 m_upper = 100;
    std::atomic<qint64> m_pos{0};
    std::atomic<bool> m_cancel{false};
};
