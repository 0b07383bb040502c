#include "VArchiviHtmlLoader.h"

#include "VArchivi.h"
#include "VArchiviStartup.h"
#include "VHelpViewer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>

namespace {

bool s_loaded = false;

// The help viewer until the library is there: the first page asked for
// loads it, and its window shows the page.
class DeferredHelpViewer : public VHelpViewer {
public:
    int ShowPage(const QUrl &page) override
    {
        VHelpViewer *viewer = Loaded();
        return viewer ? viewer->ShowPage(page) : 0;
    }
    int FindText(const QUrl &contents, const QString &text) override
    {
        VHelpViewer *viewer = Loaded();
        return viewer ? viewer->FindText(contents, text) : 0;
    }

private:
    VHelpViewer *Loaded()
    {
        if (!VArchiviHtmlLoader::Load())
            return nullptr;
        VHelpViewer *viewer = VHelpViewer::Current();
        return viewer != this ? viewer : nullptr;
    }
};

DeferredHelpViewer s_viewer;

} // namespace

QString VArchiviHtmlLoader::LibraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libDedezov_html_gui.so");
}

bool VArchiviHtmlLoader::IsLoaded()
{
    return s_loaded;
}

bool VArchiviHtmlLoader::Load()
{
    if (s_loaded)
        return true;
    // Never unloaded: its windows and the engine live until the program ends.
    auto *library = new QLibrary(LibraryPath());
    auto install = reinterpret_cast<void (*)()>(library->resolve(InstallFunction));
    if (!install) {
        qWarning().noquote() << QStringLiteral("html: the HTML windows cannot be shown: %1").arg(library->errorString());
        delete library;
        return false;
    }
    s_loaded = true;
    install();
    return true;
}

void VArchiviHtmlLoader::Install()
{
    if (s_loaded)
        return;
    VArchivi::SetComponentWizard([](VArchivi *archive, int component) {
        // Loading installs the wizards in place of this stand-in.
        if (!s_loaded && Load())
            archive->OnSelectComponent(component);
        else
            VArchiviStartup::s_RESOURCE.MessageBoxId(8031);
    });
    if (!VHelpViewer::Current())
        VHelpViewer::Install(&s_viewer);
}
