#pragma once
// The quick-set dialog on the demo data banks: the dialog that shows, its
// types grid and the keys that tick its boxes, and the file dialog answered
// as a user would.
#include "GenerationFixture.h"

#include "CImportExportQSDlg.h"
#include "VArchiviImportExportDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace qsfixture {

// The quick-set dialog on the screen, or null.
inline CImportExportQSDlg *shownDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<CImportExportQSDlg *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The types-grid row of a caption (-1 when none).
inline int rowOf(CImportExportQSDlg *dialog, const QString &caption)
{
    const CRevitTipiGrid &grid = dialog->GetModel().GetGrid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.GetRow(row).caption == caption)
            return row;
    return -1;
}

// Toggles a box with the space bar, as a user on the keyboard does.
inline void toggle(CImportExportQSDlg *dialog, int row, int kind)
{
    QTreeView *view = dialog->GetTypesView();
    view->setCurrentIndex(dialog->GetModel().GetGrid().IndexOfRow(row, CRevitTipiGrid::ColArticoli + kind));
    QTest::keyClick(view, Qt::Key_Space);
}

// Clears every box of the grid.
inline void clearAll(CImportExportQSDlg *dialog)
{
    const CRevitTipiGrid &grid = dialog->GetModel().GetGrid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int k = 0; k < CImportExportQS::kKinds; ++k)
            if (grid.GetRow(row).kind == 5 && grid.GetRow(row).has[k] && grid.GetRow(row).kinds[k])
                toggle(dialog, row, k);
}

// Answers the file dialog once it shows: the path typed and Enter, or Esc
// for an empty path.
inline void answerFileDialog(const QString &path, int tries = 500)
{
    QTimer::singleShot(10, [path, tries] {
        auto *dialog = qobject_cast<VArchiviImportExportDlg *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (tries > 0)
                answerFileDialog(path, tries - 1);
            return;
        }
        if (path.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // The folder chosen, the name typed: a typed path opens the
        // completer's list, which would take the Enter.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClicks(name, QFileInfo(path).fileName());
        if (name->completer() && name->completer()->popup()->isVisible())
            name->completer()->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
    });
}

inline QString dataFile(const QString &name)
{
    return qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tests/linkserver/data/") + name;
}

} // namespace qsfixture
