#pragma once
#include "vfc_export.h"
#include <QString>
#include <QUrl>

// What shows the help pages: the program installs a window; without one
// (no screen, tests) help requests are logged and answer 0.
class VFC_EXPORT VHelpViewer {
public:
    virtual ~VHelpViewer();
    // Shows the page; 1 when shown.
    virtual int ShowPage(const QUrl &page) = 0;
    // Shows the book's contents page and looks for text in it.
    virtual int FindText(const QUrl &contents, const QString &text) = 0;

    // The viewer in use, or null.
    static VHelpViewer *Current();
    // Installs viewer (not owned; null removes it); returns the previous one.
    static VHelpViewer *Install(VHelpViewer *viewer);
};
