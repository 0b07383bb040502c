#pragma once
#include "vfc_export.h"
#include "VResourceLanguage.h"

// Makes a module's texts the current ones while it lives (scopes nest);
// code that loads texts without naming a module reads the current one.
class VFC_EXPORT VUseResource {
public:
    explicit VUseResource(const VResourceLanguage &language);
    ~VUseResource();
    VUseResource(const VUseResource &) = delete;
    VUseResource &operator=(const VUseResource &) = delete;

    // The current module's texts; the "vfc" module when no scope is open.
    static const VResourceLanguage &Current();

private:
    const VResourceLanguage *m_previous;
};
