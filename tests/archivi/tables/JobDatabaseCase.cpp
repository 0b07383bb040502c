/*
 * Gives each test case a new database, filled before its body runs.
 */
#include "JobDatabaseCase.h"

void JobDatabaseCase::init()
{
    m_job = std::make_unique<JobDatabase>(m_dir.FilePath(QStringLiteral("Lavori.db")));
    m_db = m_job->Get();
    Fill();
}

void JobDatabaseCase::cleanup()
{
    m_db = nullptr;
    m_job.reset();
}
