#pragma once
#include <QList>
#include <QString>

// The demo's models folder beside its databases: a model of each kind of
// archive the demo holds, in a sub-folder named after the kind's program
// ("Capitolati/Capitolato opere edili.cap", "Prezzari/...ele", ...), made
// from the demo's own archives when the demo data are created.
namespace DemoModels {
QString Folder(const QString &folder);
// The specifications model (the first one made).
QString File(const QString &folder);
// Every model file of the demo.
QList<QString> Files(const QString &folder);
// Names the folder's models folder in the suite's configuration (section
// "Program", Models).
void WriteSettings(const QString &folder);
} // namespace DemoModels
