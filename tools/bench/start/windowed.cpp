// bench_start_windowed: the least a program that may show windows does
// before its bus name is served. It links the Qt libraries such a program
// must (widgets, and the bus), makes a QApplication when there is a display
// (a QCoreApplication without one, as LumoServerN does) and takes a bus name.
// bench_start times it beside the bare reference: the floor for any start
// that keeps windows in the serving process.
#include <QApplication>
#include <QDBusConnection>

int main(int argc, char **argv)
{
    const bool display = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    std::unique_ptr<QCoreApplication> app = display ? std::make_unique<QApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    return QDBusConnection::sessionBus().registerService(QStringLiteral("LumoBench.Windowed")) ? 0 : 1;
}
