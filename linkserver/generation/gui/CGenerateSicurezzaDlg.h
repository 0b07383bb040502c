#pragma once
#include "lumolink_gui_export.h"
#include "CGenerateSicurezza.h"
#include "CGeneraDlgT.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The safety-phase generation dialog: the safety plan of the job, the
// grouping levels with their checks and order (fixed once a plan has been
// generated), the preview of the grouping and the zones option. OK writes
// the group phases and copies the assigned phases under them.
class LUMOLINK_GUI_EXPORT CGenerateSicurezzaDlg : public CGeneraDlgT<CGenerateSicurezza> {
    Q_OBJECT
public:
    CGenerateSicurezzaDlg(CLumoServerApp *app, const QString &path, QWidget *parent = nullptr);
    ~CGenerateSicurezzaDlg() override;

protected:
    QString Riepilogo() const override;
    bool Prendi() override;
    void Mostra() override;

private:
    void Sposta(bool su);
    void OnCheck();
    void FillPreview();

    QListWidget *m_livelli;
    QPushButton *m_su;
    QPushButton *m_giu;
    QTreeWidget *m_anteprima;
    QCheckBox *m_zone;
    bool m_bRiempie = false;
};
