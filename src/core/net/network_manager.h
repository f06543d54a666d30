#pragma once

class QNetworkAccessManager;

namespace orvella {

// The one network access manager of the calling thread, created on first use, with cookies
// switched off (the session travels in the "Authorization" header only). The manager of the
// main thread goes, with its worker thread stopped and joined, as the application object
// starts to go; that of another thread when the thread finishes.
QNetworkAccessManager* threadNetworkManager();

} // namespace orvella
