#pragma once
#include "vfc_gui_export.h"
#include "VProgress.h"
#include "VProgressTiming.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Progress of an operation that runs on the interface thread, as a dialog
// with a cancel button. It stays hidden for short work and appears once the
// work passes the delay; from then on each step lets the interface handle
// its events now and then, so that Cancel (or Escape, or closing the
// window) works while the operation runs. Cancelling only sets the flag
// that CheckCancel reports: the operation ends itself.
class VFC_GUI_EXPORT VProgressDialog : public QDialog, public VProgress {
    Q_OBJECT
public:
    explicit VProgressDialog(QWidget *parent = nullptr, VProgressTiming::Clock clock = VProgressTiming::Clock());
    ~VProgressDialog() override;

    void SetTitle(const QString &title) override;
    void SetText(const QString &text) override;
    void SetRange(qint64 lower, qint64 upper) override;
    void SetPos(qint64 pos) override;
    qint64 GetPos() const override { return m_pos; }
    bool CheckCancel() override;

    void reject() override;

private:
    void Tick();
    void UpdateBar();

    VProgressTiming m_timing;
    QLabel *m_title;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    qint64 m_lower = 0;
    qint64 m_upper = 100;
    qint64 m_pos = 0;
    bool m_cancelled = false;
};
