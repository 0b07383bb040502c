#pragma once
#include "dedezov_web_export.h"
#include <QString>

// The values of the folders page: models, help, system models and the two
// example databases.
class DEDEZOV_WEB_EXPORT COptionDirectoryModel {
public:
    QString models;
    QString help;
    QString systemModels;
    QString esempi;
    QString esempi2;

    void Load();
    void Save() const;
};
