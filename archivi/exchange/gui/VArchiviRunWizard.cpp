/*
 * Settles the database first, then checks the registered archive types, and only then runs the
 * caller's sheet.
 */
#include "VArchiviRunWizard.h"

#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"

#include "VPrompt.h"

#include <QApplication>
#include <QWidget>

void VArchiviRunWizard(VdbDatabase *database, int noKindsMessage, const std::function<void(VdbDatabase *, QWidget *)> &run)
{
    if (!database)
        database = VArchiviGetCurDatabase(1);
    if (VArchiviCreate::s_aArchiviCreate.empty()) {
        VPrompt::Current().MessageBox(VArchiviLoadString(noKindsMessage), VPrompt::MB_ICONEXCLAMATION);
        return;
    }
    // Taken before the sheet opens, since the sheet would be the active window afterwards; null
    // when the application has no active window.
    QWidget *main = QApplication::activeWindow();
    run(database, main);
    if (main)
        main->activateWindow();
}
