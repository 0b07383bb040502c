#pragma once
#include <QString>

// The system keyring's three jobs, in a library of their own
// (libvfc_keyring.so, over qtkeychain) beside libvfc.so, which
// VSecretStoreKeychain loads when the first secret is asked for: a process
// that asks for none maps neither. The library exports each function under
// its name below, with C linkage.
namespace VKeyringJobs {

using ReadFn = bool (*)(const QString &service, const QString &key, QString &secret, QString *error);
using WriteFn = bool (*)(const QString &service, const QString &key, const QString &secret, QString *error);
using RemoveFn = bool (*)(const QString &service, const QString &key, QString *error);

inline constexpr const char *LibraryName = "vfc_keyring";
inline constexpr const char *ReadName = "VKeyringRead";
inline constexpr const char *WriteName = "VKeyringWrite";
inline constexpr const char *RemoveName = "VKeyringRemove";

} // namespace VKeyringJobs
