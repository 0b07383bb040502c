#pragma once
#include <QString>

// The demo's models folder beside its databases: a specifications model
// ("Capitolati/Capitolato opere edili.cap") made from the specifications of
// the maker's data bank when the demo data are created.
namespace DemoModels {
QString Folder(const QString &folder);
QString File(const QString &folder);
// Names the folder's models folder in the suite's configuration (section
// "Program", Models).
void WriteSettings(const QString &folder);
} // namespace DemoModels
