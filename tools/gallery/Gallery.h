#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;
class QWidget;

// What a window of the gallery may ask for while it is built.
class GalleryContext {
public:
    GalleryContext();
    ~GalleryContext();
    // A folder with the demo data banks (job database, banks 1 and 2, the
    // recalculation file), made on first use and removed at the end.
    QString DemoFolder();

private:
    std::unique_ptr<QTemporaryDir> m_demo;
};

// One window of the gallery: built by create (not shown; the gallery shows
// it), pictured at size (its own size hint when empty) into <name>.png, and
// failed when it cannot be built, one of its key widgets (object names of
// widgets or actions inside it) is missing, or it is larger than a 1366 x 768
// screen shows with a title bar (1366 x 720).
struct GalleryWindow {
    QString name;
    QSize size;
    QStringList keyWidgets;
    std::function<QWidget *(GalleryContext &)> create;
};

// Each area of the program lists its windows in a source file of its own in
// this folder, registering each with a static GalleryRegistrar.
std::vector<GalleryWindow> &GalleryWindows();

// Runs the event loop until done answers true (at most 20 s), then a moment
// more for what changed to be drawn.
void GallerySettle(const std::function<bool()> &done);

struct GalleryRegistrar {
    explicit GalleryRegistrar(GalleryWindow window) { GalleryWindows().push_back(std::move(window)); }
};
