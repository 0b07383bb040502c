#pragma once
#include "dedezov_web_export.h"
#include <QString>

#include <array>

// The values of the reference-databases page: for each of the two data
// banks whether it has a connection of its own, and that connection.
class DEDEZOV_WEB_EXPORT COptionBancheDatiModel {
public:
    struct Bank {
        bool own = false;
        QString connection;
        QString shown; // the connection as a person reads it
    };
    std::array<Bank, 2> banks;

    void Load();
    // Entry 1 of the bank's choice: a connection of its own.
    void SetOwn(int bank, bool own);
    void SetConnection(int bank, const QString &connection);
    // The text shown for the bank: nothing without a connection of its own.
    QString Shown(int bank) const;
    // Empty when stored; else the reason.
    QString Save();
};
