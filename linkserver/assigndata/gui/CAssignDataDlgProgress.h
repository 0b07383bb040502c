#pragma once
#include "lumolink_gui_export.h"
#include "VProgress.h"

#include <QPointer>

class QProgressBar;

// The assign-data dialog's progress bar as the article pages drive it
// while they fill; the fills cannot be cancelled from the bar.
class LUMOLINK_GUI_EXPORT CAssignDataDlgProgress : public VProgress {
public:
    explicit CAssignDataDlgProgress(QProgressBar *bar);

    void SetTitle(const QString &) override {}
    void SetText(const QString &) override {}
    void SetRange(qint64 lower, qint64 upper) override;
    void SetPos(qint64 pos) override;
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override { return false; }
    // Back to empty once a fill ends.
    void Reset();

private:
    QPointer<QProgressBar> m_bar;
    qint64 m_pos = 0;
};
