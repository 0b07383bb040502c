#pragma once
#include "JobDatabase.h"

#include <QObject>
#include <memory>

// A test class whose every case starts on a new job database ("Lavori.db"
// in the class's folder); Fill adds the rows the class's cases share.
class JobDatabaseCase : public QObject {
    Q_OBJECT
protected:
    virtual void Fill() {}

    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_db = nullptr;

private slots:
    void init();
    void cleanup();
};
