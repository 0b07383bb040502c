// LumoServerN with stand-in dialogs. The assign-data stand-in stays open
// until its exchange file is removed; a path ending in ".nodialog" makes it
// fail to open. A modal stand-in writes "<path>.started" when shown and
// closes with result 1 when its exchange file is removed.
#include "CModalOperation.h"
#include "LumoServerMain.h"

#include <QFile>
#include <QFileSystemWatcher>

namespace {

class CStandInDialog : public QObject {
public:
    explicit CStandInDialog(const QString &strPath)
    {
        m_watcher.addPath(strPath);
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this, strPath] {
            if (!QFile::exists(strPath))
                deleteLater();
        });
    }

private:
    QFileSystemWatcher m_watcher;
};

class CStandInModal : public CModalOperation {
public:
    explicit CStandInModal(const QString &strPath)
        : m_strPath(strPath)
    {
    }
    void Start() override
    {
        if (!QFile::exists(m_strPath)) {
            emit Finished(0);
            return;
        }
        m_watcher.addPath(m_strPath);
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
            if (!QFile::exists(m_strPath))
                emit Finished(1);
        });
        QFile started(m_strPath + QStringLiteral(".started"));
        started.open(QIODevice::WriteOnly);
    }

private:
    QString m_strPath;
    QFileSystemWatcher m_watcher;
};

} // namespace

int main(int argc, char **argv)
{
    CServerOperations operations;
    operations.openAssignData = [](CLumoServerApp &, const QString &strPath) -> QObject * {
        if (strPath.endsWith(QStringLiteral(".nodialog")))
            return nullptr;
        return new CStandInDialog(strPath);
    };
    for (auto &make : operations.modal)
        make = [](CLumoServerApp &, const QString &strPath) -> CModalOperation * { return new CStandInModal(strPath); };
    return LumoServerMain(argc, argv, operations);
}
