/*
 * Adapts HostedLink's Qt types to HostClient. It turns the Qt options and folder path into the
 * client's std::string options and turns the client's string answers back into QString. The host
 * process object goes to the client at construction.
 */
#include "hostedlink.h"

#include <QDir>

namespace {

// The folder as the host sees it: under wine the root of the Linux file
// system is drive Z:.
std::string HostPath(const QString& folder, bool throughWine)
{
    // With wine, the folder is made absolute first so the whole path can be mapped under drive Z:.
    if (!throughWine)
        return QDir::toNativeSeparators(folder).toStdString();
    return HostClient::WinePath(QDir(folder).absolutePath().toStdString());
}

HostClient::Options ClientOptions(const HostedLink::Options& options)
{
    // A wine program that is not empty is what selects the wine form of the library path.
    return {.hostProgram = options.hostProgram.toStdString(),
            .libraryFolder = HostPath(options.libraryFolder, !options.wine.isEmpty()),
            .wine = options.wine.toStdString(),
            .deadlineMs = options.deadlineMs,
            .startDeadlineMs = options.startDeadlineMs,
            .warn = [](const std::string& text) { qWarning("Link host: %s", text.c_str()); }};
}

} // namespace

HostedLink::HostedLink(const Options& options)
    : client_(process_, ClientOptions(options))
{
}

QString HostedLink::Missing()
{
    const std::string missing = client_.Missing();
    // Latin-1 decoding turns each byte into one character, whatever the host sent.
    return QString::fromLatin1(missing.data(), static_cast<qsizetype>(missing.size()));
}

QStringList HostedLink::PortNames()
{
    QStringList names;
    for (const std::string& name : client_.PortNames())
        names.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return names;
}

const QString& HostedLink::LastFault() const
{
    // fault_ is mutable so this const getter can refresh it from the client. The returned
    // reference holds only until the next call.
    fault_ = QString::fromStdString(client_.LastFault());
    return fault_;
}
