#pragma once
#include <QString>
#include <QTemporaryDir>

class VdbDatabase;

// A new job database with the archive schema (the file, or a new database of
// the test server when the class runs there), opened through the library
// (which owns it) and freed with every other database at the end.
class JobDatabase {
public:
    explicit JobDatabase(const QString &file);
    ~JobDatabase();
    JobDatabase(const JobDatabase &) = delete;
    JobDatabase &operator=(const JobDatabase &) = delete;

    VdbDatabase *Get() const { return m_db; }

private:
    VdbDatabase *m_db = nullptr;
};

// A temporary folder that holds the settings and the files of one test
// class while the class lives.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
