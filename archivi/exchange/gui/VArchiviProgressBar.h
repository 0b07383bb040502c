#pragma once
#include "dedezov_gui_export.h"
#include "VProgress.h"

class QLabel;
class QProgressBar;

// A progress of the library's logic shown in a wizard page's own bar and
// text, instead of a window of its own.
class DEDEZOV_GUI_EXPORT VArchiviProgressBar : public VProgress {
public:
    VArchiviProgressBar(QProgressBar *bar, QLabel *text = nullptr);

    void SetTitle(const QString &title) override;
    void SetText(const QString &text) override;
    void SetRange(qint64 lower, qint64 upper) override;
    void SetPos(qint64 pos) override;
    qint64 GetPos() const override;
    bool CheckCancel() override;

private:
    QProgressBar *m_bar;
    QLabel *m_text;
};
