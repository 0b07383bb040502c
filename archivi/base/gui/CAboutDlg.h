#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviAboutModel.h"

#include <QDialog>
#include <QIcon>

class QLabel;
class QTreeWidget;

// The about box: the program's icon (when the caller gives one), the
// product and its version in a bold title, and the registered archive types
// with their versions.
class DEDEZOV_GUI_EXPORT CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const QString &text, const QIcon &icon, QWidget *parent = nullptr);

private:
    VArchiviAboutModel m_model;
};

// Shows the about box modally.
DEDEZOV_GUI_EXPORT void VArchiviAbout(const QString &text, const QIcon &icon = QIcon());
