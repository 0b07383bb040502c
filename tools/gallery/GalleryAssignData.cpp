// The assign-data dialog on the demo model and data banks.
#include "Gallery.h"

#include "CAssignDataDlg.h"
#include "CLumoServerApp.h"
#include "CShortcutPaneElems.h"
#include "CTreeCtrlElementi.h"
#include "DemoData.h"

#include <QDir>
#include <QFile>

namespace {

// The application object behind the dialog, freed with it.
class AppHolder : public QObject {
public:
    AppHolder(const QString &folder, QObject *parent)
        : QObject(parent)
        , app(QDir(folder).filePath(QStringLiteral("LumoServerN")))
    {
        app.GetOwnDatabase().Open(DemoData::JobFile(folder));
    }
    CLumoServerApp app;
};

GalleryRegistrar assignData({QStringLiteral("linkserver-assign-data"), QSize(1380, 740),
                             {"okButton", "cancelButton", "elementTree", "archiveTree", "detailView", "groupingCombo",
                              "toolBar", "progress"},
                             [](GalleryContext &context) -> QWidget * {
                                 const QString folder = context.DemoFolder();
                                 DemoData::WriteBankSettings(folder);
                                 // The dialog may rewrite or delete its file: a copy.
                                 const QString path = QDir(folder).filePath(QStringLiteral("elementi-galleria.txt"));
                                 QFile::remove(path);
                                 QFile::copy(DemoData::ElementiFile(folder), path);
                                 QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                                 auto *holder = new AppHolder(folder, nullptr);
                                 auto *dialog = new CAssignDataDlg(&holder->app, path);
                                 holder->setParent(dialog);
                                 dialog->Load();
                                 // The walls open down to their elements, one of them picked.
                                 CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
                                 const QModelIndex muri = tree->model()->index(1, 0);
                                 tree->expandRecursively(muri);
                                 tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0, tree->model()->index(0, 0, muri))));
                                 return dialog;
                             }});

} // namespace
