// Between the web addresses that KeePass files and exports hold, and the bare host names that zelk lists.
#pragma once

#include <QStringList>

namespace zelk::service::Sites {

/// In lower case, without "www.". Empty for anything but a web address or a host name.
QString hostOf(const QString& address);
/// In order and without repeats.
QStringList hostsOf(const QStringList& addresses);

/// The address, with "https://" in front of a bare host.
QString withScheme(const QString& address);

}  // namespace zelk::service::Sites
