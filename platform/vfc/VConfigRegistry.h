#pragma once
#include "vfc_export.h"
#include "VRegistry.h"

// The suite's shared configuration profile (connection settings, folders of
// models and help, section "Program"), apart from each program's own profile.
class VFC_EXPORT VConfigRegistry : public VRegistry {
public:
    VConfigRegistry();

    static void SetConfigProfileName(const QString &profile); // empty: "Quarzel"
    static QString ConfigProfileName();
};
