#pragma once
#include "vfc_gui_export.h"

#include <QLocale>
#include <QString>

class QFileDialog;
class QWidget;

// Every file dialog of the program opens through here, so that all of them
// look alike: Qt's own dialog (the same on every desktop), dates and sizes in
// the program's language rather than the system's, detail columns wide
// enough for Italian headings with the names taking the room left, and a side bar that names its places ("Home
// folder", "Documents") instead of showing the account's folder name.
class VFC_GUI_EXPORT VFileDialog {
public:
    // Applies the above to a dialog built elsewhere; call once, before
    // showing it.
    static void Prepare(QFileDialog &dialog);

    static QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString GetExistingDirectory(QWidget *parent, const QString &caption, const QString &folder);

    // The locale of the program's language (VResourceLanguage).
    static QLocale ProgramLocale();
};
