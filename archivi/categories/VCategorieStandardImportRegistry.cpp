/*
 * Keeps the settings for importing standard categories in an INI file and opens the connection
 * they describe. The connection text goes to the file without its password, which goes to the
 * secret store under a key made from the file's path; GetConnect joins the two again.
 * OpenConnection either opens the stored connection directly or lets a configurator choose one in
 * a dialog, and then saves the choice through SetConnect.
 */
#include "VCategorieStandardImportRegistry.h"

#include "VArchiviDatabases.h"
#include "VArchiviResource.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VException.h"
#include "VPrompt.h"
#include "VRegistry.h"
#include "VSecretStore.h"
#include "VSystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

namespace {

// Names the group in the INI file and is also part of the secret's key, so a change would lose
// touch with both the stored settings and the stored password.
const QString kRegSection = QStringLiteral("Categorie Standard");
constexpr int kRegMsgStatus = 15343;
constexpr int kRegMsgNotConfigurator = 15344;
constexpr int kRegMsgNoConnection = 15345;

QString &regOverridePath()
{
    static QString path;
    return path;
}

// The connection text split into the text without its password and the
// password.
void regSplitPassword(const QString &text, QString &withoutPassword, QString &password)
{
    // The text is rebuilt only when it holds an equals sign; a bare file path comes back exactly
    // as given. From "Server=a;Password=b" the password is b and the rest keeps the server.
    VdbConnectionString cs(text);
    password = cs.TakePassword();
    withoutPassword = text.contains(QLatin1Char('=')) ? cs.GetText() : text;
}

bool regIsServerProvider(const VdbConnectionString &cs)
{
    // Matches by prefix, so that a provider name with a version behind it, such as SQLNCLI11,
    // counts too; letter case is ignored.
    const QString p = cs.GetProvider();
    return p.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive)
        || p.startsWith(QLatin1String("SQLNCLI"), Qt::CaseInsensitive)
        || p.startsWith(QLatin1String("MSOLEDBSQL"), Qt::CaseInsensitive)
        || p.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

} // namespace

// The file name is fixed here, so a later SetFileName affects only objects made after it.
VCategorieStandardImportRegistry::VCategorieStandardImportRegistry() : m_fileName(GetFileName())
{
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
}

VCategorieStandardImportRegistry::~VCategorieStandardImportRegistry() = default;

QString VCategorieStandardImportRegistry::GetFileName()
{
    // An empty override means none is set, so SetFileName with an empty path brings back the
    // user's settings file.
    if (!regOverridePath().isEmpty())
        return regOverridePath();
    // With every other setting of the user: nothing is written beside the program.
    return QDir(VRegistry::ConfigRoot()).filePath(QStringLiteral("Kelmo.ini"));
}

void VCategorieStandardImportRegistry::SetFileName(const QString &path)
{
    regOverridePath() = path;
}

QString VCategorieStandardImportRegistry::Value(const QString &key, const QString &def) const
{
    // QSettings takes the part before the slash as the group: the key Query is read from the group
    // Categorie Standard.
    return m_settings->value(kRegSection + QLatin1Char('/') + key, def).toString();
}

QString VCategorieStandardImportRegistry::SecretKey() const
{
    // The absolute path is part of the key, so two settings files keep separate passwords.
    // Reading, writing and removing must all use this same key.
    return QStringLiteral("%1|%2|Connect").arg(QFileInfo(m_fileName).absoluteFilePath(), kRegSection);
}

QString VCategorieStandardImportRegistry::GetConnect() const
{
    QString text = Value(QStringLiteral("Connect"));
    if (text.isEmpty())
        return {};
    QString password;
    // When the store has no password, or an empty one, the text is returned as the file holds it.
    if (VSecretStore::Current().Read(SecretKey(), password) && !password.isEmpty()) {
        VdbConnectionString cs(text);
        cs.SetValue(QStringLiteral("Password"), password);
        text = cs.GetText();
    }
    return text;
}

bool VCategorieStandardImportRegistry::SetConnect(const QString &text)
{
    QString plain, password;
    regSplitPassword(text, plain, password);
    QString why;
    VSecretStore &store = VSecretStore::Current();
    // The secret is handled before the file, so a failure here leaves the stored connection text
    // as it was. An empty password removes the earlier one, which GetConnect would otherwise join
    // to the new text.
    if (password.isEmpty() ? !store.Remove(SecretKey(), &why) : !store.Write(SecretKey(), password, &why)) {
        VResourceLanguage::MessageBox(why, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return false;
    }
    m_settings->setValue(kRegSection + QStringLiteral("/Connect"), plain);
    return VRegistry::Sync(*m_settings);
}

bool VCategorieStandardImportRegistry::GetAskConnection() const
{
    // A missing entry, or one that is not a number, counts as false.
    return Value(QStringLiteral("AskConnection"), QStringLiteral("0")).toInt() != 0;
}

void VCategorieStandardImportRegistry::SetAskConnection(bool ask)
{
    m_settings->setValue(kRegSection + QStringLiteral("/AskConnection"), ask ? 1 : 0);
    VRegistry::Sync(*m_settings);
}

QString VCategorieStandardImportRegistry::GetQuery() const
{
    return Value(QStringLiteral("Query"));
}

QString VCategorieStandardImportRegistry::GetColCodice() const
{
    return Value(QStringLiteral("ColCodice"));
}

QString VCategorieStandardImportRegistry::GetColDescrizione() const
{
    return Value(QStringLiteral("ColDescrizione"));
}

QString VCategorieStandardImportRegistry::GetAttributo(const QString &column) const
{
    // The column's own name is the default: with no entry for Peso the answer is Peso.
    return Value(column, column);
}

int VCategorieStandardImportRegistry::OpenConnection(VdbDatabase &database)
{
    const VResourceLanguage &res = VArchiviResource();
    const QFileInfo file(m_fileName);
    // With no settings file the result is 0 without a message, unlike a file that exists but
    // cannot be read, which is reported.
    if (!file.exists())
        return 0;
    if (!file.isFile() || !file.isReadable() || m_settings->status() != QSettings::NoError) {
        res.MessageBoxId(kRegMsgStatus, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    const QString connect = GetConnect();
    bool ask = GetAskConnection();
    // The dialog path is taken when asking is switched on, or when nothing is stored and the user
    // is a configurator. Anyone else with nothing stored gets the message further down.
    if (ask || (connect.isEmpty() && VSystemInfo::IsConfigurator())) {
        if (!connect.isEmpty()) {
            // The stored connection is tried first so that the dialog can start from an open
            // database; a failure is passed over because the dialog can still supply another.
            try {
                database.Open(connect, VdbDatabase::flagNoCheck);
            } catch (const VException &) {
            }
        }
        // Reached only with asking switched on, since the other way into this branch already
        // requires a configurator.
        if (!VSystemInfo::IsConfigurator()) {
            res.MessageBoxId(kRegMsgNotConfigurator, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            return 0;
        }
        const auto &dialog = VArchiviDatabases::Instance().GetOptionDialog();
        // No dialog installed, a refusal, or a database left closed all end here, before any
        // setting is changed.
        if (!dialog || !dialog(&database, ask) || !database.IsOpen())
            return 0;
        VdbConnectionString cs(database);
        if (regIsServerProvider(cs)) {
            // For a server both spellings of the password are dropped, so SetConnect finds none
            // and clears the one stored earlier. For other providers the password stays in the
            // text and SetConnect moves it to the secret store.
            cs.RemoveValue(QStringLiteral("Password"));
            cs.RemoveValue(QStringLiteral("Pwd"));
        }
        // The ask flag is saved only after the connection has been, so a failed save leaves the
        // old flag in place.
        if (!SetConnect(cs.GetText()))
            return 0;
        SetAskConnection(ask);
        return 1;
    }
    if (connect.isEmpty()) {
        res.MessageBoxId(kRegMsgNoConnection, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    try {
        // The exception is dropped because IsOpen below decides the result, and a failed open gets
        // the same message as a missing connection.
        database.Open(connect, VdbDatabase::flagNoCheck);
    } catch (const VException &) {
    }
    if (database.IsOpen())
        return 1;
    res.MessageBoxId(kRegMsgNoConnection, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
    return 0;
}
