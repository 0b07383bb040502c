#pragma once
#include "lumolink_gui_export.h"
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;
class VdbDatabase;

// The smallest archive choice that serves the generations: the archives of
// the allowed kinds in the database's catalogue, by their catalogue path
// (deleted ones left out). It creates nothing; the archive browser takes
// its place as the library's choice once it is there.
class LUMOLINK_GUI_EXPORT CGeneraArchivioSelectDlg : public QDialog {
    Q_OBJECT
public:
    CGeneraArchivioSelectDlg(VdbDatabase *database, const QList<int> &types, QWidget *parent = nullptr);
    ~CGeneraArchivioSelectDlg() override;

    // The catalogue id chosen; 0 when none.
    long GetId() const;
    QListWidget *GetList() const { return m_list; }

    // The library's archive choice (VArchiviSelect) with this dialog, over
    // the window the user works in.
    static long Select(VdbDatabase *database, int create, const QList<int> &types);

private:
    QListWidget *m_list;
    QPushButton *m_ok;
};
