#pragma once
#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <utility>

// A home of its own for a test class: HOME and the XDG folders (settings,
// data, cache, state) point into a fresh temporary folder while the object
// lives, so that no test reads or writes the user's real files, and no test
// sees what another left behind. The old values come back afterwards.
class VTestEnvironment {
public:
    VTestEnvironment();
    ~VTestEnvironment();
    VTestEnvironment(const VTestEnvironment &) = delete;
    VTestEnvironment &operator=(const VTestEnvironment &) = delete;

    QString home() const { return m_dir.path(); }

private:
    void set(const char *name, const QString &value);

    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, QByteArray>> m_saved; // name, old value (null: unset)
};
