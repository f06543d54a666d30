#pragma once

#include <QString>
#include <QUrl>

class QImage;
class QNetworkAccessManager;
class QObject;

#include <functional>

namespace orvella {

// Where a picture that the server names lives: an address starting with "http" as it is,
// anything else (a server-relative path such as "uploads/logo.png") under the server's root
// address `domain` (APIConfig::domain()). An empty path gives an empty address.
QUrl serverPictureUrl(const QString& path, const QString& domain);

// Fetches a picture with a plain request: pictures never carry the session token or any
// other credential, wherever they live. `done` runs once on `context`'s thread with the
// decoded picture, or a null image when loading or decoding failed or no answer came within
// the read bound of requestTimeouts(); not at all if `context` is gone by then.
void fetchPicture(QNetworkAccessManager* network, const QUrl& url, QObject* context,
                  std::function<void(const QImage&)> done);

} // namespace orvella
