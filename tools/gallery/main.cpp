// The gallery of windows: builds every window the program has, with the demo
// data, and writes a picture of each into a folder (build/gallery by
// default), so that a person can look at them. It fails when a window
// cannot be built, lacks one of its key widgets or is pictured larger than a
// 1366 x 768 screen shows with a title bar; pixels are not compared.
//
//   gallery [--out DIR] [--only NAME] [--list] [--lang it|en]
//
// Pictures are made offscreen at pixel ratio 1 in the Fusion style with a
// fixed font, so that they look alike on every machine.
#include "Gallery.h"

#include "VException.h"
#include "VRegistry.h"
#include "VQtTexts.h"
#include "VResourceLanguage.h"
#include "VGuiApplication.h"
#include "VGuiServices.h"

#include <QAction>
#include <QApplication>
#include <unistd.h>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QStringList missingKeys(const QWidget &window, const QStringList &keys)
{
    QStringList missing;
    for (const QString &key : keys) {
        if (window.objectName() == key)
            continue;
        // Widgets and actions alike: a menu's items are its key parts.
        if (!window.findChild<QObject *>(key))
            missing << key;
    }
    return missing;
}

// The largest window a 1366 x 768 screen shows whole with its title bar
// and frame (the room the program's own windows keep for them).
constexpr QSize kScreenRoom(1366, 768 - 48);

// Why the window does not fit the smallest screen the program is made for;
// empty when it does. A menu has no title bar and pops up where it fits.
QString tooLarge(const QWidget &window, const QSize &pictured)
{
    if (qobject_cast<const QMenu *>(&window) || (pictured.width() <= kScreenRoom.width() && pictured.height() <= kScreenRoom.height()))
        return {};
    return QStringLiteral("%1x%2 does not fit a 1366 x 768 screen with its title bar (at most %3x%4)")
        .arg(pictured.width())
        .arg(pictured.height())
        .arg(kScreenRoom.width())
        .arg(kScreenRoom.height());
}

QImage picture(QWidget &window, const QSize &size)
{
    if (auto *menu = qobject_cast<QMenu *>(&window)) {
        // A menu asks its owner for its items' state when it pops up.
        menu->popup(QPoint(0, 0));
    } else {
        if (size.isValid())
            window.resize(size);
        window.show();
    }
    // Let layouts, lazily built parts and posted updates settle.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (size.isValid() && !qobject_cast<QMenu *>(&window))
        window.resize(size);
    // Work a window defers to after its new size (one round each) is
    // part of what a person sees.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(window.palette().color(QPalette::Window));
    window.render(&image);
    return image;
}

// Builds, checks and pictures one window; false when it failed.
bool run(const GalleryWindow &entry, GalleryContext &context, const QDir &folder)
{
    QWidget *window = nullptr;
    try {
        window = entry.create(context);
    } catch (const VException &e) {
        out() << "FAIL " << entry.name << ": " << e.fullMessage() << Qt::endl;
        return false;
    } catch (const std::exception &e) {
        out() << "FAIL " << entry.name << ": " << e.what() << Qt::endl;
        return false;
    }
    if (!window) {
        out() << "FAIL " << entry.name << ": not built" << Qt::endl;
        return false;
    }
    std::unique_ptr<QWidget> owned(window);
    const QImage image = picture(*window, entry.size);
    const QStringList missing = missingKeys(*window, entry.keyWidgets);
    const QString file = folder.filePath(entry.name + QStringLiteral(".png"));
    const bool saved = image.save(file, "PNG");
    window->hide();
    if (!missing.isEmpty()) {
        out() << "FAIL " << entry.name << ": missing " << missing.join(QStringLiteral(", ")) << Qt::endl;
        return false;
    }
    if (!saved) {
        out() << "FAIL " << entry.name << ": cannot write " << file << Qt::endl;
        return false;
    }
    const QString large = tooLarge(*window, image.size());
    if (!large.isEmpty()) {
        out() << "FAIL " << entry.name << ": " << large << Qt::endl;
        return false;
    }
    out() << "ok   " << entry.name << " " << image.width() << "x" << image.height() << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures compare between machines only when nothing scales them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The web engine refuses to start as root with its sandbox on (the
    // gallery runs as a test in containers); only this tool turns it off.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A failure that a window's handler lets through is told and the
    // program goes on, as LumoServerN does.
    VGuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoServerN"));
    QApplication::setApplicationDisplayName(QStringLiteral("LumoServerN"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."), QStringLiteral("dir"),
                                 QStringLiteral("build/gallery"));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Only the windows whose name starts so."),
                                  QStringLiteral("name"));
    QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("List the windows and stop."));
    QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("Language of the texts: it or en."),
                                  QStringLiteral("lang"), QStringLiteral("it"));
    parser.addOptions({outOption, onlyOption, listOption, langOption});
    parser.process(app);

    std::vector<GalleryWindow> windows = GalleryWindows();
    std::stable_sort(windows.begin(), windows.end(),
                     [](const GalleryWindow &a, const GalleryWindow &b) { return a.name < b.name; });
    if (parser.isSet(listOption)) {
        for (const GalleryWindow &w : windows)
            out() << w.name << Qt::endl;
        return 0;
    }

    // Windows that remember placements or layouts write into a settings
    // folder of their own, never the user's.
    QTemporaryDir settings;
    VRegistry::SetConfigRoot(settings.path());
    VResourceLanguage::SetLanguage(VResourceLanguage::LanguageFromName(parser.value(langOption)));
    VQtTexts::Install(VResourceLanguage::GetLanguage());
    VGuiServices::Install();

    QDir folder;
    if (!folder.mkpath(parser.value(outOption)) || !folder.cd(parser.value(outOption))) {
        out() << "gallery: cannot make the folder " << parser.value(outOption) << Qt::endl;
        return 2;
    }
    GalleryContext context;
    int built = 0;
    int failed = 0;
    const QString only = parser.value(onlyOption);
    for (const GalleryWindow &w : windows) {
        if (!only.isEmpty() && !w.name.startsWith(only))
            continue;
        ++built;
        if (!run(w, context, folder))
            ++failed;
    }
    out() << "gallery: " << built << " windows, " << failed << " failed, pictures in " << folder.absolutePath()
          << Qt::endl;
    VGuiServices::Uninstall();
    return failed == 0 && built > 0 ? 0 : 1;
}
