#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class DemoCategorieHost;
class QTemporaryDir;

// What lumo_categorie_demo sets up before its event loop, in the order of a
// program of the suite: the desktop's message boxes, progress windows and
// clipboard, the archive library's own windows, the demo data of the folder
// (made there when missing), the job database as the library's current
// database and the host window on its measurement archive. While it lives
// every question is asked on the screen; its end puts the headless forms
// back.
class DemoCategorieStart {
public:
    // args: the program's arguments after its name ("--opere", "--lavoro"
    // and the folder). With "--lavoro" the job database is the one that
    // LumoServerN's settings name (a server database as well as a file),
    // and the demo data is not made.
    explicit DemoCategorieStart(const QStringList &args);
    ~DemoCategorieStart();
    DemoCategorieStart(const DemoCategorieStart &) = delete;
    DemoCategorieStart &operator=(const DemoCategorieStart &) = delete;

    // Makes the data when missing and shows the host; false with the reason
    // in error when the job database cannot be opened or has no measurement
    // archive. Throws VException
    // when the demo data cannot be made.
    bool Open(QString &error);

    DemoCategorieHost *Host() const { return m_host.get(); }
    bool Opere() const { return m_opere; }

private:
    // The connection text of the job database; empty with the reason in
    // error when there is none. LumoServerN's database is opened here,
    // with the password its settings hold.
    QString JobConnection(QString &error);

    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_folder;
    bool m_opere = false;
    bool m_lavoro = false;
    std::unique_ptr<DemoCategorieHost> m_host;
};
