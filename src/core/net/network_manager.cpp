#include "core/net/network_manager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QThread>

namespace orvella {

namespace {

// A jar that keeps nothing and offers nothing.
class NoCookieJar final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    bool insertCookie(const QNetworkCookie&) override { return false; }
    bool updateCookie(const QNetworkCookie&) override { return false; }
};

// The main thread's manager, which goes first when the application does.
QPointer<QNetworkAccessManager>& mainManager()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

// Runs at the start of the application's destruction: the manager and the worker thread it
// runs its connections on are stopped and joined while the application still stands. Left as
// a child of the application, the manager would go only after it, and the worker thread could
// still deliver an event into an application that is gone.
void deleteMainManager()
{
    delete mainManager().data();
}

} // namespace

QNetworkAccessManager* threadNetworkManager()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        auto* created = new QNetworkAccessManager();
        created->setCookieJar(new NoCookieJar(created));
        QThread* thread = QThread::currentThread();
        QCoreApplication* app = QCoreApplication::instance();
        if (app && thread == app->thread()) {
            created->setParent(app);
            mainManager() = created;
            qAddPostRoutine(deleteMainManager);
        } else
            QObject::connect(thread, &QThread::finished, created, &QObject::deleteLater);
        manager = created;
    }
    return manager;
}

} // namespace orvella
