#pragma once

class QNetworkAccessManager;

namespace orvella {

// The one network access manager of the calling thread, created on first use, with cookies
// switched off (the session travels in the "Authorization" header only). The manager of the
// main thread lives as long as the application object; that of another thread until the
// thread finishes.
QNetworkAccessManager* threadNetworkManager();

} // namespace orvella
